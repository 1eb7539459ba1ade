#pragma once

// The definition of a dBase column, all that statements and callers need of
// the dBase engine to name a table's columns (Dbf.h has the table itself).

#include <QByteArray>

namespace kovara::dbf {

struct FieldDef
{
    QByteArray name; // upper-case ASCII, at most 10 characters
    char type = 'C'; // 'C', 'N', 'D', 'L' ('F' is read as 'N')
    int length = 0;  // C: 1..254, N: 1..20, D: 8, L: 1
    int decimals = 0;
};

} // namespace kovara::dbf
