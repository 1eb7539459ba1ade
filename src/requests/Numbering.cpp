/*
 * Numbers dispositions. Under the data folder's writer lock, NumberDispositions copies the
 * identifiers and request numbers chosen by rangeCondition into the pilot work table and reads
 * them back in request-number order. In one transaction it then gives each request a consecutive
 * disposition number from firstDisp, the disposition date and the month paid, and journals each
 * change. CountAlreadyNumbered and AlreadyNumberedQuestion let a caller first ask whether requests
 * that already have a number are numbered again, and NumberingRangeProblem holds the dialog's
 * range checks. The remaining functions give the texts of the refusals, which are thrown as
 * NumberingRefused.
 */
#include "requests/Numbering.h"
#include "base/FileNames.h"

#include "base/CrashPoint.h"
#include "base/Error.h"
#include "base/Paths.h"
#include "base/WriterLock.h"
#include "data/Journal.h"
#include "data/RequestKinds.h"
#include "data/RequestTable.h"
#include "engines/dbf/Query.h"
#include "engines/dbf/SqlEngine.h"
#include "requests/RequestJournal.h"
#include "shell/Formats.h"
#include "shell/TextHelpers.h"
#include "shell/WorkTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace kovara {

const QList<int> &NumberedKinds()
{
    static const QList<int> kinds{KindNewborn, KindLayette};
    return kinds;
}

NumberingProblem NumberingRangeProblem(const NumberingRange &range)
{
    // Equal bounds pass, so a range 5..5 holds one request number; only a range like 6..5 is
    // refused.
    if (range.lastNr < range.firstNr)
        return {QStringLiteral("Interval incorect!"), NumberingProblem::FirstRequestNr};
    if (range.firstDisp < 1)
        return {QStringLiteral("Numar de dispozitie incorect!"), NumberingProblem::FirstDisposition};
    return {};
}

QString NumberingWorkTable()
{
    return ProgramDir() + QStringLiteral("/pilot.dbf");
}

QString WorkTableLockedText(const QString &path)
{
    return QStringLiteral("Fisierul ") + QDir::toNativeSeparators(path) +
           QStringLiteral(" nu poate fi sters!") + LineBreak() +
           QStringLiteral("Va rog sa restartati calculatorul!");
}

QString NothingInRangeText(const QString &firstNr, const QString &lastNr)
{
    return QStringLiteral("Nu exista nici o cerere cu numarul") + LineBreak() +
           QStringLiteral("cuprins in intervalul ") + firstNr + QStringLiteral(" - ") + lastNr +
           QStringLiteral(" !");
}

QString AnotherNumberingText(const QString &holder)
{
    return QStringLiteral("O alta numerotare a dispozitiilor este in curs (%1). Asteptati sa se termine, "
                          "apoi incercati din nou.")
        .arg(holder);
}

namespace {

const QString &numberingChange()
{
    static const QString change = QStringLiteral("numerotarea dispozitiilor");
    return change;
}

// The data folder's writer lock for the whole run. Another process's change
// is waited for; another numbering is not: the user hears of it at once.
WriterLock lockForNumbering()
{
    const QString folder = QFileInfo(RequestTablePath()).absolutePath();
    // Throws only when the holder is itself a numbering. For any other change it returns, leaving
    // the waiting to WriterLock::take or the rethrow below.
    const auto refuse = [](const FolderWriter &holder) {
        if (holder.change == numberingChange())
            throw NumberingRefused(NumberingRefused::AnotherNumbering,
                                   AnotherNumberingText(FolderWriterText(holder)));
    };
    // A numbering that is already running is refused before take is tried.
    if (const std::optional<FolderWriter> running = RunningWriter(folder))
        refuse(*running);
    try {
        return WriterLock::take(folder, numberingChange(), -1, refuse);
    } catch (const FolderBusy &busy) {
        refuse(busy.holder());
        throw;
    }
}

// The requests of a run, as the WHERE of a statement over the request
// table, with its values.
QString rangeCondition(const NumberingRange &range, QVariantList &values)
{
    // The four values follow the four placeholders in order: the kind's TIP, the date, and the
    // lowest and highest request number.
    values = {TipOfKind(range.kind), range.fromDate, range.firstNr, range.lastNr};
    QString where = QStringLiteral("WHERE TIP = ? AND DINDATA >= ?\nAND NR >= ?\nAND NR <= ?");
    // A null or non-positive NRDISP counts as not yet numbered, matching the NRDISP > 0 test in
    // CountAlreadyNumbered.
    if (range.keepNumbered)
        where += QStringLiteral("\nAND (NRDISP IS NULL OR NRDISP <= 0)");
    return where;
}

} // namespace

int CountAlreadyNumbered(const NumberingRange &range)
{
    NumberingRange all = range;
    // Counts over the whole range whatever keepNumbered says. Otherwise the filter would keep only
    // unnumbered rows and the count would always be 0.
    all.keepNumbered = false;
    QVariantList values;
    const QString where = rangeCondition(all, values);
    Query rows(Database::shared());
    rows.open(QStringLiteral("SELECT COUNT(*) AS N FROM ") + RequestTable() + QLatin1Char('\n') + where +
                  QStringLiteral("\nAND NRDISP > 0"),
              values);
    return int(rows.integer(QStringLiteral("N")));
}

QString AlreadyNumberedQuestion(int count)
{
    return QStringLiteral("In intervalul ales, ") +
           CountText(count, QStringLiteral("cerere are"), QStringLiteral("cereri au")) +
           QStringLiteral(" deja numar de dispozitie.") + LineBreak() + QStringLiteral("Le dam numere noi?") +
           LineBreak() + QStringLiteral("DA - primesc numere noi, NU - isi pastreaza numerele.");
}

int NumberDispositions(const NumberingRange &range, const std::function<void(int, int)> &progress)
{
    // The lock is held until the function returns or throws, across the copy, the transaction and
    // the end of the work table.
    const WriterLock lock = lockForNumbering();
    Database &db = Database::shared();
    const QString path = NumberingWorkTable();
    // Held in an optional so that only the table's creation sits inside the try, and a
    // WorkTableInUse becomes the WorkTableLocked refusal.
    std::optional<WorkTable> work;
    try {
        work.emplace(db, path, QStringLiteral("IDCERERE DECIMAL(10,0), NR DECIMAL(9,0)"));
    } catch (const WorkTableInUse &) {
        throw NumberingRefused(NumberingRefused::WorkTableLocked, WorkTableLockedText(path));
    }
    const QString pilot = work->table();

    QVariantList values;
    const QString where = rangeCondition(range, values);
    db.exec(QStringLiteral("INSERT INTO ") + pilot +
                QStringLiteral(" (IDCERERE, NR)\nSELECT IDCERERE, NR\nFROM ") + RequestTable() +
                QLatin1Char('\n') + where,
            values);

    Query rows(db);
    // Ordering by NR makes the disposition numbers follow the request numbers.
    rows.open(QStringLiteral("SELECT * FROM ") + pilot + QStringLiteral("\nORDER BY NR"));
    const int total = rows.rowCount();
    if (total == 0) {
        rows.close();
        // With keepNumbered, an empty run may mean every request is already numbered. For a range
        // 10..12 where all three have NRDISP, CountAlreadyNumbered gives 3 and the user gets this
        // text instead of the "no request" one.
        if (range.keepNumbered && CountAlreadyNumbered(range) > 0)
            throw NumberingRefused(NumberingRefused::NothingInRange,
                                   QStringLiteral("Toate cererile din intervalul ") +
                                       QString::number(range.firstNr) + QStringLiteral(" - ") +
                                       QString::number(range.lastNr) +
                                       QStringLiteral(" au deja numar de dispozitie !"));
        throw NumberingRefused(
            NumberingRefused::NothingInRange,
            NothingInRangeText(QString::number(range.firstNr), QString::number(range.lastNr)));
    }
    if (progress)
        progress(0, total);

    const QString update = QStringLiteral("UPDATE ") + RequestTable() +
                           QStringLiteral("\nSET DATADISP = ?,\nNRDISP = ?,\nPTLUNA = ?\nWHERE IDCERERE = ?");
    const QString month = MonthPaidText(range.month, range.year);
    // The whole run is one transaction: a failure or a crash half-way
    // leaves every request as it was before the run.
    // The journal of changes gets the run as one event, each request's new
    // number, date and month with the values they replace, in the same
    // transaction.
    Transaction run(db);
    const QString requests = RequestTable();
    LockForChange(db, requests);
    QList<JournalLine> journal;
    // Numbers run consecutively from firstDisp: with firstDisp 40 and requests 7, 9 and 12, they
    // get 40, 41 and 42.
    qint64 n = range.firstDisp;
    int done = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        const qint64 id = rows.integer(QStringLiteral("IDCERERE"));
        // The request's texts are read before and after its update, so each journal line holds the
        // old values beside the new ones.
        const RequestTexts before = ReadRequestTexts(db, requests, id);
        db.exec(update, {range.dispDate, n, month, id});
        journal += RequestJournalLines(id, before, ReadRequestTexts(db, requests, id));
        ++n;
        ++done;
        crashPoint("numbering");
        if (progress)
            progress(done, total);
    }
    rows.close();
    WriteJournal(db, QFileInfo(RequestTablePath()).absolutePath(), JournalEvent::Numbering, journal);
    // The commit comes after the journal is written, so the changes and their journal lines land
    // together or not at all.
    run.commit();
    crashPoint("numbering");
    // The work table is ended only after the commit. The count returned is the number of rows
    // read, and each of them was updated.
    work->finish();
    return total;
}

} // namespace kovara
