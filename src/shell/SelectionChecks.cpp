/*
 * Builds the selection errors that the dialogs and the command line show. Each check returns the
 * first problem found together with the field to point at, or an empty SelectionProblem when the
 * selection is acceptable.
 */
#include "shell/SelectionChecks.h"

namespace kovara {

SelectionProblem CheckPeriod(const QDate &from, const QDate &to)
{
    // The first date is checked first, so when both dates are invalid the problem points at field
    // 0.
    if (!from.isValid())
        return {QStringLiteral("Data incorecta!"), 0};
    if (!to.isValid())
        return {QStringLiteral("Data incorecta!"), 1};
    if (to < from)
        return {QStringLiteral("Interval incorect!"), 1};
    return {};
}

QString NoRequestsInPeriodText()
{
    return QStringLiteral("Nu exista cereri in perioada aleasa");
}

SelectionProblem CheckDispositionRange(qint64 first, qint64 last)
{
    // A reversed range and a start below 1 give the same text at field 0. For example, 5..3 and
    // 0..4 are both refused.
    if (last < first || first < 1)
        return {QStringLiteral("Intervalul ales este incorect!"), 0};
    return {};
}

} // namespace kovara
