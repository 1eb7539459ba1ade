/*
 * Builds a scratch program folder holding an empty request table, and appends request rows to it
 * for the tests. The DocumentFolder constructor detaches every table, moves the program directory
 * to its scratch folder, creates the data folder and Cereri.dbf, and can widen CUANTUM to carry
 * decimals. add() turns a DocRow into a field map and appends it with the next IDCERERE. DocRow
 * defaults describe one request with one child, so a test names only the fields it changes. The
 * destructor detaches the tables again, so the next test starts with none of this folder's tables
 * attached.
 */
#pragma once

// A scratch program folder with a request table, and rows for the
// disposition and statistics tests.

#include "TestSupport.h"
#include "base/Paths.h"
#include "data/RequestTable.h"
#include "engines/dbf/SqlEngine.h"

#include <QDate>
#include <QDir>
#include <QVariantMap>

namespace kovara::test {

struct DocRow
{
    int nr = 1;
    QString tip = QStringLiteral("3");
    int nrdisp = 0;
    QDate datadisp;
    QString subsemn = QStringLiteral("POPESCU MARIA");
    QString cnp = QStringLiteral("2850101123458");
    QStringList children = {QStringLiteral("POPESCU ANA")};
    QStringList codes = {QStringLiteral("5200312123455")};
    double cuantum = 150;
    QString calitate = QStringLiteral("mama");
    int nrcopii = -1; // NRCOPII; -1: as many as the children given
};

class DocumentFolder
{
public:
    // amountDecimals: CUANTUM with decimals, as some offices' older tables have.
    explicit DocumentFolder(int amountDecimals = 0)
    {
        // Detached before the program directory moves, so that no table opened in another folder
        // stays attached while this folder's table is made.
        Database::shared().detachAll();
        setProgramDir(scratch.path());
        QDir().mkpath(DataDir());
        QList<dbf::FieldDef> columns = RequestTableColumns();
        for (dbf::FieldDef &f : columns)
            if (f.name == "CUANTUM" && amountDecimals > 0) {
                f.length = 10;
                f.decimals = amountDecimals;
            }
        Database::shared().createTable(QDir(DataDir()).filePath(QStringLiteral("Cereri.dbf")), columns);
    }
    ~DocumentFolder() { Database::shared().detachAll(); }

    QString table() const { return RequestTablePath(); }

    void add(const DocRow &r)
    {
        // IDCERERE counts up from 1 in the order of add() calls. NRCOPII is nrcopii when it is 0
        // or more, else the number of names: two children and -1 store 2, while two children and 1
        // store 1.
        QVariantMap v{{"IDCERERE", ++m_id},
                      {"DINDATA", QDate(2026, 1, 5)},
                      {"NR", r.nr},
                      {"TIP", r.tip},
                      {"SUBSEMN", r.subsemn},
                      {"CALITATE", r.calitate},
                      {"CNP", r.cnp},
                      {"CUANTUM", r.cuantum},
                      {"ALCATE", QStringLiteral("primul")},
                      {"CNSERIA", QStringLiteral("N")},
                      {"CNNR", QStringLiteral("998877")},
                      {"CNELIB", QStringLiteral("PRIMARIA SACELE")},
                      {"NRDISP", r.nrdisp},
                      {"PTLUNA", QStringLiteral("martie.2026")},
                      {"NRCOPII", r.nrcopii >= 0 ? r.nrcopii : int(r.children.size())},
                      {"HANDI", QStringLiteral("NU")}};
        // An invalid (default) date leaves DATADISP unset rather than storing a null date.
        if (r.datadisp.isValid())
            v.insert("DATADISP", r.datadisp);
        // Child i fills COPILi+1 and CNPi+1. codes.value(i) gives an empty code when there are
        // fewer codes than children.
        for (int i = 0; i < r.children.size(); ++i) {
            v.insert(QStringLiteral("COPIL%1").arg(i + 1), r.children[i]);
            v.insert(QStringLiteral("CNP%1").arg(i + 1), r.codes.value(i));
        }
        Database::shared().appendRow(table(), v);
    }

    ScratchDir scratch;

private:
    int m_id = 0;
};

} // namespace kovara::test
