#pragma once

// The journal's rows as the office reads them: grouped into events, each
// event written as a heading and its lines ("SUBSEMN: POPESCU ION →
// POPESCU IOAN"), and the rows as a CSV text a spreadsheet opens. The
// command line, the history of a request and the journal window all go
// through here.

#include "journal/JournalRead.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace kovara {

class Database;
class Query;
struct Workspace;

// One row of Jurnal.dbf.
struct JournalRow
{
    QDate date;
    QString time; // "hh:mm:ss"
    QString program, user, computer;
    QString code;     // EVENIMENT
    qint64 event = 0; // NREVEN
    qint64 request = 0;
    QString column, before, after;
};

// One event: its rows in the order they were written.
struct JournalEntry
{
    qint64 number = 0; // NREVEN
    QDate date;
    QString time, program, user, computer, code;
    // The request every row names; 0 when the rows name none or several
    // (a numbering run: each line then names its own).
    qint64 request = 0;
    QList<JournalRow> rows;
};

// The rows of an open journal query (OpenJournal), in its order.
QList<JournalRow> JournalRows(Query &rows);

// The rows of the journal of `dataDir` the filter lets through, in the
// order they were written; none when the folder has no journal yet.
std::optional<QList<JournalRow>> ReadJournal(Database &db, const QString &dataDir,
                                             const JournalFilter &filter);

// Consecutive rows with the same NREVEN make one event.
QList<JournalEntry> JournalEntries(const QList<JournalRow> &rows);

// The kind's name ("Cerere noua") for a known code, else the code itself.
QString JournalKindText(const QString &code);

// "10.12.2026 09:41:07  Modificare cerere  cererea 12  kovara  ion@BIROU".
QString JournalHeading(const JournalEntry &entry);
// One line of an event: "COLOANA: vechi → nou" for a change (an empty
// value shown as "(gol)"), "COLOANA: valoare" for what a new request got,
// a deleted one had, a report or a backup wrote; "cererea N, " before it
// when the event concerns several requests.
QString JournalLineText(const JournalEntry &entry, const JournalRow &row);
// The heading, then each line indented by four blanks; every line ends
// with "\n". A row without column or values gives no line.
QString JournalEventText(const JournalEntry &entry);

// The rows as CSV: a header, then one line per row, fields separated by
// ";" (the list separator of a Romanian system), a field quoted when it
// holds ";", '"', a line break or blanks at its ends, lines ended by CRLF.
// No byte-order mark: the caller adds one for a file.
QString JournalCsv(const QList<JournalRow> &rows);
QString JournalCsvField(const QString &value);
// The CSV text as the whole file `file`, in UTF-8 after a byte-order mark
// (so that a spreadsheet reads the Romanian letters right); fails
// (kovara::Error) when it cannot be written.
void WriteJournalCsv(const QString &file, const QList<JournalRow> &rows);

// How the history names a request: "Cererea nr. 15 din 30.11.2026,
// POPESCU ION" as the request table holds it, or as the journal's rows
// last knew it when the table no longer has it ("..., stearsa"); "Cererea
// cu IDCERERE 12" when neither knows more.
QString JournalRequestText(const Workspace &ws, qint64 request, const QList<JournalRow> &rows);

// A text that says no event matched: "Jurnalul nu are evenimente." when
// nothing was chosen, else with the choice ("... intre 01.11.2026 si
// 30.11.2026, de tipul Cerere noua, pentru cererea 12.").
QString NoJournalEventsText(const JournalFilter &filter);

} // namespace kovara
