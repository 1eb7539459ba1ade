// kovara-cli pending as the IT person schedules it: the lines, and the exit
// code 0 (nothing), 1 (something pending), 2 (bad input, unreadable data).

#include "../documents/DocumentCli.h"

#include "TestSupport.h"
#include "base/Paths.h"
#include "data/Journal.h"
#include "data/RequestTable.h"
#include "engines/dbf/SqlEngine.h"
#include "journal/Pending.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace kovara;
using namespace kovara::test;

namespace {

class PendingCli : public ::testing::Test
{
protected:
    ScratchDir dir;

    void SetUp() override
    {
        // The program folder is the scratch folder, and data() builds paths inside its Data
        // subfolder.
        setProgramDir(dir.path());
        ASSERT_TRUE(QDir(dir.path()).mkdir("Data"));
        Database db;
        db.createTable(data("Cereri.dbf"), RequestTableColumns());
        // On 18.07.2026 with a 30-day term: request 1 (TIP 3, 47 days old) and request 2 (TIP 4,
        // 31 days old) are pending. Request 3 is exactly 30 days old, and request 4 has NRDISP 9,
        // so neither counts.
        db.appendRow(data("Cereri.dbf"),
                     {{"IDCERERE", 1}, {"NR", 1}, {"TIP", "3"}, {"DINDATA", QDate(2026, 6, 1)}});
        db.appendRow(data("Cereri.dbf"),
                     {{"IDCERERE", 2}, {"NR", 2}, {"TIP", "4"}, {"DINDATA", QDate(2026, 6, 17)}});
        db.appendRow(data("Cereri.dbf"),
                     {{"IDCERERE", 3}, {"NR", 3}, {"TIP", "4"}, {"DINDATA", QDate(2026, 6, 18)}});
        db.appendRow(
            data("Cereri.dbf"),
            {{"IDCERERE", 4}, {"NR", 4}, {"TIP", "3"}, {"DINDATA", QDate(2026, 5, 1)}, {"NRDISP", 9}});
        // January to May are reported and no statistics are recorded, so on 18.07 June and
        // semester 1 of 2026 are pending.
        for (int month = 1; month <= 5; ++month)
            event(db, JournalEvent::MinistryReport, "LUNA", MonthLine(month, 2026).after, {2026, 6, 3});
        // A backup 8 days before 18.07, one day past the default term of 7.
        event(db, JournalEvent::Backup, "FISIER", "/arhive/iunie.kov", {2026, 7, 10});
        // Setup ends with no table attached to this Database instance.
        db.detachAll();
    }

    QString data(const QString &name) const { return dir.path() + "/Data/" + name; }

    // The line's IDCERERE is 0, since these events concern no request. Every event is stamped at
    // noon.
    static void event(Database &db, JournalEvent kind, const QString &column, const QString &value,
                      const QDate &day)
    {
        Transaction tx(db);
        WriteJournal(db, DataDir(), kind, {{0, column, {}, value}}, QDateTime(day, QTime(12, 0)));
        tx.commit();
    }
};

TEST_F(PendingCli, PendingLinesExitOne)
{
    // --today pins the day, so the expected ages and months do not depend on the clock.
    const CliResult r = runCli({"pending", "--today", "18.07.2026"});
    EXPECT_EQ(r.status, 1) << r.err.toStdString();
    EXPECT_EQ(r.out,
              QString::fromUtf8(
                  "Alocatie pentru copii nou-nascuti: 1 cerere fara numar de dispozitie, mai vechi de 30 "
                  "de zile (se rezolva din Cereri › Numerotare dispozitii)\n"
                  "Trusou pentru nou-nascuti: 1 cerere fara numar de dispozitie, mai vechi de 30 de zile "
                  "(se rezolva din Cereri › Numerotare dispozitii)\n"
                  "Raportarea la Ministerul Muncii nefacuta pentru 1 luna din 2026: iunie (se rezolva din "
                  "Rapoarte › Alocatie pentru copii nou-nascuti › Raportare Ministerul Muncii)\n"
                  "Situatia statistica semestriala nefacuta pentru semestrul 1 din 2026 (se rezolva din "
                  "Rapoarte › Trusou pentru nou-nascuti › Situatie statistica semestriala)\n"
                  "Ultima salvare a datelor este din 10.07.2026, de acum 8 zile (termen: 7 zile) (se "
                  "rezolva din Salvare › Salveaza baza de date)\n"));
    EXPECT_EQ(r.err, "");
}

// The terms come from the folder's Kovara.ini; with everything done the
// exit is 0.
TEST_F(PendingCli, NothingPendingExitZero)
{
    // The ini file sits in Data and has CRLF line ends. With ZILEDISP 60, request 1 (47 days old)
    // is within term; with ZILESALV 10, the 8-day-old backup is too.
    writeAll(data("Kovara.ini"), "[CONSTANTE]\r\nZILEDISP=60\r\nZILESALV=10\r\n");
    {
        // The block destroys this Database after detachAll, before the command line runs.
        Database db;
        event(db, JournalEvent::MinistryReport, "LUNA", "06.2026", {2026, 7, 2});
        event(db, JournalEvent::Statistics, "SEMESTRU", "1.2026", {2026, 7, 2});
        db.detachAll();
    }
    const CliResult r = runCli({"pending", "--today", "18.07.2026"});
    EXPECT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(r.out, "Nimic de rezolvat la 18.07.2026.\n");
    // A day past the backup's term.
    const CliResult later = runCli({"pending", "--today", "21.07.2026"});
    EXPECT_EQ(later.status, 1);
    EXPECT_EQ(later.out,
              QString::fromUtf8("Ultima salvare a datelor este din 10.07.2026, de acum 11 zile (termen: "
                                "10 zile) (se rezolva din Salvare › Salveaza baza de date)\n"));
}

TEST_F(PendingCli, BadInputOrUnreadableDataExitTwo)
{
    const struct
    {
        QStringList args;
        const char *err;
    } cases[] = {
        {{"pending", "--today", "31.02.2026"}, "\"31.02.2026\" nu este o data"},
        {{"pending", "--today"}, "Folosire: kovara-cli pending"},
        {{"pending", "ieri"}, "Folosire: kovara-cli pending"},
    };
    // Every bad input exits 2 with nothing on standard output and the message on standard error.
    for (const auto &c : cases) {
        const CliResult r = runCli(c.args);
        EXPECT_EQ(r.status, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
        EXPECT_EQ(r.out, "");
    }

    QProcess missing;
    // The binary is started directly so that --data can name a folder that does not exist; it is
    // allowed 30 seconds.
    missing.start(QString::fromLocal8Bit(qgetenv("KOVARA_BIN_DIR")) + "/kovara-cli",
                  {"--data", dir.path() + "/Nicaieri", "pending"});
    ASSERT_TRUE(missing.waitForFinished(30000));
    EXPECT_EQ(missing.exitCode(), 2);

    // A file that exists but holds no dBase table.
    writeAll(data("Cereri.dbf"), "nu este un tabel dBase");
    const CliResult damaged = runCli({"pending", "--today", "18.07.2026"});
    EXPECT_EQ(damaged.status, 2);
    EXPECT_FALSE(damaged.err.isEmpty());
    EXPECT_EQ(damaged.out, "");

    // With the table gone the data cannot be read; only a non-empty error is required.
    ASSERT_TRUE(QFile::remove(data("Cereri.dbf")));
    const CliResult noTable = runCli({"pending", "--today", "18.07.2026"});
    EXPECT_EQ(noTable.status, 2);
    EXPECT_FALSE(noTable.err.isEmpty());
}

} // namespace
