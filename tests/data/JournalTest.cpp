// The journal of changes as written, and as an independent reader
// (dbfread) reads it back.

#include "data/Journal.h"

#include "TestSupport.h"
#include "engines/dbf/Query.h"
#include "engines/dbf/SqlEngine.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using namespace kovara;
using namespace kovara::test;

namespace {

// A fixed timestamp, so the expected rows can spell out the date and time exactly.
const QDateTime kWhen(QDate(2026, 12, 10), QTime(9, 41, 7));

// Each test gets a scratch folder and a Database. rows reads the journal table back through SQL.
class JournalWrite : public ::testing::Test
{
protected:
    ScratchDir dir;
    Database db;

    // Reads the rows in rowid order. JournalTableIn gives the table's name for the folder. Each
    // row becomes space-separated fields, with '|' before NOU and PROGRAM so empty values stay
    // visible. For example, an event without lines reads "ADAUGARE   ||kovara-cli", because
    // IDCERERE, COLOANA, VECHI and NOU are all empty.
    QStringList rows()
    {
        Query q(db);
        q.open(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(JournalTableIn(db, dir.path())));
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7|%8|%9")
                       .arg(q.text(QStringLiteral("NREVEN")), q.text(QStringLiteral("DATA")),
                            q.text(QStringLiteral("ORA")), q.text(QStringLiteral("EVENIMENT")),
                            q.text(QStringLiteral("IDCERERE")), q.text(QStringLiteral("COLOANA")),
                            q.text(QStringLiteral("VECHI")), q.text(QStringLiteral("NOU")),
                            q.text(QStringLiteral("PROGRAM")));
        return out;
    }
};

// Every kind is written with its code and its values; the rows of one event
// share its number (the record number of its first row), and an event
// without lines is one row.
TEST_F(JournalWrite, EveryKindWithItsValues)
{
    // The program name is process-wide state that ends up in the PROGRAM column. It is set back to
    // "kovara" at the end of the test.
    SetJournalProgram(QStringLiteral("kovara-cli"));
    int expectedRows = 0;
    for (JournalEvent event : JournalEvents()) {
        // Cycling through 0, 1 and 2 lines by the event's value gives each line count a turn. An
        // event without lines still writes one row, hence qMax(n, 1).
        const int n = int(event) % 3; // 0, 1 or 2 lines
        QList<JournalLine> lines;
        for (int i = 0; i < n; ++i)
            lines << JournalLine{7, QStringLiteral("C%1").arg(i), QStringLiteral("vechi %1").arg(i),
                                 QStringLiteral("nou ş %1").arg(i)};
        Transaction tx(db);
        const qint64 number = WriteJournal(db, dir.path(), event, lines, kWhen);
        tx.commit();
        // The returned number is the record number of the event's first row. Tracing the expected
        // rows: ADAUGARE with no lines is row 1 and number 1, MODIFICARE with one line is number
        // 2, and STERGERE with two lines is number 3, on rows 3 and 4.
        EXPECT_EQ(number, expectedRows + 1) << JournalEventCode(event).toStdString();
        expectedRows += qMax(n, 1);
    }
    const QStringList all = rows();
    ASSERT_EQ(all.size(), expectedRows);
    EXPECT_EQ(all.first(), QStringLiteral("1 10.12.2026 09:41:07 ADAUGARE   ||kovara-cli"));
    EXPECT_TRUE(
        all.contains(QStringLiteral("2 10.12.2026 09:41:07 MODIFICARE 7 C0 vechi 0|nou ş 0|kovara-cli")));
    EXPECT_TRUE(
        all.contains(QStringLiteral("3 10.12.2026 09:41:07 STERGERE 7 C0 vechi 0|nou ş 0|kovara-cli")));
    EXPECT_TRUE(
        all.contains(QStringLiteral("3 10.12.2026 09:41:07 STERGERE 7 C1 vechi 1|nou ş 1|kovara-cli")));
    for (JournalEvent event : JournalEvents()) {
        // Both the stored code and the lower-cased display name must parse back to the same event.
        // Unknown text gives std::nullopt.
        EXPECT_EQ(JournalEventFromText(JournalEventCode(event)), event);
        EXPECT_EQ(JournalEventFromText(JournalEventName(event).toLower()), event);
    }
    EXPECT_EQ(JournalEventFromText(QStringLiteral("altceva")), std::nullopt);
    SetJournalProgram(QStringLiteral("kovara"));
}

// Values longer than the column are cut, not refused; an event whose
// transaction does not commit leaves no row.
TEST_F(JournalWrite, LongValuesAndUncommittedEvents)
{
    // Longer than kJournalValueWidth, which the checks below assume.
    const QString longValue(150, QLatin1Char('x'));
    {
        Transaction tx(db);
        WriteJournal(db, dir.path(), JournalEvent::Constants, {{0, QStringLiteral("PRIMAR"), longValue, {}}},
                     kWhen);
        tx.commit();
    }
    {
        Transaction tx(db);
        // The transaction is destroyed without a commit, so this Password row must not remain.
        // Only the Constants row is left.
        WriteJournal(db, dir.path(), JournalEvent::Password, {}, kWhen);
        // no commit
    }
    const QStringList all = rows();
    ASSERT_EQ(all.size(), 1);
    // Exactly kJournalValueWidth x's followed by '|' show that VECHI was cut to the column width
    // rather than refused.
    EXPECT_TRUE(all.first().contains(QString(kJournalValueWidth, QLatin1Char('x')) + QLatin1Char('|')));
    EXPECT_FALSE(all.first().contains(QString(kJournalValueWidth + 1, QLatin1Char('x'))));
}

// dbfread reads the journal: columns, Windows-1250 letters, the event number.
TEST_F(JournalWrite, DbfreadReadsTheJournal)
{
    // The test is skipped unless python3 can import dbfread.
    KOVARA_NEEDS(QProcess::execute(QStringLiteral("/usr/bin/python3"),
                                   {QStringLiteral("-c"), QStringLiteral("import dbfread")}) == 0,
                 "python3 with dbfread");
    {
        Transaction tx(db);
        WriteJournal(db, dir.path(), JournalEvent::Change,
                     {{12, QStringLiteral("SUBSEMN"), QStringLiteral("POPESCU ŞTEFAN"),
                       QStringLiteral("POPESCU ȚIȚI")},
                      {12, QStringLiteral("CUANTUM"), QStringLiteral("150"), QStringLiteral("200")}},
                     kWhen);
        tx.commit();
    }
    // Every table is detached before another process opens the journal file.
    db.detachAll();
    QProcess p;
    // The script decodes the file as cp1250, then prints the field names and then each row joined
    // by '|'.
    p.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, dbfread\n"
                        "t = dbfread.DBF(sys.argv[1], encoding='cp1250')\n"
                        "print(','.join(t.field_names))\n"
                        "for r in t: print(r['DATA'], r['ORA'], r['EVENIMENT'], r['NREVEN'], r['IDCERERE'], "
                        "r['COLOANA'], r['VECHI'], r['NOU'], sep='|')\n"),
         JournalPath(dir.path())});
    ASSERT_TRUE(p.waitForFinished(30000));
    // Both rows share event number 1. dbfread shows the date in ISO form, and the comma-below
    // letters written come back as the cedilla letters that Windows-1250 stores.
    EXPECT_EQ(
        QString::fromUtf8(p.readAllStandardOutput()),
        QStringLiteral("DATA,ORA,PROGRAM,UTILIZATOR,CALCULATOR,EVENIMENT,NREVEN,IDCERERE,COLOANA,VECHI,NOU\n"
                       "2026-12-10|09:41:07|MODIFICARE|1|12|SUBSEMN|POPESCU ŞTEFAN|POPESCU ŢIŢI\n"
                       "2026-12-10|09:41:07|MODIFICARE|1|12|CUANTUM|150|200\n"))
        << p.readAllStandardError().toStdString();
}

} // namespace

#ifndef Q_OS_WIN
// The user of an event is the account the system runs the program as, not
// what USER or HOME say.
TEST(JournalNames, TheUserIsTheSystemsAccount)
{
    // The account name from `id -un` is the reference that JournalUser must match.
    QProcess whoami;
    whoami.start("id", {"-un"});
    ASSERT_TRUE(whoami.waitForFinished(5000));
    const QString account = QString::fromLocal8Bit(whoami.readAllStandardOutput()).trimmed();
    ASSERT_FALSE(account.isEmpty());
    const QByteArray user = qgetenv("USER"), home = qgetenv("HOME"), logname = qgetenv("LOGNAME");
    qputenv("USER", "altcineva");
    qputenv("LOGNAME", "altcineva");
    qputenv("HOME", "/home/altcineva");
    // JournalUser is called while USER, LOGNAME and HOME name another account. The variables are
    // restored before the check, so a failure does not leak them into later tests.
    const QString named = kovara::JournalUser();
    qputenv("USER", user);
    qputenv("LOGNAME", logname);
    qputenv("HOME", home);
    EXPECT_EQ(named, account);
}
#endif
