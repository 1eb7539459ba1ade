#pragma once

// The three kinds of request and their codes in the TIP column of the
// request table. Every statement and every window that tells the kinds apart
// takes the codes from here.
//
//   kind 1  state allowance, indemnity, incentive: a code of the letters
//           A, I, S (in that order), which sorts after "4";
//   kind 2  newborn allowance: "3";
//   kind 3  layette (trusou): "4".

#include <QDate>
#include <QString>
#include <QVariantList>

namespace kovara {

inline constexpr int KindStateAllowance = 1;
inline constexpr int KindNewborn = 2;
inline constexpr int KindLayette = 3;

// "3" and "4".
QString NewbornTip();
QString LayetteTip();

// The code of kind 2 or 3; empty for kind 1, which has no single code.
QString TipOfKind(int kind);

// The kind (1 to 3) of a TIP code: 1 when the code is greater than "4" (every
// combination of A, I, S), otherwise the code's number minus 1. 0 for a code
// that is none of these (empty, "1", "x").
int KindOfTip(const QString &tip);

// The TIP code of a kind-1 request from its three benefit boxes, in the
// order A, I, S; empty for the refused patterns (none, all three, I with S
// without A).
QString TipOfBenefits(bool allowance, bool indemnity, bool incentive);

// A condition on TIP selecting one kind, for a WHERE clause, with its one
// bound value: "TIP > ?" with "4" for kind 1, "TIP = ?" with the code
// otherwise.
struct KindCondition
{
    QString sql;
    QString value;
};
KindCondition KindConditionOf(int kind);

// The requests of TIP `tip` granted by a disposition dated from..to: only
// numbered ones (NRDISP > 0), since DATADISP holds the day a request was
// stored until the numbering writes the disposition's date. The one
// selection of what the papers present as granted (the semester statistics,
// the centralizer's listing and workbook), for a WHERE clause with its
// bound values.
struct RequestCondition
{
    QString sql;
    QVariantList values;
};
RequestCondition GrantedInPeriod(const QString &tip, const QDate &from, const QDate &to);
// The requests of a kind registered in a period (DINDATA from `from` to `to`,
// both included): the one selection of the payrolls and of the files handed
// to the finance office and the treasury.
RequestCondition RequestedInPeriod(const QString &tip, const QDate &from, const QDate &to);

// How many children of a request the papers count and list: NRCOPII, at
// least one (a request stored without it still has its first child) and at
// most the three the table holds.
int CountedChildren(qint64 nrcopii);
// The same in SQL, over the column NRCOPII.
QString CountedChildrenSql();

} // namespace kovara
