#pragma once

// The numbering of dispositions: consecutive disposition numbers, the
// disposition date and the month paid, written into the newborn requests of
// a range of request numbers, in the order of those numbers.

#include "base/Error.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace kovara {

struct NumberingRange
{
    int kind = 2;       // 2 newborn allowance (TIP "3"), 3 layette (TIP "4")
    qint64 firstNr = 0; // lowest request number
    QDate fromDate;     // requests dated on or after
    qint64 lastNr = 0;  // highest request number
    qint64 firstDisp = 1;
    QDate dispDate;
    int month = 1;
    int year = 2000;
    // Requests of the range that already have a disposition number keep it
    // (they are left out of the run) instead of being numbered again.
    bool keepNumbered = false;
};

// How many requests of the range already have a disposition number (NRDISP
// above 0): a run that numbers them again replaces their numbers.
int CountAlreadyNumbered(const NumberingRange &range);
// The question asked before such a run (DA numbers them again, NU keeps
// them, RENUNT numbers nothing).
QString AlreadyNumberedQuestion(int count);

// Where a numbering is proposed to start (the pending requests of a kind):
// the list opens on the year and the request, the numbering dialog on the
// range from the first number and date to the last number.
struct NumberingStart
{
    int kind = 2;
    int year = 0;
    qint64 requestId = 0;
    qint64 firstNr = 0;
    QDate fromDate;
    qint64 lastNr = 0;
};

// What the numbering dialog refuses in a range, in its words, and the field
// it points at: "Interval incorect!" at the first request number when the
// last is below it, "Numar de dispozitie incorect!" at the first disposition
// number when it is below 1; no field when the range is accepted (dates are
// checked where they are typed). kovara-cli number refuses the same.
struct NumberingProblem
{
    enum Field { None, FirstRequestNr, FirstDisposition };
    QString text;
    Field field = None;
};
NumberingProblem NumberingRangeProblem(const NumberingRange &range);

// The kinds whose requests get disposition numbers by a run: the newborn
// allowance (2) and the layette (3); kind 1 has no dispositions.
const QList<int> &NumberedKinds();

// The work table of a run: "pilot.dbf" in the program folder.
QString NumberingWorkTable();

// The text of the failure when a leftover work table cannot be removed.
QString WorkTableLockedText(const QString &path);
// The text of the failure when no request lies in the range.
QString NothingInRangeText(const QString &firstNr, const QString &lastNr);

// The text of the refusal while another numbering of the folder runs
// (`holder`: who runs it, in words).
QString AnotherNumberingText(const QString &holder);

// The refusals of a run, told apart from the engine's failures by their
// type: the window shows them as a message instead of an error.
class NumberingRefused : public Error
{
public:
    enum Reason { WorkTableLocked, NothingInRange, AnotherNumbering };
    NumberingRefused(Reason reason, QString message)
        : Error(std::move(message))
        , m_reason(reason)
    {
    }
    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

// Runs the numbering under the data folder's writer lock, for its whole
// length: another process's change is waited for, another numbering refused
// at once (AnotherNumbering). `progress(done, total)` after each request
// (and once with 0 before the first). Returns the number of requests
// numbered.
// Refuses (NumberingRefused) with the texts above, or fails (kovara::Error)
// with the engine's own text; the work table is removed in every case it was made.
int NumberDispositions(const NumberingRange &range, const std::function<void(int, int)> &progress = {});

} // namespace kovara
