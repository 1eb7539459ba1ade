#pragma once

// Reading the journal of changes (data/Journal.h): the events of a period,
// of one kind, of one request.

#include "data/Journal.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

namespace kovara {

class Database;
class Query;

struct JournalFilter
{
    QDate from;         // none: from the first event
    QDate to;           // none: to the last; inclusive
    qint64 request = 0; // IDCERERE; 0 every request
    std::optional<JournalEvent> kind;
};

struct JournalStatement
{
    QString sql;
    QVariantList values;
};

// SELECT * over the journal named `table`, the rows the filter lets
// through, in the order they were written (NREVEN, then the record).
JournalStatement JournalSelect(const QString &table, const JournalFilter &filter);

// Opens the rows of the journal of `dataDir` into `rows`; false (and
// `rows` closed) when the folder has no journal yet.
bool OpenJournal(Query &rows, Database &db, const QString &dataDir, const JournalFilter &filter);

} // namespace kovara
