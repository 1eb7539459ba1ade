#include "journal/Pending.h"

#include "base/Dates.h"
#include "data/Journal.h"
#include "data/RequestKinds.h"
#include "engines/dbf/Query.h"
#include "engines/dbf/SqlEngine.h"
#include "requests/Numbering.h"
#include "shell/MenuPaths.h"
#include "shell/TextHelpers.h"

#include <QFileInfo>
#include <QSet>
#include <QTime>

namespace kovara {
namespace {

QString kindName(int kind)
{
    return kind == KindNewborn ? QStringLiteral("Alocatie pentru copii nou-nascuti")
                               : QStringLiteral("Trusou pentru nou-nascuti");
}

QString daysText(int days)
{
    return CountText(days, QStringLiteral("zi"), QStringLiteral("zile"));
}

// "mm.yyyy" or "s.yyyy" as the journal keeps them (MonthLine, SemesterLine),
// a leading zero or not: {first, year}; none for another text.
std::optional<std::pair<int, int>> splitKey(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 2)
        return std::nullopt;
    bool okFirst = false, okYear = false;
    const int first = parts[0].toInt(&okFirst), year = parts[1].toInt(&okYear);
    if (!okFirst || !okYear)
        return std::nullopt;
    return std::pair{first, year};
}

// The journal of the workspace's data folder as named in statements; empty
// when the folder has none (nothing is created).
QString journalTable(const Workspace &ws)
{
    if (!QFileInfo::exists(JournalPath(ws.dataDir)))
        return {};
    return JournalTableIn(ws.database(), ws.dataDir);
}

// The values of NOU of the events of a kind that name `column`, recorded
// on or after `since` (through the index of DATA: the journal grows with
// every change, and this runs at every start).
QSet<QString> recordedKeys(const Workspace &ws, const QString &journal, JournalEvent event,
                           const QString &column, const QDate &since)
{
    QSet<QString> keys;
    if (journal.isEmpty())
        return keys;
    Query rows(ws.database());
    rows.open(
        QStringLiteral("SELECT NOU FROM %1 WHERE DATA >= ? AND EVENIMENT = ? AND COLOANA = ?").arg(journal),
        {since, JournalEventCode(event), column});
    for (rows.first(); !rows.eof(); rows.next())
        if (const auto key = splitKey(rows.text(QStringLiteral("NOU"))))
            keys.insert(QStringLiteral("%1.%2").arg(key->first).arg(key->second));
    return keys;
}

QString normalKey(int first, int year)
{
    return QStringLiteral("%1.%2").arg(first).arg(year);
}

// Whether the office was at work before `day`: a request dated before it,
// or the data folder made before it (when the file system knows).
bool activeBefore(const Workspace &ws, const QDate &day)
{
    const QDateTime made = QFileInfo(ws.dataDir).birthTime();
    if (made.isValid() && made.date() < day)
        return true;
    Query rows(ws.database());
    rows.open(QStringLiteral("SELECT IDCERERE FROM %1 WHERE DINDATA < ? LIMIT 1").arg(ws.requestTable()),
              {day});
    return !rows.isEmpty();
}

void addDispositions(QList<PendingItem> &items, const Workspace &ws, const QDate &today)
{
    const QString table = ws.requestTable();
    const int term = ws.constants.ZILEDISP;
    // Dated before this day: older than the term.
    const QDate before = today.addDays(-term);
    for (int kind : NumberedKinds()) {
        Query rows(ws.database());
        rows.open(QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE TIP = ? AND DINDATA < ? "
                                 "AND (NRDISP IS NULL OR NRDISP = 0)")
                      .arg(table),
                  {TipOfKind(kind), before});
        const int count = int(rows.integer(QStringLiteral("N")));
        if (count == 0)
            continue;
        PendingItem item;
        item.kind = PendingKind::Dispositions;
        item.count = count;
        item.requestKind = kind;
        item.term = term;
        item.text =
            QStringLiteral("%1: %2 fara numar de dispozitie, mai vechi de %3")
                .arg(kindName(kind), CountText(count, QStringLiteral("cerere"), QStringLiteral("cereri")),
                     daysText(term));
        // The oldest one, and the highest number of its year: where the
        // list and the numbering open.
        Query first(ws.database());
        first.open(QStringLiteral("SELECT IDCERERE, NR, DINDATA FROM %1 WHERE TIP = ? AND DINDATA < ? "
                                  "AND (NRDISP IS NULL OR NRDISP = 0) ORDER BY DINDATA, NR LIMIT 1")
                       .arg(table),
                   {TipOfKind(kind), before});
        item.firstId = first.integer(QStringLiteral("IDCERERE"));
        item.firstNr = first.integer(QStringLiteral("NR"));
        item.firstDate = first.date(QStringLiteral("DINDATA"));
        Query last(ws.database());
        last.open(QStringLiteral("SELECT MAX(NR) AS N FROM %1 WHERE TIP = ? AND DINDATA >= ? AND DINDATA < ? "
                                 "AND DINDATA <= ? AND (NRDISP IS NULL OR NRDISP = 0)")
                      .arg(table),
                  {TipOfKind(kind), item.firstDate, before, QDate(item.firstDate.year(), 12, 31)});
        item.lastNr = last.integer(QStringLiteral("N"));
        item.path = NumberingPath();
        item.where = MenuPathText(item.path);
        items << item;
    }
}

void addMinistryReports(QList<PendingItem> &items, const Workspace &ws, const QString &journal,
                        const QDate &today)
{
    const QSet<QString> done =
        // A month's report is made in its year, December's in the next one
        // at the latest; the year before is read as well, for a report made
        // ahead of time.
        recordedKeys(ws, journal, JournalEvent::MinistryReport, QStringLiteral("LUNA"),
                     QDate(today.year() - 1, 1, 1));
    PendingItem item;
    item.kind = PendingKind::MinistryReport;
    item.year = today.year();
    for (int month : EndedMonths(today))
        if (!done.contains(normalKey(month, item.year)) &&
            activeBefore(ws, QDate(item.year, month, 1).addMonths(1)))
            item.months << month;
    if (item.months.isEmpty())
        return;
    item.count = int(item.months.size());
    QStringList names;
    for (int month : item.months)
        names << MonthName(month);
    item.text = QStringLiteral("Raportarea la Ministerul Muncii nefacuta pentru %1 din %2: %3")
                    .arg(CountText(item.count, QStringLiteral("luna"), QStringLiteral("luni")))
                    .arg(item.year)
                    .arg(names.join(QStringLiteral(", ")));
    item.path = MinistryReportPath();
    item.where = MenuPathText(item.path);
    items << item;
}

void addStatistics(QList<PendingItem> &items, const Workspace &ws, const QString &journal, const QDate &today)
{
    const auto [semester, year] = LastEndedSemester(today);
    // A semester that ended before the office began owes nothing.
    if (!activeBefore(ws, QDate(year, semester * 6, 1).addMonths(1)))
        return;
    if (recordedKeys(ws, journal, JournalEvent::Statistics, QStringLiteral("SEMESTRU"), QDate(year - 1, 1, 1))
            .contains(normalKey(semester, year)))
        return;
    PendingItem item;
    item.kind = PendingKind::Statistics;
    item.count = 1;
    item.semester = semester;
    item.year = year;
    item.text = QStringLiteral("Situatia statistica semestriala nefacuta pentru semestrul %1 din %2")
                    .arg(semester)
                    .arg(year);
    item.path = SemesterStatisticsPath();
    item.where = MenuPathText(item.path);
    items << item;
}

void addBackup(QList<PendingItem> &items, const Workspace &ws, const QString &journal, const QDate &today)
{
    const int term = ws.constants.ZILESALV;
    // The latest backup on or after a day; none when there is none.
    const auto latest = [&](const QDate &since) -> std::optional<QDate> {
        std::optional<QDate> last;
        if (journal.isEmpty())
            return last;
        Query rows(ws.database());
        rows.open(QStringLiteral("SELECT DATA FROM %1 WHERE DATA >= ? AND EVENIMENT = ?").arg(journal),
                  {since, JournalEventCode(JournalEvent::Backup)});
        for (rows.first(); !rows.eof(); rows.next()) {
            const QDate day = rows.date(QStringLiteral("DATA"));
            if (day.isValid() && (!last || day > *last))
                last = day;
        }
        return last;
    };
    // Within the term, usually: only those days are read. Otherwise the
    // whole journal, for the age of the last one.
    std::optional<QDate> last = latest(today.addDays(-term));
    if (!last)
        last = latest(QDate(1900, 1, 1));
    if (last && !OlderThan(*last, today, term))
        return;
    // No backup yet: due once the office has worked longer than the term.
    if (!last && !activeBefore(ws, today.addDays(-term)))
        return;
    PendingItem item;
    item.kind = PendingKind::Backup;
    item.term = term;
    item.lastBackup = last;
    item.count = last ? int(last->daysTo(today)) : 0;
    item.text = last ? QStringLiteral("Ultima salvare a datelor este din %1, de acum %2 (termen: %3)")
                           .arg(FormatDate(*last), daysText(item.count), daysText(term))
                     : QStringLiteral("Nu exista nicio salvare a datelor in jurnal");
    item.path = BackupPath();
    item.where = MenuPathText(item.path);
    items << item;
}

} // namespace

bool OlderThan(const QDate &day, const QDate &today, int term)
{
    return day < today.addDays(-term);
}

QList<int> EndedMonths(const QDate &today)
{
    QList<int> months;
    for (int month = 1; month < today.month(); ++month)
        months << month;
    return months;
}

std::pair<int, int> LastEndedSemester(const QDate &today)
{
    if (today.month() >= 7)
        return {1, today.year()};
    return {2, today.year() - 1};
}

QList<PendingItem> FindPending(const Workspace &ws, const QDate &today)
{
    QList<PendingItem> items;
    addDispositions(items, ws, today);
    const QString journal = journalTable(ws);
    addMinistryReports(items, ws, journal, today);
    addStatistics(items, ws, journal, today);
    addBackup(items, ws, journal, today);
    return items;
}

} // namespace kovara
