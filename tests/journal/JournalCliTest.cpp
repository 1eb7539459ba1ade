// kovara-cli journal over a data folder: the text, the CSV, the files, and
// the refusals of what it cannot read.

#include "TestSupport.h"
#include "engines/dbf/SqlEngine.h"
#include "journal/JournalEvents.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using namespace kovara;
using namespace kovara::test;

namespace {

// The outcome of one kovara-cli run: its exit code, and its stdout and stderr decoded as UTF-8,
// which the cases compare by containment.
struct CliRun
{
    // The tests expect 0 when the journal is read, even when nothing is found; 2 when an argument
    // is refused; and 1 when the data folder does not exist.
    int status;
    QString out, err;
};

// Each test gets a fresh scratch directory, and the CLI is always pointed at its Data folder
// through --data.
class JournalCli : public ::testing::Test
{
protected:
    ScratchDir dir;

    QString data() const { return dir.file(QStringLiteral("Data")); }

    // Data exists but holds no journal until writeEvents runs, so EmptyAndMissing can tell "no
    // events" (status 0) from a missing folder (status 1).
    void SetUp() override { QDir().mkpath(data()); }

    void writeEvents()
    {
        Database db;
        // Three events on consecutive days: new request 12 with two lines, a change of its ADRESA
        // whose values hold a semicolon and quotes for the CSV quoting, and the deletion of
        // request 13. With --from 01.12.2026 only the last two remain.
        const struct
        {
            QDateTime when;
            JournalEvent kind;
            QList<JournalLine> lines;
        } events[] = {
            {QDateTime(QDate(2026, 11, 30), QTime(8, 0, 1)),
             JournalEvent::NewRequest,
             {{12, "NR", "", "15"}, {12, "SUBSEMN", "", "ŞERBAN ȚICĂ"}}},
            {QDateTime(QDate(2026, 12, 1), QTime(9, 41, 7)),
             JournalEvent::Change,
             {{12, "ADRESA", "Str. A; nr. 1", "Str. \"B\""}}},
            {QDateTime(QDate(2026, 12, 2), QTime(10, 0, 0)), JournalEvent::Deletion, {{13, "NR", "16", ""}}},
        };
        // Each event is written and committed in its own transaction.
        for (const auto &e : events) {
            Transaction tx(db);
            WriteJournal(db, data(), e.kind, e.lines, e.when);
            tx.commit();
        }
        // Detaches the database after the writes, before any CLI run reads the folder.
        db.detachAll();
    }

    CliRun cli(const QStringList &args)
    {
        QProcess p;
        // The binary is taken from the directory in KOVARA_BIN_DIR, and the arguments always begin
        // with "--data <Data> journal".
        p.start(QString::fromLocal8Bit(qgetenv("KOVARA_BIN_DIR")) + QStringLiteral("/kovara-cli"),
                QStringList{QStringLiteral("--data"), data(), QStringLiteral("journal")} + args);
        // A timeout fails this expectation, but whatever the run produced is still returned.
        EXPECT_TRUE(p.waitForFinished(30000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
};

// What the clerk's IT person types, and what comes back.
TEST_F(JournalCli, ChoicesAndRefusals)
{
    writeEvents();
    // The program name between two spaces, as it stands in each event's heading line.
    const QString who = QStringLiteral("  kovara  ");
    // out and err are substrings, and an empty one matches any text. "01122026" and "1.12.2026"
    // are both taken as dates, "31.11.2026" is not, and "--request 0" is refused like "abc".
    const struct
    {
        QStringList args;
        int status;
        QString out; // contained in stdout
        QString err; // contained in stderr
    } cases[] = {
        {{}, 0, "30.11.2026 08:00:01  Cerere noua  cererea 12", ""},
        // Written with comma-below letters, stored in Windows-1250 with cedillas.
        {{}, 0, "    SUBSEMN: ŞERBAN ŢICĂ\n\n01.12.2026 09:41:07  Modificare cerere  cererea 12", ""},
        {{"--request", "12", "--kind", "modificare cerere"},
         0,
         "    ADRESA: Str. A; nr. 1 → Str. \"B\"\n",
         ""},
        {{"--from", "01122026", "--to", "1.12.2026"}, 0, "01.12.2026 09:41:07", ""},
        {{"--kind", "STERGERE"}, 0, "Stergere cerere  cererea 13", ""},
        {{"--request", "99"}, 0, "Jurnalul nu are evenimente pentru cererea 99.\n", ""},
        {{"--from", "03.12.2026"}, 0, "Jurnalul nu are evenimente de la 03.12.2026.\n", ""},
        {{"--from", "31.11.2026"}, 2, "", "\"31.11.2026\" nu este o data"},
        {{"--from", "02.12.2026", "--to", "01.12.2026"}, 2, "", "Interval incorect!"},
        {{"--request", "abc"}, 2, "", "Cererea \"abc\" nu este un IDCERERE"},
        {{"--request", "0"}, 2, "", "Cererea \"0\" nu este un IDCERERE"},
        {{"--kind", "vanzare"}, 2, "", "Evenimentul \"vanzare\" nu este cunoscut."},
        {{"--kind"}, 2, "", "Lipseste valoarea dupa --kind."},
        {{"--fara"}, 2, "", "Optiune necunoscuta: --fara"},
        {{"-o", dir.file("j.txt")}, 2, "", "Fisierul rezultat se termina in .pdf, .xls sau .csv."},
        {{"--csv", "-o", dir.file("j.csv")}, 2, "", "--csv si -o nu merg impreuna"},
    };
    for (const auto &c : cases) {
        const CliRun r = cli(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.status, c.status) << what << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(c.out)) << what << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(c.err)) << what << "\n" << r.err.toStdString();
        // Every refusal with status 2 also prints the usage text.
        if (c.status == 2) {
            EXPECT_TRUE(r.err.contains(QStringLiteral("Folosire: kovara-cli"))) << what;
        }
    }
    // Who wrote each event.
    EXPECT_TRUE(cli({}).out.contains(who)) << who.toStdString();
}

TEST_F(JournalCli, CsvAndFiles)
{
    writeEvents();
    const CliRun csv = cli({QStringLiteral("--csv"), QStringLiteral("--request"), QStringLiteral("12")});
    EXPECT_EQ(csv.status, 0);
    // Splitting on CRLF gives the header, the three rows of request 12 (NR, SUBSEMN, ADRESA) and
    // the empty string after the last terminator: 5 parts.
    const QStringList lines = csv.out.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5) << csv.out.toStdString(); // header, three rows, the empty end
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Data;Ora;Eveniment;")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral(";SUBSEMN;;ŞERBAN ŢICĂ;"))) << lines[2].toStdString();
    // Both ADRESA values are quoted, and the quotes inside the new value are doubled.
    EXPECT_TRUE(lines[3].contains(QStringLiteral(";\"Str. A; nr. 1\";\"Str. \"\"B\"\"\";")))
        << lines[3].toStdString();

    // One run per output extension, each limited by --from 01.12.2026; stdout names the written
    // file with native separators.
    for (const char *name : {"jurnal.pdf", "jurnal.xls", "jurnal.csv"}) {
        const QString file = dir.file(QString::fromLatin1(name));
        const CliRun r =
            cli({QStringLiteral("--from"), QStringLiteral("01.12.2026"), QStringLiteral("-o"), file});
        EXPECT_EQ(r.status, 0) << name << r.err.toStdString();
        EXPECT_TRUE(QFileInfo(file).size() > 0) << name;
        EXPECT_TRUE(r.out.contains(QDir::toNativeSeparators(file))) << r.out.toStdString();
    }
    const QByteArray written = readAll(dir.file(QStringLiteral("jurnal.csv")));
    // The CSV written to a file starts with the UTF-8 byte order mark, while the stdout CSV above
    // starts directly with "Data".
    EXPECT_TRUE(written.startsWith("\xEF\xBB\xBF"
                                   "Data;Ora;"))
        << written.left(20).toStdString();
    // Three terminators: the header, then one row each for the change and the deletion.
    EXPECT_EQ(written.count("\r\n"), 3); // header, the change, the deletion
    EXPECT_TRUE(readAll(dir.file(QStringLiteral("jurnal.pdf"))).startsWith("%PDF"));
}

// No journal yet, or none in the folder: nothing to say but that.
TEST_F(JournalCli, EmptyAndMissing)
{
    // An empty Data folder gives status 0 and the plain message, and reading creates no
    // Jurnal.dbf.
    const CliRun none = cli({});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, QStringLiteral("Jurnalul nu are evenimente.\n"));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("Data/Jurnal.dbf"))));
    // With --csv, stdout holds only the header line and the message goes to stderr.
    const CliRun csv = cli({QStringLiteral("--csv")});
    EXPECT_EQ(csv.status, 0);
    EXPECT_TRUE(csv.out.startsWith(QStringLiteral("Data;Ora;"))) << csv.out.toStdString();
    EXPECT_EQ(csv.out.count(QStringLiteral("\r\n")), 1);
    EXPECT_TRUE(csv.err.contains(QStringLiteral("Jurnalul nu are evenimente.")));

    // With the folder removed the run fails with status 1.
    QDir(data()).removeRecursively();
    const CliRun missing = cli({});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("nu exista"))) << missing.err.toStdString();
}

} // namespace
