/*
 * Maps the three request kinds to and from their TIP codes and builds the WHERE fragments with
 * bound values that statements use to select requests by kind or period.
 */
#include "data/RequestKinds.h"

#include <algorithm>

namespace kovara {

QString NewbornTip()
{
    return QStringLiteral("3");
}

QString LayetteTip()
{
    return QStringLiteral("4");
}

QString TipOfKind(int kind)
{
    switch (kind) {
    case KindNewborn:
        return NewbornTip();
    case KindLayette:
        return LayetteTip();
    default:
        return {};
    }
}

int KindOfTip(const QString &tip)
{
    // Plain text comparison: letters sort after digits, so any A/I/S code such as "AI" is greater
    // than "4" and counts as kind 1, while "1" falls through to 0.
    if (tip > LayetteTip())
        return KindStateAllowance;
    if (tip == NewbornTip())
        return KindNewborn;
    if (tip == LayetteTip())
        return KindLayette;
    return 0;
}

QString TipOfBenefits(bool allowance, bool indemnity, bool incentive)
{
    // When no box is ticked, no letter is added below, so that pattern also yields an empty code.
    if (allowance && indemnity && incentive)
        return {};
    if (!allowance && indemnity && incentive)
        return {};
    QString tip;
    if (allowance)
        tip += QLatin1Char('A');
    if (indemnity)
        tip += QLatin1Char('I');
    if (incentive)
        tip += QLatin1Char('S');
    return tip;
}

KindCondition KindConditionOf(int kind)
{
    // Kind 1 has no single code, so it is selected as a range above "4".
    if (kind == KindStateAllowance)
        return {QStringLiteral("TIP > ?"), LayetteTip()};
    return {QStringLiteral("TIP = ?"), TipOfKind(kind)};
}

RequestCondition GrantedInPeriod(const QString &tip, const QDate &from, const QDate &to)
{
    return {QStringLiteral("TIP = ? AND NRDISP > 0 AND DATADISP >= ? AND DATADISP <= ?"), {tip, from, to}};
}

RequestCondition RequestedInPeriod(const QString &tip, const QDate &from, const QDate &to)
{
    return {QStringLiteral("TIP = ? AND DINDATA >= ? AND DINDATA <= ?"), {tip, from, to}};
}

int CountedChildren(qint64 nrcopii)
{
    // For example, 0 counts as 1 and 5 counts as 3.
    return int(std::clamp<qint64>(nrcopii, 1, 3));
}

QString CountedChildrenSql()
{
    // The ELSE branch gives 1 for zero, negative or missing NRCOPII.
    return QStringLiteral("(CASE WHEN NRCOPII >= 3 THEN 3 WHEN NRCOPII >= 2 THEN 2 ELSE 1 END)");
}

} // namespace kovara
