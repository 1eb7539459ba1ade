// The duplicate checks of "Memoreaza" and the applicant's latest request,
// each a lookup through the indexes of the request table (CNP, CNP1-3,
// DINDATA), so that a check costs the same whatever the table's size.

#include "requests/RequestChecks.h"

#include "base/Dates.h"
#include "data/RequestKinds.h"
#include "data/RequestTable.h"
#include "engines/dbf/Query.h"

namespace kovara {
namespace {

// The condition of a kind on TIP, and its values. For these checks kind 1
// is every code but those of kinds 2 and 3, a blank one too.
QString kindCondition(int kind, QVariantList &values)
{
    if (kind == KindStateAllowance) {
        values << NewbornTip() << LayetteTip();
        return QStringLiteral("(TIP IS NULL OR TIP NOT IN (?, ?))");
    }
    const KindCondition tip = KindConditionOf(kind);
    values << tip.value;
    return tip.sql;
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

// The requests a check finds, with the columns its message shows, in the
// order the messages take them: CNP, then IDCERERE from the newest.
void openFound(Query &q, const QString &where, const QVariantList &values)
{
    q.open(QStringLiteral("SELECT IDCERERE, NR, DINDATA, SUBSEMN, CNP FROM %1 WHERE %2 "
                          "ORDER BY CNP, IDCERERE DESC")
               .arg(RequestTable(), where),
           values);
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
    openFound(q, where, values);
    if (q.isEmpty())
        return std::nullopt;
    q.goTo(0);
    return QStringLiteral("Exista deja cererea cu nr.") + nr + QStringLiteral(" / ") +
           FormatDate(q.date(QStringLiteral("DINDATA"))) + QStringLiteral(" !\r\n") +
           QStringLiteral("Nume solicitant : ") + q.text(QStringLiteral("SUBSEMN")) + QStringLiteral(".");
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
    // Each code in each child column: an OR that SQLite answers from the
    // columns' indexes one term at a time.
    QVariantList values;
    QString where = kindCondition(kind, values);
    QStringList terms;
    for (const QString &code : codes) {
        if (code.trimmed().isEmpty())
            continue;
        for (const QString &column : columns) {
            terms << column + QStringLiteral(" = ?");
            values << code;
        }
    }
    if (terms.isEmpty())
        return std::nullopt;
    where += QStringLiteral(" AND (") + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    leaveOut(ownId, where, values);
    Query q;
    openFound(q, where, values);
    if (q.isEmpty())
        return std::nullopt;
    // The one shown is the last in the order of the checks.
    q.goTo(q.rowCount() - 1);
    ChildrenFound found;
    found.count = q.rowCount();
    found.question = QStringLiteral("C.N.P. copil mai apare in ") + QString::number(found.count) +
                     QStringLiteral(" cereri!\r\nVezi cererea nr.") + q.text(QStringLiteral("NR")) +
                     QStringLiteral(" / ") + FormatDate(q.date(QStringLiteral("DINDATA"))) +
                     QStringLiteral(", solicitant ") + q.text(QStringLiteral("SUBSEMN")) +
                     QStringLiteral(" !\r\nContinuati memorarea?");
    return found;
}

} // namespace kovara
