// The journal at the size of years of work: 200,000 events (600,000 rows)
// beside the 200,000-request synthetic table. It prints figures:
//  - one request's history: a whole kovara-cli process (the first one after
//    a change builds the index cache), and in the running program;
//  - the listing of a month and of a week (rows read, pages laid out);
//  - writing one event in its own transaction;
//  - saving a request: the UPDATE alone, and the UPDATE with its event in
//    the same transaction, alternated in the same run.
// Targets: a history under 100 ms; a journal row adding under 5 ms to a save.
//
//   bench_journal [--keep FOLDER]   (the folder is kept between runs)

#include "SyntheticCereri.h"
#include "base/Paths.h"
#include "data/Journal.h"
#include "data/RequestTable.h"
#include "engines/dbf/Dbf.h"
#include "engines/dbf/Query.h"
#include "engines/dbf/SqlEngine.h"
#include "journal/JournalEvents.h"
#include "journal/JournalListing.h"
#include "requests/RequestRecord.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kovara;

namespace {

constexpr int kEvents = 200000;
constexpr int kRowsPerEvent = 3;
constexpr int kRequests = 40000; // each with about five events
const QDate kFirstDay(2021, 1, 1);
constexpr int kDays = 5 * 365;

const char *const kNames[] = {"POPESCU MARIA", "ŞERBAN ŢINCA", "BĂLAN ELENA", "MUREŞAN ANA", "ŢURCANU IOANA"};

qint64 requestOf(int event)
{
    return qint64(event) * 7919 % kRequests + 1;
}

// Written once with the program's dBase writer and kept in the temporary
// folder: events in date order, a fifth of them new requests, three fifths
// changes, a fifth numberings; three rows each.
QString cachedSyntheticJournal()
{
    const QString dir = QDir::temp().filePath(QStringLiteral("kovara-bench"));
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(QStringLiteral("Jurnal-%1.dbf").arg(kEvents));
    if (QFileInfo::exists(path))
        return path;
    const QString partial = path + QStringLiteral(".part");
    QFile::remove(partial);
    dbf::Table::create(partial, JournalColumns());
    {
        auto table = dbf::Table::open(partial, dbf::Mode::ReadWrite);
        const QList<dbf::Field> fields = table->fields();
        auto field = [&](const char *name) { return fields.at(table->fieldIndex(name)); };
        const dbf::Field fDate = field("DATA"), fTime = field("ORA"), fProgram = field("PROGRAM"),
                         fUser = field("UTILIZATOR"), fComputer = field("CALCULATOR"),
                         fEvent = field("EVENIMENT"), fNumber = field("NREVEN"), fRequest = field("IDCERERE"),
                         fColumn = field("COLOANA"), fBefore = field("VECHI"), fAfter = field("NOU");
        const char *const codes[] = {"ADAUGARE", "MODIFICARE", "MODIFICARE", "MODIFICARE", "NUMEROTARE"};
        const char *const changed[] = {"SUBSEMN", "ADRESA", "CNP1"};
        qint64 record = 0;
        for (int e = 0; e < kEvents; ++e) {
            const qint64 number = record + 1;
            const QDate day = kFirstDay.addDays(qint64(kDays) * e / kEvents);
            const QTime time = QTime(8, 0).addSecs((e * 37) % (9 * 3600));
            const int kind = e % 5;
            for (int r = 0; r < kRowsPerEvent; ++r) {
                QByteArray rec = table->blankRecord();
                dbf::encodeField(fDate, day, rec);
                dbf::encodeField(fTime, time.toString(QStringLiteral("HH:mm:ss")), rec);
                dbf::encodeField(fProgram, QStringLiteral("kovara"), rec);
                dbf::encodeField(fUser, QStringLiteral("referent%1").arg(e % 3), rec);
                dbf::encodeField(fComputer, QStringLiteral("BIROU-%1").arg(e % 3), rec);
                dbf::encodeField(fEvent, QString::fromLatin1(codes[kind]), rec);
                dbf::encodeField(fNumber, number, rec);
                dbf::encodeField(fRequest, kind == 4 ? requestOf(e + r) : requestOf(e), rec);
                const QString name = QString::fromUtf8(kNames[(e + r) % 5]);
                if (kind == 0) {
                    dbf::encodeField(fColumn, QString::fromLatin1(changed[r]), rec);
                    dbf::encodeField(fAfter, r == 0 ? name : QStringLiteral("Str. Unirii nr. %1").arg(e % 90),
                                     rec);
                } else if (kind == 4) {
                    dbf::encodeField(fColumn, QStringLiteral("NRDISP"), rec);
                    dbf::encodeField(fBefore, QStringLiteral("0"), rec);
                    dbf::encodeField(fAfter, QString::number(e + r), rec);
                } else {
                    dbf::encodeField(fColumn, QString::fromLatin1(changed[r]), rec);
                    dbf::encodeField(fBefore, name, rec);
                    dbf::encodeField(fAfter, name + QStringLiteral(" (corectat)"), rec);
                }
                table->appendRecord(rec);
                ++record;
            }
        }
    }
    QFile::rename(partial, path);
    return path;
}

struct Figures
{
    std::vector<double> ms;
    void add(double v) { ms.push_back(v); }
    double median()
    {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0 : ms[ms.size() / 2];
    }
    double at(double q)
    {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0 : ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))];
    }
};

double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// A whole kovara-cli process; its wall time in ms.
double runCli(const QString &data, const QStringList &args, qint64 *lines = nullptr)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral(KOVARA_CLI), QStringList{QStringLiteral("--data"), data} + args);
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "kovara-cli failed: %s\n", p.readAllStandardError().constData());
        std::exit(1);
    }
    const double ms = msSince(t);
    if (lines)
        *lines = p.readAllStandardOutput().count('\n');
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString folder = QDir::temp().filePath(QStringLiteral("kovara-bench/journal"));
    const QStringList args = app.arguments();
    const qsizetype keep = args.indexOf(QStringLiteral("--keep"));
    if (keep > 0 && keep + 1 < args.size())
        folder = QDir(args[keep + 1]).absolutePath();
    const QString data = QDir(folder).filePath(QStringLiteral("Data"));
    QDir(data).removeRecursively();
    QDir().mkpath(data);
    QElapsedTimer t;
    t.start();
    QFile::copy(bench::cachedSyntheticCereri(), QDir(data).filePath(QStringLiteral("Cereri.dbf")));
    QFile::copy(cachedSyntheticJournal(), QDir(data).filePath(QStringLiteral("Jurnal.dbf")));
    setProgramDir(folder);
    std::printf("journal: %d events, %d rows, %.0f MB; requests: 200,000 (ready in %.1f s)\n", kEvents,
                kEvents * kRowsPerEvent, QFileInfo(JournalPath(data)).size() / 1e6, msSince(t) / 1000);

    // One request's history in a whole process: the first after the copy
    // builds the index cache; the next ones read it.
    const QStringList history{QStringLiteral("journal"), QStringLiteral("--request")};
    qint64 lines = 0;
    const double first = runCli(data, history + QStringList{QString::number(requestOf(1))}, &lines);
    Figures cold, bare;
    for (int i = 0; i < 15; ++i) {
        cold.add(runCli(data, history + QStringList{QString::number(requestOf(1000 + i * 977))}));
        bare.add(runCli(data, {QStringLiteral("--help")}));
    }
    std::printf("history, kovara-cli journal --request (whole process): first %.0f ms (index cache built), "
                "then median %.1f ms, worst %.1f ms (%lld lines); the bare process (--help): %.1f ms\n",
                first, cold.median(), cold.at(1.0), lines, bare.median());

    // The same in the running program: the first reading loads the cache.
    Database &db = Database::shared();
    t.restart();
    JournalFilter one;
    one.request = requestOf(5);
    ReadJournal(db, data, one);
    const double load = msSince(t);
    Figures warm;
    qint64 events = 0;
    for (int i = 0; i < 200; ++i) {
        one.request = requestOf(i * 131);
        t.restart();
        const QList<JournalEntry> entries = JournalEntries(ReadJournal(db, data, one).value());
        QString text;
        for (const JournalEntry &e : entries)
            text += JournalEventText(e);
        warm.add(msSince(t));
        events += entries.size();
    }
    std::printf("history in the program: first reading %.1f ms; then median %.2f ms, 90%% %.2f ms "
                "(%.1f events each)\n",
                load, warm.median(), warm.at(0.9), double(events) / 200);

    // A period's listing.
    for (int days : {30, 7}) {
        JournalFilter period;
        period.from = kFirstDay.addDays(700);
        period.to = period.from.addDays(days - 1);
        t.restart();
        const QList<JournalRow> rows = ReadJournal(db, data, period).value();
        const double read = msSince(t);
        const report::ReportDocument doc = JournalListing({}, period, rows);
        std::printf("listing of %d days: %lld rows read in %.0f ms, %zu pages laid out at %.0f ms\n", days,
                    qint64(rows.size()), read, doc.pages.size(), msSince(t));
    }

    // One event in a transaction of its own.
    const QList<JournalLine> lines3{
        {7, QStringLiteral("SUBSEMN"), QStringLiteral("POPESCU ION"), QStringLiteral("POPESCU IOAN")},
        {7, QStringLiteral("ADRESA"), QStringLiteral("Str. A"), QStringLiteral("Str. B")},
        {7, QStringLiteral("CNP1"), QStringLiteral("5150101123456"), QStringLiteral("5150101123457")}};
    Figures write;
    for (int i = 0; i < 100; ++i) {
        t.restart();
        Transaction tx(db);
        WriteJournal(db, data, JournalEvent::Change, lines3);
        tx.commit();
        write.add(msSince(t));
    }
    // The same into a journal of a few rows: what the size of the journal
    // costs, apart from the transaction's own.
    const QString fresh = QDir(folder).filePath(QStringLiteral("Gol"));
    QDir(fresh).removeRecursively();
    QDir().mkpath(fresh);
    Figures small;
    for (int i = 0; i < 100; ++i) {
        t.restart();
        Transaction tx(db);
        WriteJournal(db, fresh, JournalEvent::Change, lines3);
        tx.commit();
        small.add(msSince(t));
    }
    std::printf("one event of 3 rows written (own transaction): median %.2f ms, 90%% %.2f ms; into a new "
                "journal: median %.2f ms, 90%% %.2f ms\n",
                write.median(), write.at(0.9), small.median(), small.at(0.9));

    // What a writer's open of the journal costs alone (the dBase layer
    // reads every record's deletion flag before a change).
    db.detachAll();
    Figures open;
    for (int i = 0; i < 20; ++i) {
        t.restart();
        auto table = dbf::Table::open(JournalPath(data), dbf::Mode::ReadWrite);
        open.add(msSince(t));
    }
    std::printf("Jurnal.dbf opened for writing alone: median %.2f ms\n", open.median());

    // A request saved: the UPDATE alone, and with its event, alternated.
    Query q(db);
    Figures alone, with;
    for (int i = 0; i < 200; ++i) {
        const qint64 id = requestOf(i * 53);
        q.open(QStringLiteral("SELECT * FROM %1 WHERE IDCERERE = ?").arg(db.table(RequestTablePath())), {id});
        RequestRecord r = RequestFromQuery(q);
        q.close();
        const QString before = r.ADRESA;
        r.ADRESA = QStringLiteral("Str. Noua nr. %1").arg(i);
        const bool journal = i % 2 == 1;
        t.restart();
        Transaction tx(db);
        UpdateRequest(r);
        if (journal)
            WriteJournal(db, data, JournalEvent::Change, {{id, QStringLiteral("ADRESA"), before, r.ADRESA}});
        tx.commit();
        (journal ? with : alone).add(msSince(t));
    }
    const double a = alone.median(), w = with.median();
    std::printf("a request saved: UPDATE alone median %.2f ms (90%% %.2f); UPDATE + event median %.2f ms "
                "(90%% %.2f): the journal adds %.2f ms\n",
                a, alone.at(0.9), w, with.at(0.9), w - a);
    db.detachAll();
    return 0;
}
