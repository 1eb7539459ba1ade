/*
 * Writes and describes the change journal, a DBF table in the data folder that is reached through
 * the SQL engine. kEvents pairs each JournalEvent with the code stored in EVENIMENT and the name
 * shown to people. WriteJournal inserts one row per JournalLine; all rows share the date, time,
 * program, user, computer and event code, and all carry the record number of the first row as
 * NREVEN. RecordEvent wraps that in the writer lock and a transaction and turns a failure into
 * text, which RecordProduced turns back into an Error once a file has been written. The program
 * name is process-wide state that the caller sets.
 */
#include "data/Journal.h"

#include "base/Platform.h"

#include "base/Error.h"
#include "base/FileNames.h"
#include "base/WriterLock.h"
#include "engines/dbf/SqlEngine.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace kovara {
namespace {

struct EventText
{
    JournalEvent event;
    const char *code;
    const char *name;
};

// The table's order is also the order JournalEvents returns. Every code fits the EVENIMENT column
// of 12 characters.
constexpr EventText kEvents[] = {
    {JournalEvent::NewRequest, "ADAUGARE", "Cerere noua"},
    {JournalEvent::Change, "MODIFICARE", "Modificare cerere"},
    {JournalEvent::Deletion, "STERGERE", "Stergere cerere"},
    {JournalEvent::Numbering, "NUMEROTARE", "Numerotare dispozitii"},
    {JournalEvent::Restore, "RESTAURARE", "Restaurare date"},
    {JournalEvent::Password, "PAROLA", "Schimbare parola"},
    {JournalEvent::Constants, "CONSTANTE", "Modificare constante"},
    {JournalEvent::MinistryReport, "RAPORT", "Raport lunar minister"},
    {JournalEvent::Statistics, "STATISTICA", "Statistica semestriala"},
    {JournalEvent::Backup, "SALVARE", "Salvare date"},
};

const EventText &textOf(JournalEvent event)
{
    for (const EventText &t : kEvents)
        if (t.event == event)
            return t;
    // An event missing from the table falls back to the first entry.
    return kEvents[0];
}

// Stays "kovara" until SetJournalProgram is called; it is read each time a row is written.
QString g_program = QStringLiteral("kovara");

// Cuts text to its column width so an insert always fits; a host name of 25 characters, for
// example, keeps its first 20.
QString cut(const QString &value, int width)
{
    return value.size() > width ? value.left(width) : value;
}

} // namespace

const QList<JournalEvent> &JournalEvents()
{
    // Built once, in kEvents order.
    static const QList<JournalEvent> events = [] {
        QList<JournalEvent> all;
        for (const EventText &t : kEvents)
            all << t.event;
        return all;
    }();
    return events;
}

QString JournalEventCode(JournalEvent event)
{
    return QString::fromLatin1(textOf(event).code);
}

QString JournalEventName(JournalEvent event)
{
    return QString::fromLatin1(textOf(event).name);
}

std::optional<JournalEvent> JournalEventFromText(const QString &text)
{
    const QString t = text.trimmed();
    // Takes either the code or the shown name, trimmed and in any case: "numerotare" and
    // "Numerotare dispozitii" both give Numbering. Anything else gives nullopt.
    for (const EventText &e : kEvents)
        if (t.compare(QLatin1String(e.code), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0)
            return e.event;
    return std::nullopt;
}

QString JournalPath(const QString &dataDir)
{
    return findFileNoCase(QDir(dataDir).filePath(QStringLiteral("Jurnal.dbf")));
}

QList<dbf::FieldDef> JournalColumns()
{
    // The widths here are the ones WriteJournal cuts to: PROGRAM 10, UTILIZATOR 20, CALCULATOR 20,
    // and VECHI and NOU kJournalValueWidth.
    return parseColumnList(
        QStringLiteral("DATA DATE, ORA CHAR(8), PROGRAM CHAR(10), UTILIZATOR CHAR(20), "
                       "CALCULATOR CHAR(20), EVENIMENT CHAR(12), NREVEN DECIMAL(10,0), "
                       "IDCERERE DECIMAL(10,0), COLOANA CHAR(10), VECHI CHAR(%1), NOU CHAR(%1)")
            .arg(kJournalValueWidth));
}

const QStringList &JournalIndexedColumns()
{
    static const QStringList columns{QStringLiteral("NREVEN"), QStringLiteral("IDCERERE"),
                                     QStringLiteral("DATA")};
    return columns;
}

QString JournalTableIn(Database &db, const QString &dataDir)
{
    const QString path = JournalPath(dataDir);
    // The table is created on first use; its indexed columns are declared on every call.
    if (!QFileInfo::exists(path))
        db.createTable(path, JournalColumns());
    db.setIndexedColumns(path, JournalIndexedColumns());
    return db.table(path);
}

void SetJournalProgram(const QString &program)
{
    g_program = program;
}

QString JournalProgram()
{
    return g_program;
}

QString JournalUser()
{
    // The account as the system knows it: an environment changed by hand
    // (USER, HOME) names no one else in the office's record.
    const QString account = platform::accountName().trimmed();
    return account.isEmpty() ? platform::userIdentity() : account;
}

QString JournalComputer()
{
    const QString host = QSysInfo::machineHostName().trimmed();
    return host.isEmpty() ? QStringLiteral("?") : host;
}

qint64 WriteJournal(Database &db, const QString &dataDir, JournalEvent event, const QList<JournalLine> &lines,
                    const QDateTime &when)
{
    const QString table = JournalTableIn(db, dataDir);
    const QString insert =
        QStringLiteral("INSERT INTO %1 (DATA, ORA, PROGRAM, UTILIZATOR, CALCULATOR, EVENIMENT, NREVEN, "
                       "IDCERERE, COLOANA, VECHI, NOU) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(table);
    // An event without lines still gets one row, with empty request, column and values, so every
    // event leaves a record.
    const QList<JournalLine> rows = lines.isEmpty() ? QList<JournalLine>{JournalLine{}} : lines;
    // Computed once, so all rows of one event carry the same time and identity.
    const QVariantList common{when.date(),
                              when.time().toString(QStringLiteral("HH:mm:ss")),
                              cut(JournalProgram(), 10),
                              cut(JournalUser(), 20),
                              cut(JournalComputer(), 20),
                              JournalEventCode(event)};
    qint64 number = 0;
    for (const JournalLine &line : rows) {
        QVariantList values = common;
        // The first row is inserted with NREVEN null while number is still 0. A request of 0 is
        // stored as null.
        values << (number ? QVariant(number) : QVariant())
               << (line.request ? QVariant(line.request) : QVariant()) << line.column
               << cut(line.before, kJournalValueWidth) << cut(line.after, kJournalValueWidth);
        db.exec(insert, values);
        if (number)
            continue;
        // The event's number is its first row's record number, given under
        // the writer's lock: no two events share it.
        number = db.lastInsertRowid();
        // For example, if an event with three lines gets rowid 57 for its first row, this sets its
        // NREVEN to 57, the next two rows are inserted with 57, and 57 is returned.
        db.exec(QStringLiteral("UPDATE %1 SET NREVEN = ? WHERE rowid = ?").arg(table), {number, number});
    }
    return number;
}

QString RecordEvent(Database &db, const QString &dataDir, JournalEvent event, const QList<JournalLine> &lines)
{
    try {
        // A change to the data folder: under its writer lock.
        const WriterLock lock = WriterLock::take(dataDir, QStringLiteral("scrierea jurnalului"));
        Transaction tx(db);
        WriteJournal(db, dataDir, event, lines);
        tx.commit();
        return {};
    } catch (const Error &e) {
        return QStringLiteral("Evenimentul nu a putut fi trecut in jurnal (%1): %2")
            .arg(QFileInfo(JournalPath(dataDir)).fileName(), e.message());
    }
}

JournalLine MonthLine(int month, int year)
{
    // The month is padded to two digits and the year to four, so month 3 becomes "03". The request
    // is 0, which is stored as null.
    return {0,
            QStringLiteral("LUNA"),
            {},
            QStringLiteral("%1.%2").arg(month, 2, 10, QLatin1Char('0')).arg(year, 4, 10, QLatin1Char('0'))};
}

JournalLine SemesterLine(int semester, int year)
{
    // Unlike the month, the semester is not padded; only the year is padded to four digits.
    return {0,
            QStringLiteral("SEMESTRU"),
            {},
            QStringLiteral("%1.%2").arg(semester).arg(year, 4, 10, QLatin1Char('0'))};
}

void RecordProduced(Database &db, const QString &dataDir, JournalEvent event, const JournalLine &line,
                    const QString &file)
{
    // Called after the file exists, so a journal failure is raised with the file's name, and the
    // file itself stays written.
    const QString problem = RecordEvent(db, dataDir, event, {line});
    if (!problem.isEmpty())
        throw Error(
            QStringLiteral("Fisierul %1 a fost scris. %2").arg(QDir::toNativeSeparators(file), problem));
}

} // namespace kovara
