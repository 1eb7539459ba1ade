// The administration's events in the journal of changes.

#include "admin/AdminJournal.h"

#include "TestSupport.h"
#include "data/Journal.h"
#include "engines/dbf/Query.h"
#include "engines/dbf/SqlEngine.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kovara;
using namespace kovara::test;

namespace {

class AdminJournal : public ::testing::Test
{
protected:
    ScratchDir dir;
    Database db;

    // "EVENIMENT COLOANA: VECHI -> NOU" for every row.
    QStringList rows()
    {
        Query q(db);
        q.open("SELECT * FROM " + JournalTableIn(db, dir.path()) + " ORDER BY rowid");
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1 %2: %3 -> %4")
                       .arg(q.text("EVENIMENT"), q.text("COLOANA"), q.text("VECHI"), q.text("NOU"));
        return out;
    }
};

TEST_F(AdminJournal, EachConstantThatChangedAndNothingWhenNoneDid)
{
    MunicipalityConstants before;
    before.PRIMARIA = QStringLiteral("PRIMARIA ORAŞULUI");
    before.PRIMAR = QStringLiteral("ION POP");
    before.CF = QStringLiteral("4305857");
    MunicipalityConstants after = before;
    EXPECT_EQ(RecordConstants(db, dir.path(), before, after), QString());
    EXPECT_FALSE(QFile::exists(JournalPath(dir.path()))) << "no event, no journal";

    after.PRIMAR = QStringLiteral("ANA ŢUŢUIANU");
    after.JUDET = QStringLiteral("Cluj");
    EXPECT_EQ(RecordConstants(db, dir.path(), before, after), QString());
    EXPECT_EQ(rows(),
              QStringList({"CONSTANTE JUDET:  -> Cluj", "CONSTANTE PRIMAR: ION POP -> ANA ŢUŢUIANU"}));
}

// The password is never written, only that it changed; backups and
// restores name the archive and the number of files.
TEST_F(AdminJournal, PasswordBackupAndRestore)
{
    EXPECT_EQ(RecordPassword(db, dir.path(), false), QString());
    EXPECT_EQ(RecordPassword(db, dir.path(), true), QString());
    EXPECT_EQ(RecordBackup(db, dir.path(), QStringLiteral("/arhive/luni.kov"), 4), QString());
    EXPECT_EQ(rows(), QStringList({"PAROLA PAROLA:  -> schimbata", "PAROLA PAROLA:  -> dezactivata",
                                   "SALVARE FISIER:  -> " + QDir::toNativeSeparators("/arhive/luni.kov"),
                                   "SALVARE FISIERE:  -> 4"}));

    // A restore replaces the journal's file: the event goes into the one
    // the archive brought back, not into the file held before.
    const QByteArray restored = readAll(JournalPath(dir.path()));
    QFile::remove(JournalPath(dir.path()));
    writeAll(JournalPath(dir.path()), restored);
    EXPECT_EQ(RecordRestore(db, dir.path(), QStringLiteral("/arhive/luni.kov"), 4), QString());
    EXPECT_EQ(rows().size(), 6);
    EXPECT_TRUE(rows().last().startsWith("RESTAURARE FISIERE"));
}

TEST_F(AdminJournal, AJournalThatCannotBeWrittenIsSaid)
{
    writeAll(JournalPath(dir.path()), "nu este un tabel");
    const QString problem = RecordPassword(db, dir.path(), false);
    EXPECT_TRUE(problem.startsWith(QStringLiteral("Evenimentul nu a putut fi trecut in jurnal (Jurnal.dbf)")))
        << problem.toStdString();
    EXPECT_EQ(readAll(JournalPath(dir.path())), QByteArray("nu este un tabel"));
}

} // namespace
