#include "requests/RequestList.h"
#include "base/FileNames.h"
#include "shell/NumberedFile.h"

#include "base/Error.h"
#include "base/Paths.h"
#include "base/WriterLock.h"
#include "data/Journal.h"
#include "data/RequestKinds.h"
#include "data/RequestTable.h"
#include "engines/dbf/SqlEngine.h"
#include "requests/RequestJournal.h"

#include <algorithm>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace kovara {

QStringList RequestKindNames()
{
    return {QStringLiteral("* Indiferent *"), QStringLiteral("Aloc.de stat/indemniz./stim."),
            QStringLiteral("Aloc.nou-nascuti"), QStringLiteral("Trusou nou-nascuti")};
}

namespace {

QString checkedOrderField(const QString &field)
{
    if (field.isEmpty())
        return QStringLiteral("IDCERERE");
    for (const dbf::FieldDef &f : RequestTableColumns())
        if (QString::fromLatin1(f.name).compare(field, Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(f.name);
    throw Error(QStringLiteral("Coloana %1 nu exista in tabelul cererilor.").arg(field));
}

} // namespace

ListStatement RequestListStatement(const QString &requestTable, int year, int kind, const QString &orderField)
{
    ListStatement s;
    s.sql = QStringLiteral("SELECT * FROM ") + requestTable +
            QStringLiteral("\nWHERE DINDATA >= ? AND DINDATA < ?");
    s.values << QDate(year, 1, 1) << QDate(year + 1, 1, 1);
    if (kind >= KindStateAllowance && kind <= KindLayette) {
        const KindCondition tip = KindConditionOf(kind);
        s.sql += QStringLiteral(" AND ") + tip.sql;
        s.values << tip.value;
    }
    s.sql += QStringLiteral("\nORDER BY ") + checkedOrderField(orderField);
    return s;
}

ListStatement RequestListStatement(int year, int kind, const QString &orderField)
{
    return RequestListStatement(RequestTable(), year, kind, orderField);
}

void OpenRequestList(Query &list, int year, int kind, const QString &orderField)
{
    OpenRequestList(list, RequestTable(), year, kind, orderField);
}

void OpenRequestList(Query &list, const QString &requestTable, int year, int kind, const QString &orderField)
{
    const ListStatement s = RequestListStatement(requestTable, year, kind, orderField);
    list.close();
    list.open(s.sql, s.values);
    list.last();
}

namespace {

// Whether a request is dated in the years first..last.
bool anyRequestIn(Query &probe, int first, int last)
{
    probe.open(QStringLiteral("SELECT 1 FROM ") + RequestTable() +
                   QStringLiteral(" WHERE DINDATA >= ? AND DINDATA <= ? LIMIT 1"),
               {QDate(first, 1, 1), QDate(last, 12, 31)});
    const bool found = !probe.eof();
    probe.close();
    return found;
}

// The years of first..last that have requests, newest first. The span is
// halved while it holds any. A lookup costs as many requests as its span
// holds, so this is for spans where requests are rare.
void yearsIn(Query &probe, int first, int last, QStringList &years)
{
    if (first > last || !anyRequestIn(probe, first, last))
        return;
    if (first == last) {
        years << QString::number(first);
        return;
    }
    const int middle = first + (last - first) / 2;
    yearsIn(probe, middle + 1, last, years);
    yearsIn(probe, first, middle, years);
}

} // namespace

QStringList RequestYears(int currentYear)
{
    // Through the date's index: the recent years one by one (each request
    // is looked at once), the rest of the years a date can have (1..9999)
    // halved, as they seldom hold any.
    constexpr int kFirst = 1, kLast = 9999, kRecent = 40;
    const int recentFrom = std::clamp(currentYear - kRecent, kFirst, kLast);
    const int recentTo = std::clamp(currentYear + 1, kFirst, kLast);
    Query probe;
    QStringList years;
    yearsIn(probe, recentTo + 1, kLast, years);
    for (int year = recentTo; year >= recentFrom; --year)
        if (anyRequestIn(probe, year, year))
            years << QString::number(year);
    yearsIn(probe, kFirst, recentFrom - 1, years);
    const QString current = QString::number(currentYear);
    if (!years.contains(current))
        years.prepend(current);
    return years;
}

Filter RequestSearchFilter(const QString &name, const QString &cnp)
{
    Filter f;
    if (!name.isEmpty())
        f.andWhere(QStringLiteral("SUBSEMN"), Filter::Op::BeginsWith, name);
    if (!cnp.isEmpty())
        f.andWhere(QStringLiteral("CNP"), Filter::Op::BeginsWith, cnp);
    return f;
}

int RowAfterDelete(int row, int count)
{
    if (count <= 1)
        return -1;
    return row >= count - 1 ? count - 2 : row + 1;
}

QString RequestDocumentPath(qint64 id)
{
    return DataDir() + QStringLiteral("/Cerere") + QString::number(id) + QStringLiteral(".rtf");
}

namespace {

// The data folder the request table lies in: its journal goes beside it.
QString requestFolder()
{
    return QFileInfo(RequestTablePath()).absolutePath();
}

// The folder's writer lock for a change of one request.
WriterLock lockForRequest()
{
    return WriterLock::take(requestFolder(), QStringLiteral("salvarea unei cereri"));
}

// Runs `change` on request `id` and writes its journal event in the same
// transaction: both or neither, under the folder's writer lock. The values
// before and after are read from the table under the writer's lock.
void ChangeWithJournal(JournalEvent event, qint64 id, const std::function<void()> &change)
{
    const WriterLock lock = lockForRequest();
    Database &db = Database::shared();
    const QString table = RequestTable();
    Transaction tx(db);
    LockForChange(db, table);
    const RequestTexts before = ReadRequestTexts(db, table, id);
    change();
    const RequestTexts after = ReadRequestTexts(db, table, id);
    // A new request not found again is never journalled (nor kept) empty.
    if (event == JournalEvent::NewRequest && after.isEmpty())
        throw Error(
            QStringLiteral("Cererea %1 nu a putut fi citita dupa adaugare; nu a fost salvat nimic.").arg(id));
    WriteJournal(db, requestFolder(), event, RequestJournalLines(id, before, after));
    tx.commit();
}

} // namespace

void DeleteRequest(qint64 id)
{
    // The request's form still open in the word processor: nothing is
    // deleted, so that the row and its form never part.
    const QString doc = findFileNoCase(RequestDocumentPath(id));
    if (QFile::exists(doc) && HeldOpen(doc))
        throw Error(HeldOpenText(doc));
    ChangeWithJournal(JournalEvent::Deletion, id, [&] {
        Database::shared().exec(
            QStringLiteral("DELETE FROM ") + RequestTable() + QStringLiteral("\nWHERE IDCERERE = ?"), {id});
    });
    if (!RemoveOutput(doc))
        throw Error(HeldOpenText(doc));
}

qint64 AddRequest(RequestRecord &record)
{
    // The counter is taken under the same lock as the insert: no other
    // process takes the same number in between.
    const WriterLock lock = lockForRequest();
    bool ok = false;
    const qint64 id = NextIndex(QStringLiteral("IDCERERE")).toLongLong(&ok);
    if (!ok || id < 1)
        throw Error(QStringLiteral("Contorul IDCERERE nu este un numar valid."));
    record.IDCERERE = id;
    ChangeWithJournal(JournalEvent::NewRequest, id, [&] { InsertRequest(record); });
    return id;
}

int ChangeRequest(const RequestRecord &record)
{
    int changed = 0;
    ChangeWithJournal(JournalEvent::Change, record.IDCERERE, [&] { changed = UpdateRequest(record); });
    return changed;
}

} // namespace kovara
