#pragma once

// The journal of changes, Jurnal.dbf in the data folder: who changed what
// and when, kept for audits years later. One event (a new request, a
// change, a numbering run, a restore...) is one or more rows that share the
// event's number NREVEN: one row per column that changed, with its old and
// its new value as text; a row without a column for an event that names
// none. A deleted request keeps every value it had (VECHI), a new one every
// value it got (NOU). The table is a dBase table like the office's others,
// created on the first event, and written in the same transaction as the
// change it records.
//
// Columns: DATA D, ORA C(8) "hh:mm:ss", PROGRAM C(10) ("kovara" for the
// windows, "kovara-cli"), UTILIZATOR C(20) and CALCULATOR C(20) (the user
// and the computer), EVENIMENT C(12) (the code of the kind), NREVEN N(10),
// IDCERERE N(10), COLOANA C(10), VECHI C(100), NOU C(100).

#include "engines/dbf/Dbf.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kovara {

class Database;

enum class JournalEvent {
    NewRequest,     // ADAUGARE
    Change,         // MODIFICARE
    Deletion,       // STERGERE
    Numbering,      // NUMEROTARE
    Restore,        // RESTAURARE
    Password,       // PAROLA
    Constants,      // CONSTANTE
    MinistryReport, // RAPORT: COLOANA "LUNA", NOU "mm.yyyy"
    Statistics,     // STATISTICA: COLOANA "SEMESTRU", NOU "s.yyyy"
    Backup,         // SALVARE: COLOANA "FISIER", NOU the archive
};

// Every kind, in the order above.
const QList<JournalEvent> &JournalEvents();
// The code stored in EVENIMENT ("ADAUGARE").
QString JournalEventCode(JournalEvent event);
// The kind as the windows name it ("Cerere noua").
QString JournalEventName(JournalEvent event);
// The kind of a code or of a name, without regard to case; none when unknown.
std::optional<JournalEvent> JournalEventFromText(const QString &text);

// The journal of a data folder (Jurnal.dbf, found without regard to case).
QString JournalPath(const QString &dataDir);
QList<dbf::FieldDef> JournalColumns();
// The columns looked up through an index: NREVEN, IDCERERE, DATA.
const QStringList &JournalIndexedColumns();
// The journal as named in statements on `db`, created when missing.
QString JournalTableIn(Database &db, const QString &dataDir);

// Values are cut to the width of VECHI and NOU.
constexpr int kJournalValueWidth = 100;

struct JournalLine
{
    qint64 request = 0; // IDCERERE; 0 none
    QString column;     // empty: the event names no column
    QString before;
    QString after;
};

// Who writes: the program ("kovara" or "kovara-cli", set once at start) and
// the user and computer the system names.
void SetJournalProgram(const QString &program);
QString JournalProgram();
QString JournalUser();
QString JournalComputer();

// Appends one event to the journal of `dataDir` through `db`: one row per
// line (one row without a column when there are none), all with the same
// NREVEN (the record number of the first), time, program, user and
// computer. Inside the caller's Transaction when one runs, so the event and
// the change it records are written together or not at all. Returns NREVEN.
qint64 WriteJournal(Database &db, const QString &dataDir, JournalEvent event, const QList<JournalLine> &lines,
                    const QDateTime &when = QDateTime::currentDateTime());

// The same, in a transaction of its own, for an event whose change is not
// in a table (a password, the constants, a restore, a report produced). A
// journal that cannot be written does not undo the change: the failure is
// returned as text (empty on success) for the caller to show.
QString RecordEvent(Database &db, const QString &dataDir, JournalEvent event,
                    const QList<JournalLine> &lines);

// The line of a report of a month ("LUNA", "mm.yyyy") and of a semester
// ("SEMESTRU", "s.yyyy"), as the pending work reads them back.
JournalLine MonthLine(int month, int year);
JournalLine SemesterLine(int semester, int year);

// Records that a report was produced into `file` (written already). A
// journal that cannot be written fails (kovara::Error) naming the file,
// so the user knows the report exists but is not recorded.
void RecordProduced(Database &db, const QString &dataDir, JournalEvent event, const JournalLine &line,
                    const QString &file);

} // namespace kovara
