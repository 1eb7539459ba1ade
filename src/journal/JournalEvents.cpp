/*
 * Turns the journal query's rows into JournalRow values, groups them into events and renders them
 * as text, CSV or a request's description. ReadJournal opens the filtered journal and hands it to
 * JournalRows. JournalEntries groups consecutive rows that share NREVEN. JournalEventText then
 * combines JournalHeading with one JournalLineText per row. JournalCsv quotes each field through
 * JournalCsvField, and WriteJournalCsv saves that text as a file. JournalRequestText prefers the
 * request table and falls back on the journal's own rows.
 */
#include "journal/JournalEvents.h"

#include "base/Dates.h"
#include "base/Error.h"
#include "base/NativePath.h"
#include "base/SaveFile.h"
#include "data/Workspace.h"
#include "engines/dbf/Query.h"

#include <QFileInfo>

#include <QStringList>

namespace kovara {
namespace {

// Kinds whose lines say what a value was and what it became; the others
// record a state (what a new request got, what a deleted one had, the file
// a backup wrote), one value per line.
bool recordsChanges(const QString &code)
{
    const std::optional<JournalEvent> kind = JournalEventFromText(code);
    // A code that JournalEventFromText cannot parse is treated as a change kind, so its lines are
    // still shown with an arrow.
    if (!kind)
        return true;
    switch (*kind) {
    case JournalEvent::Change:
    case JournalEvent::Numbering:
    case JournalEvent::Constants:
    case JournalEvent::Password:
        return true;
    default:
        return false;
    }
}

QString shown(const QString &value)
{
    // Ensures that neither side of an arrow line is ever blank: an empty value prints as "(gol)".
    return value.isEmpty() ? QStringLiteral("(gol)") : value;
}

} // namespace

QList<JournalRow> JournalRows(Query &rows)
{
    QList<JournalRow> out;
    // A query that is not open gives an empty list instead of being read.
    if (!rows.isOpen())
        return out;
    out.reserve(rows.rowCount());
    // The column names are built once, outside the loop, rather than once per row.
    const QString kData = QStringLiteral("DATA"), kOra = QStringLiteral("ORA"),
                  kProgram = QStringLiteral("PROGRAM"), kUser = QStringLiteral("UTILIZATOR"),
                  kComputer = QStringLiteral("CALCULATOR"), kEvent = QStringLiteral("EVENIMENT"),
                  kNumber = QStringLiteral("NREVEN"), kRequest = QStringLiteral("IDCERERE"),
                  kColumn = QStringLiteral("COLOANA"), kBefore = QStringLiteral("VECHI"),
                  kAfter = QStringLiteral("NOU");
    for (rows.first(); !rows.eof(); rows.next()) {
        JournalRow r;
        r.date = rows.date(kData);
        r.time = rows.text(kOra);
        r.program = rows.text(kProgram);
        r.user = rows.text(kUser);
        r.computer = rows.text(kComputer);
        r.code = rows.text(kEvent);
        r.event = rows.integer(kNumber);
        r.request = rows.integer(kRequest);
        r.column = rows.text(kColumn);
        r.before = rows.text(kBefore);
        r.after = rows.text(kAfter);
        out << r;
    }
    return out;
}

std::optional<QList<JournalRow>> ReadJournal(Database &db, const QString &dataDir,
                                             const JournalFilter &filter)
{
    Query rows(db);
    // A false return from OpenJournal becomes nullopt, which callers can tell apart from an open
    // journal that lets no row through.
    if (!OpenJournal(rows, db, dataDir, filter))
        return std::nullopt;
    QList<JournalRow> out = JournalRows(rows);
    rows.close();
    return out;
}

QList<JournalEntry> JournalEntries(const QList<JournalRow> &rows)
{
    QList<JournalEntry> entries;
    for (const JournalRow &r : rows) {
        // Only consecutive rows are grouped: NREVEN values 5, 5, 6, 5 give three entries, and the
        // second 5 becomes an entry of its own.
        if (entries.isEmpty() || entries.last().number != r.event) {
            JournalEntry e;
            e.number = r.event;
            e.date = r.date;
            e.time = r.time;
            e.program = r.program;
            e.user = r.user;
            e.computer = r.computer;
            e.code = r.code;
            e.request = r.request;
            entries << e;
        } else if (entries.last().request != r.request) {
            // Once two rows of one event name different requests, the entry's request is set to 0,
            // and it stays 0 for the rest of that event's rows.
            entries.last().request = 0;
        }
        entries.last().rows << r;
    }
    return entries;
}

QString JournalKindText(const QString &code)
{
    const std::optional<JournalEvent> kind = JournalEventFromText(code);
    return kind ? JournalEventName(*kind) : code;
}

QString JournalHeading(const JournalEntry &entry)
{
    QStringList parts{FormatDate(entry.date) + QLatin1Char(' ') + entry.time, JournalKindText(entry.code)};
    // The request is named only when it is non-zero; the parts are joined by two blanks.
    if (entry.request)
        parts << QStringLiteral("cererea %1").arg(entry.request);
    parts << entry.program << entry.user + QLatin1Char('@') + entry.computer;
    return parts.join(QStringLiteral("  "));
}

QString JournalLineText(const JournalEntry &entry, const JournalRow &row)
{
    QString value;
    // The arrow form applies to change kinds, and to any row holding both values. Otherwise a
    // single value is shown, with after preferred: a new-request row with after "X" shows "X", and
    // a row holding only before "A" shows "A".
    if (recordsChanges(entry.code) || (!row.before.isEmpty() && !row.after.isEmpty()))
        value = shown(row.before) + QStringLiteral(" → ") + shown(row.after);
    else
        value = row.after.isEmpty() ? row.before : row.after;
    QString text = row.column.isEmpty() ? value : row.column + QStringLiteral(": ") + value;
    // When the heading names no request, each line names its own; a row with request 0 gets no
    // prefix.
    if (!entry.request && row.request)
        text = QStringLiteral("cererea %1, ").arg(row.request) + text;
    return text;
}

QString JournalEventText(const JournalEntry &entry)
{
    QString text = JournalHeading(entry) + QLatin1Char('\n');
    for (const JournalRow &row : entry.rows) {
        // A row with no column and no values would print an empty indented line, so it is skipped.
        if (row.column.isEmpty() && row.before.isEmpty() && row.after.isEmpty())
            continue;
        text += QStringLiteral("    ") + JournalLineText(entry, row) + QLatin1Char('\n');
    }
    return text;
}

QString JournalCsvField(const QString &value)
{
    // Comparing with the trimmed value catches blanks at either end, which a spreadsheet would
    // otherwise lose.
    const bool quote = value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('"')) ||
                       value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')) ||
                       value != value.trimmed();
    if (!quote)
        return value;
    QString q = value;
    // Inner quotes are doubled: the text say "hi" becomes "say ""hi""" once wrapped.
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString JournalCsv(const QList<JournalRow> &rows)
{
    static const QStringList header{
        QStringLiteral("Data"),          QStringLiteral("Ora"),          QStringLiteral("Eveniment"),
        QStringLiteral("Nr. eveniment"), QStringLiteral("Cererea"),      QStringLiteral("Coloana"),
        QStringLiteral("Valoare veche"), QStringLiteral("Valoare noua"), QStringLiteral("Program"),
        QStringLiteral("Utilizator"),    QStringLiteral("Calculator")};
    const QString end = QStringLiteral("\r\n");
    QString out = header.join(QLatin1Char(';')) + end;
    for (const JournalRow &r : rows) {
        // The fields follow the header's order; a request of 0 becomes an empty field rather than
        // "0".
        const QStringList fields{FormatDate(r.date),
                                 r.time,
                                 JournalKindText(r.code),
                                 QString::number(r.event),
                                 r.request ? QString::number(r.request) : QString(),
                                 r.column,
                                 r.before,
                                 r.after,
                                 r.program,
                                 r.user,
                                 r.computer};
        QStringList quoted;
        for (const QString &f : fields)
            quoted << JournalCsvField(f);
        out += quoted.join(QLatin1Char(';')) + end;
    }
    return out;
}

QString JournalRequestText(const Workspace &ws, qint64 request, const QList<JournalRow> &rows)
{
    QString number, date, applicant;
    bool deleted = false;
    // If the request table's file is missing, the query is skipped entirely and only the journal's
    // rows are used; in that case the request is never marked as deleted.
    if (QFileInfo::exists(ws.requestTablePath())) {
        Query q(ws.database());
        q.open(
            QStringLiteral("SELECT NR, DINDATA, SUBSEMN FROM %1 WHERE IDCERERE = ?").arg(ws.requestTable()),
            {request});
        if (!q.isEmpty()) {
            number = q.text(QStringLiteral("NR"));
            date = q.text(QStringLiteral("DINDATA"));
            applicant = q.text(QStringLiteral("SUBSEMN"));
        } else {
            // The request counts as deleted only when the table exists but lacks it, and the
            // journal has rows.
            deleted = !rows.isEmpty();
        }
    }
    // The fallback also runs when the table's row has an empty NR; any journal value for DINDATA
    // or SUBSEMN then replaces the one the table gave.
    if (number.isEmpty()) {
        // The values the journal saw last, in the order they were written.
        for (const JournalRow &r : rows) {
            if (r.request != request)
                continue;
            // Later rows overwrite earlier ones, so each value ends as the last one the journal
            // wrote for this request.
            const QString value = r.after.isEmpty() ? r.before : r.after;
            if (r.column == QLatin1String("NR"))
                number = value;
            else if (r.column == QLatin1String("DINDATA"))
                date = value;
            else if (r.column == QLatin1String("SUBSEMN"))
                applicant = value;
        }
    }
    // Without a number, the IDCERERE form is used even when a date or an applicant is known.
    if (number.isEmpty())
        return QStringLiteral("Cererea cu IDCERERE %1").arg(request);
    QString text = QStringLiteral("Cererea nr. ") + number;
    if (!date.isEmpty())
        text += QStringLiteral(" din ") + date;
    if (!applicant.isEmpty())
        text += QStringLiteral(", ") + applicant;
    if (deleted)
        text += QStringLiteral(", stearsa");
    return text;
}

void WriteJournalCsv(const QString &file, const QList<JournalRow> &rows)
{
    QString reason;
    // The three bytes are the UTF-8 byte-order mark; a failed save raises Error with the native
    // path and the reason SaveBytes gave.
    if (!SaveBytes(file, QByteArrayLiteral("\xEF\xBB\xBF") + JournalCsv(rows).toUtf8(), &reason))
        throw Error(QStringLiteral("Fisierul %1 nu poate fi scris: %2.").arg(NativePath(file), reason));
}

QString NoJournalEventsText(const JournalFilter &filter)
{
    QStringList choice;
    // At most one period phrase is used, chosen by which ends are valid, and the kind and request
    // phrases follow it.
    if (filter.from.isValid() && filter.to.isValid())
        choice << QStringLiteral("intre %1 si %2").arg(FormatDate(filter.from), FormatDate(filter.to));
    else if (filter.from.isValid())
        choice << QStringLiteral("de la %1").arg(FormatDate(filter.from));
    else if (filter.to.isValid())
        choice << QStringLiteral("pana la %1").arg(FormatDate(filter.to));
    if (filter.kind)
        choice << QStringLiteral("de tipul ") + JournalEventName(*filter.kind);
    if (filter.request)
        choice << QStringLiteral("pentru cererea %1").arg(filter.request);
    if (choice.isEmpty())
        return QStringLiteral("Jurnalul nu are evenimente.");
    // With only request 12 chosen, the result is "Jurnalul nu are evenimente pentru cererea 12."
    return QStringLiteral("Jurnalul nu are evenimente ") + choice.join(QStringLiteral(", ")) +
           QLatin1Char('.');
}

} // namespace kovara
