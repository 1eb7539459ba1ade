// The duplicate checks of "Memoreaza" and the applicant's latest request,
// each a lookup through the indexes of the request table (CNP, CNP1-3,
// DINDATA), so that a check costs the same whatever the table's size.

#include "requests/RequestChecks.h"

#include "base/Dates.h"
#include "data/RequestKinds.h"
#include "data/RequestTable.h"
#include "engines/dbf/Query.h"

#include <QHash>

namespace kovara {
namespace {

// The condition of a kind on TIP, and its values: kind 1 is every code but
// those of kinds 2 and 3, a blank one too.
QString kindCondition(int kind, QVariantList &values)
{
    if (kind == KindStateAllowance) {
        values << NewbornTip() << LayetteTip();
        return QStringLiteral("(TIP IS NULL OR TIP NOT IN (?, ?))");
    }
    values << TipOfKind(kind);
    return QStringLiteral("TIP = ?");
}

// The request being modified (`ownId`, 0 for a new one) is not among those
// a check finds.
void leaveOut(qint64 ownId, QString &where, QVariantList &values)
{
    if (ownId == 0)
        return;
    where += QStringLiteral(" AND IDCERERE <> ?");
    values << ownId;
}

// The columns a check shows of the request it found.
const char kFound[] = "IDCERERE, NR, DINDATA, SUBSEMN, CNP";

// One request found by a check, and where it falls in the order the checks
// show them: CNP, then IDCERERE from the newest.
struct Found
{
    qint64 id = 0;
    QString cnp, nr, applicant;
    QDate date;
    bool before(const Found &o) const
    {
        const int byCnp = cnp.compare(o.cnp);
        return byCnp < 0 || (byCnp == 0 && id > o.id);
    }
};

Found foundAt(Query &q)
{
    return {q.integer(QStringLiteral("IDCERERE")), q.text(QStringLiteral("CNP")),
            q.text(QStringLiteral("NR")), q.text(QStringLiteral("SUBSEMN")),
            q.date(QStringLiteral("DINDATA"))};
}

} // namespace

std::optional<RequestRecord> LatestRequestOf(const QString &cnp)
{
    Query q;
    q.open(
        QStringLiteral("SELECT * FROM %1 WHERE CNP = ? ORDER BY IDCERERE DESC LIMIT 1").arg(RequestTable()),
        {cnp});
    if (q.isEmpty())
        return std::nullopt;
    return RequestFromQuery(q);
}

std::optional<QString> DuplicateNumber(int kind, const QString &nr, const QDate &today, qint64 ownId,
                                       const QDate &requestDate)
{
    QVariantList values;
    QString where = kindCondition(kind, values);
    where += QStringLiteral(" AND NR = ? AND DINDATA >= ? AND DINDATA <= ?");
    values << nr.trimmed().toLongLong();
    if (ownId != 0 && requestDate.isValid()) {
        values << QDate(requestDate.year(), 1, 1) << QDate(requestDate.year(), 12, 31);
    } else {
        // From 1 January of this year on, a request dated ahead by mistake
        // too; the upper end lets the date index answer.
        values << QDate(today.year(), 1, 1) << QDate(9999, 12, 31);
    }
    leaveOut(ownId, where, values);
    Query q;
    q.open(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY CNP, IDCERERE DESC LIMIT 1")
               .arg(QLatin1String(kFound), RequestTable(), where),
           values);
    if (q.isEmpty())
        return std::nullopt;
    const Found f = foundAt(q);
    return QStringLiteral("Exista deja cererea cu nr.") + nr + QStringLiteral(" / ") + FormatDate(f.date) +
           QStringLiteral(" !\r\n") + QStringLiteral("Nume solicitant : ") + f.applicant +
           QStringLiteral(".");
}

std::optional<ChildrenFound> ChildrenElsewhere(int kind, const RequestInput &in, qint64 ownId)
{
    QStringList codes;
    QStringList columns;
    if (kind == 1) {
        codes = {in.CNP1, in.CNP2, in.CNP3};
        columns = {"CNP1", "CNP2", "CNP3"};
    } else if (kind == 3) {
        codes = {in.CNP21, in.CNP22, in.CNP23};
        columns = {"CNP1", "CNP2", "CNP3"};
    } else {
        codes = {in.CNPCopil};
        columns = {"CNP1"};
    }
    // One lookup per code and column, each answered by the column's index;
    // a request found through several counts once.
    QHash<qint64, Found> found;
    for (const QString &code : codes) {
        if (code.trimmed().isEmpty())
            continue;
        for (const QString &column : columns) {
            QVariantList values;
            QString where = kindCondition(kind, values);
            where += QStringLiteral(" AND %1 = ?").arg(column);
            values << code;
            leaveOut(ownId, where, values);
            Query q;
            q.open(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                       .arg(QLatin1String(kFound), RequestTable(), where),
                   values);
            for (int row = 0; row < q.rowCount(); ++row) {
                q.goTo(row);
                const Found f = foundAt(q);
                found.insert(f.id, f);
            }
        }
    }
    if (found.isEmpty())
        return std::nullopt;
    // The one shown is the last in the order of the checks.
    const Found *shown = nullptr;
    for (const Found &f : std::as_const(found))
        if (!shown || shown->before(f))
            shown = &f;
    ChildrenFound result;
    result.count = int(found.size());
    result.question = QStringLiteral("C.N.P. copil mai apare in ") + QString::number(result.count) +
                      QStringLiteral(" cereri!\r\nVezi cererea nr.") + shown->nr + QStringLiteral(" / ") +
                      FormatDate(shown->date) + QStringLiteral(", solicitant ") + shown->applicant +
                      QStringLiteral(" !\r\nContinuati memorarea?");
    return result;
}

} // namespace kovara
