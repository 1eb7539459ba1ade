#pragma once

// What is still pending in the office on a given day, read from the request
// table and the journal of changes (data/Journal.h), each item with its
// count and the menu path of the window that resolves it:
//
// - newborn and layette requests older than the term ZILEDISP (30 days
//   unless set) without a disposition number (NRDISP empty or 0), by kind.
//   "Older than N days": the request's date lies more than N days before
//   today, that is DINDATA < today - N. With N = 30 a request of 10 March
//   is not pending on 9 April (30 days) and is pending on 10 April (31).
//   The kinds of request with a state allowance get no disposition
//   numbers and never count;
// - the months of this year that have ended without their ministry report
//   (no RAPORT event for "mm.yyyy"); the current month counts once it has
//   ended, so in January nothing does;
// - the last semester that has ended without its statistics (no STATISTICA
//   event for "s.yyyy"): from 1 July the first semester of the year, from
//   1 January to 30 June the second of the year before;
// - a backup (the latest SALVARE event) older than the term ZILESALV (7
//   days unless set), counted the same way as a request; no backup in the
//   journal is pending as well.
//
// What is owed starts with the office: a month, a semester or a backup is
// pending only when the office was at work before it ended (a request dated
// earlier, or the data folder made earlier), so that a new office is not
// told of reports for months it never had.
//
// Nothing is written: a data folder without a journal is read as one
// without events.

#include "data/Workspace.h"
#include "shell/TextHelpers.h" // CountText

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace kovara {

enum class PendingKind {
    Dispositions,   // requests of one kind without a disposition number
    MinistryReport, // months of this year without their report
    Statistics,     // the last ended semester without its statistics
    Backup,         // the last backup too old, or none
};

struct PendingItem
{
    PendingKind kind = PendingKind::Dispositions;
    // Requests, months, 1 for the semester, the backup's age in days (0
    // when there is none).
    int count = 0;
    int requestKind = 0;             // Dispositions: 2 (newborn) or 3 (layette)
    int term = 0;                    // Dispositions, Backup: the term in days
    QList<int> months;               // MinistryReport: 1 to 12, in order
    int semester = 0;                // Statistics: 1 or 2
    int year = 0;                    // MinistryReport, Statistics
    std::optional<QDate> lastBackup; // Backup: the day of the last one
    // Dispositions: the oldest request counted (its IDCERERE, number and
    // date) and the highest number counted in its year, which the request
    // list and its numbering open on.
    qint64 firstId = 0;
    qint64 firstNr = 0;
    QDate firstDate;
    qint64 lastNr = 0;
    QString text;     // the line the clerk reads
    QStringList path; // the window that resolves it, from the menu table (shell/MenuPaths.h)
    QString where;    // the path as the clerk reads it
};

// Everything pending in the workspace on `today`, in the order above; the
// terms are those of ws.constants. Fails (kovara::Error) when a table
// cannot be read.
QList<PendingItem> FindPending(const Workspace &ws, const QDate &today);

// The rules on their own, for the tests and for FindPending.
// True when `day` lies more than `term` days before `today`.
bool OlderThan(const QDate &day, const QDate &today, int term);
// The months (1 to 12) of today's year that have ended.
QList<int> EndedMonths(const QDate &today);
// The last semester that has ended: {semester, year}.
std::pair<int, int> LastEndedSemester(const QDate &today);

} // namespace kovara
