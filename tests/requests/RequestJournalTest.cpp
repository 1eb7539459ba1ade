// A request's life in the journal of changes: each change a clerk makes
// writes its event, with the values before and after, in the same
// transaction as the change.

#include "ChildProcess.h"
#include "RequestListFixture.h"
#include "base/FileNames.h"
#include "data/Journal.h"
#include "data/Settings.h"
#include "engines/dbf/Dbf.h"
#include "engines/dbf/Query.h"
#include "requests/Numbering.h"
#include "requests/RequestList.h"
#include "requests/RequestRecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

using namespace kovara;

namespace {

// The request a fresh process adds in the tests below.
RequestRecord freshProcessRequest()
{
    RequestRecord r;
    r.DINDATA = QDate(2026, 5, 4);
    r.NR = 77;
    r.TIP = QStringLiteral("4");
    r.SUBSEMN = QStringLiteral("IONESCU ŢUŢU");
    r.CNP = QStringLiteral("2850303000002");
    r.COPIL1 = QStringLiteral("IONESCU ANA");
    r.CNP1 = QStringLiteral("6260101000003");
    r.CUANTUM = 150;
    r.NRCOPII = 1;
    r.HANDI = QStringLiteral("NU");
    return r;
}

// A process of its own (this program started again) that adds one request
// to the data folder beside the program folder args[0], and ends.
KOVARA_CHILD_WORK(addOneRequest)
{
    setProgramDir(args.value(0));
    RequestRecord r = freshProcessRequest();
    AddRequest(r);
}

class RequestJournal : public kovara::test::RequestData
{
protected:
    // "EVENIMENT NREVEN IDCERERE COLOANA: VECHI -> NOU" for every row.
    QStringList journal()
    {
        QStringList out;
        if (!QFile::exists(JournalPath(DataDir())))
            return out;
        Query q;
        q.open("SELECT * FROM " + JournalTableIn(Database::shared(), DataDir()) + " ORDER BY rowid");
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1 %2 %3: %4 -> %5")
                       .arg(q.text("EVENIMENT"), q.text("IDCERERE"), q.text("COLOANA"), q.text("VECHI"),
                            q.text("NOU"));
        return out;
    }

    RequestRecord stored(qint64 id)
    {
        Query q;
        q.open("SELECT * FROM " + RequestTable() + " WHERE IDCERERE = ?", {id});
        return RequestFromQuery(q);
    }

    static RequestRecord newborn()
    {
        RequestRecord r;
        r.DINDATA = QDate(2026, 3, 2);
        r.NR = 12;
        r.TIP = QStringLiteral("3");
        r.SUBSEMN = QStringLiteral("POPESCU ŞTEFAN");
        r.CNP = QStringLiteral("1800101000001");
        r.CUANTUM = 150;
        r.HANDI = QStringLiteral("NU");
        return r;
    }
};

TEST_F(RequestJournal, NewChangeNumberingAndDeletion)
{
    RequestRecord r = newborn();
    const qint64 id = AddRequest(r);
    const QString n = QString::number(id);
    const QStringList added = journal();
    EXPECT_TRUE(added.contains("ADAUGARE " + n + " SUBSEMN:  -> POPESCU ŞTEFAN"));
    EXPECT_TRUE(added.contains("ADAUGARE " + n + " CUANTUM:  -> 150"));
    EXPECT_TRUE(added.contains("ADAUGARE " + n + " DINDATA:  -> 02.03.2026"));
    for (const QString &line : added)
        EXPECT_TRUE(line.contains(":  -> ")) << "a new request has no old value: " << line.toStdString();

    RequestRecord changed = stored(id);
    changed.CUANTUM = 200;
    changed.ADRESA = QStringLiteral("STR. LUNGA 1");
    EXPECT_EQ(ChangeRequest(changed), 1);
    EXPECT_EQ(journal().mid(added.size()), QStringList({"MODIFICARE " + n + " ADRESA:  -> STR. LUNGA 1",
                                                        "MODIFICARE " + n + " CUANTUM: 150 -> 200"}));

    NumberingRange range;
    range.kind = 2;
    range.firstNr = 1;
    range.lastNr = 20;
    range.fromDate = QDate(2026, 1, 1);
    range.firstDisp = 412;
    range.dispDate = QDate(2026, 4, 15);
    range.month = 4;
    range.year = 2026;
    ASSERT_EQ(NumberDispositions(range), 1);
    const QStringList numbered = journal().mid(added.size() + 2);
    EXPECT_TRUE(numbered.contains("NUMEROTARE " + n + " NRDISP: 0 -> 412"))
        << numbered.join('\n').toStdString();
    EXPECT_TRUE(numbered.contains("NUMEROTARE " + n + " DATADISP:  -> 15.04.2026"));

    const int before = journal().size();
    DeleteRequest(id);
    const QStringList deleted = journal().mid(before);
    EXPECT_TRUE(deleted.contains("STERGERE " + n + " NRDISP: 412 -> "));
    EXPECT_TRUE(deleted.contains("STERGERE " + n + " CUANTUM: 200 -> "));
    EXPECT_TRUE(deleted.contains("STERGERE " + n + " SUBSEMN: POPESCU ŞTEFAN -> "));
    EXPECT_TRUE(deleted.contains("STERGERE " + n + " ADRESA: STR. LUNGA 1 -> "));
}

// The first request each new process adds is journalled with its number
// and every value it got, whether the index cache beside the table was
// made by an earlier process or by none.
TEST_F(RequestJournal, TheFirstRequestOfAFreshProcessHasItsValues)
{
    for (qint64 id = 1; id <= 40; ++id)
        add({id, QDate(2026, 1, 1).addDays(int(id)), id, "3", QStringLiteral("SOLICITANT %1").arg(id)});
    WriteSetting(QStringLiteral("INDEX"), QStringLiteral("IDCERERE"), QStringLiteral("100"));
    // An earlier process looked a request up: its index cache is on disk.
    EXPECT_EQ(stored(7).SUBSEMN, QStringLiteral("SOLICITANT 7"));
    Database::shared().detachAll();

    for (int process = 1; process <= 3; ++process) {
        SCOPED_TRACE(process);
        if (process == 3)
            QFile::remove(IndexCachePath(RequestTablePath()));
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    kovara::test::childWorkArguments("addOneRequest", {scratch.path()}));
        ASSERT_TRUE(child.waitForFinished(120000));
        ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    }
    const RequestRecord r = freshProcessRequest();
    const QStringList values{"DINDATA:  -> 04.05.2026",
                             "NR:  -> 77",
                             "TIP:  -> 4",
                             QString::fromUtf8("SUBSEMN:  -> IONESCU ŢUŢU"),
                             "CNP:  -> 2850303000002",
                             "COPIL1:  -> IONESCU ANA",
                             "CNP1:  -> 6260101000003",
                             "CUANTUM:  -> 150",
                             "NRCOPII:  -> 1",
                             "HANDI:  -> NU"};
    const QStringList lines = journal();
    for (const QString id : {"100", "101", "102"}) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_TRUE(lines.contains("ADAUGARE " + id + " IDCERERE:  -> " + id))
            << lines.join('\n').toStdString();
        for (const QString &value : values)
            EXPECT_TRUE(lines.contains("ADAUGARE " + id + " " + value)) << value.toStdString();
        EXPECT_EQ(stored(id.toLongLong()).SUBSEMN, r.SUBSEMN);
    }
    for (const QString &line : lines)
        EXPECT_FALSE(line.startsWith("ADAUGARE  ")) << "an event without its request: " << line.toStdString();
}

// A change the table refuses (a number too wide for its column) stores
// neither the change nor its event.
TEST_F(RequestJournal, ARefusedChangeLeavesNoEvent)
{
    RequestRecord r = newborn();
    const qint64 id = AddRequest(r);
    const QStringList before = journal();
    RequestRecord changed = stored(id);
    changed.SUBSEMN = QStringLiteral("ALTUL");
    changed.CUANTUM = 12345678; // CUANTUM holds 6 digits
    EXPECT_THROW(ChangeRequest(changed), Error);
    EXPECT_EQ(journal(), before);
    EXPECT_EQ(stored(id).SUBSEMN, QStringLiteral("POPESCU ŞTEFAN"));
}

// A damaged journal refuses the change itself, naming the journal's file:
// a change is never stored without its event.
TEST_F(RequestJournal, ADamagedJournalRefusesTheChange)
{
    RequestRecord r = newborn();
    const qint64 id = AddRequest(r);
    Database::shared().detachAll();
    QByteArray bytes = kovara::test::readAll(JournalPath(DataDir()));
    auto table = dbf::Table::open(JournalPath(DataDir()));
    bytes[table->headerLength()] = 'X'; // the first record's deletion flag
    table.reset();
    kovara::test::writeAll(JournalPath(DataDir()), bytes);
    const QByteArray requests = kovara::test::readAll(RequestTablePath());

    RequestRecord changed = stored(id);
    changed.CUANTUM = 200;
    try {
        ChangeRequest(changed);
        ADD_FAILURE() << "the change was stored";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Jurnal.dbf"))) << e.message().toStdString();
    }
    Database::shared().detachAll();
    EXPECT_EQ(kovara::test::readAll(RequestTablePath()), requests);
    EXPECT_EQ(stored(id).CUANTUM, 150);
}

} // namespace
