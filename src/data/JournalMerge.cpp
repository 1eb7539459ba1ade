#include "data/JournalMerge.h"

#include "base/Error.h"
#include "base/NativePath.h"
#include "base/Platform.h"
#include "engines/dbf/Dbf.h"
#include "engines/dbf/SqlEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace kovara {
namespace {

// The fields of the journal's columns in `table`, in the order of
// JournalColumns() (a column the table lacks: none).
QList<std::optional<dbf::Field>> journalFields(const dbf::Table &table)
{
    QList<std::optional<dbf::Field>> fields;
    for (const dbf::FieldDef &c : JournalColumns()) {
        const int at = table.fieldIndex(c.name);
        fields << (at < 0 ? std::nullopt : std::optional<dbf::Field>(table.fields().at(at)));
    }
    return fields;
}

const qsizetype kNumberColumn = 6; // NREVEN, in JournalColumns()

// What tells a row from another: every column's value but the number.
QByteArray rowKey(const QList<std::optional<dbf::Field>> &fields, const QByteArray &record)
{
    QByteArray key;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i == kNumberColumn)
            continue;
        if (fields[i])
            key += dbf::decodeField(*fields[i], dbf::fieldBytes(*fields[i], record))
                       .toString()
                       .trimmed()
                       .toUtf8();
        key += '\x1f';
    }
    return key;
}

struct Event
{
    QList<QByteArray> records;
    bool lacking = false;
};

// The events of a journal, in the order of their first rows.
QList<Event> eventsOf(const dbf::Table &table, const QSet<QByteArray> &known)
{
    const auto fields = journalFields(table);
    QList<Event> events;
    QHash<qint64, qsizetype> byNumber;
    for (qint64 r = 0; r < table.recordCount(); ++r) {
        const QByteArray record = table.readRecord(r);
        if (table.isDeleted(record))
            continue;
        const qint64 number =
            fields[kNumberColumn]
                ? dbf::decodeField(*fields[kNumberColumn], dbf::fieldBytes(*fields[kNumberColumn], record))
                      .toLongLong()
                : 0;
        auto at = byNumber.find(number);
        if (number <= 0 || at == byNumber.end()) {
            events.append(Event{});
            at = byNumber.insert(number, events.size() - 1);
        }
        Event &e = events[*at];
        e.records << record;
        e.lacking = e.lacking || !known.contains(rowKey(fields, record));
    }
    return events;
}

// Appends the events of `restored` that `target` lacks, each numbered anew.
void addLackingEvents(const QString &target, const QString &restored)
{
    auto from = dbf::Table::open(restored);
    QSet<QByteArray> known;
    {
        auto now = dbf::Table::open(target);
        const auto fields = journalFields(*now);
        for (qint64 r = 0; r < now->recordCount(); ++r) {
            const QByteArray record = now->readRecord(r);
            if (!now->isDeleted(record))
                known.insert(rowKey(fields, record));
        }
    }
    const QList<Event> events = eventsOf(*from, known);
    auto into = dbf::Table::open(target, dbf::Mode::ReadWrite);
    const auto source = journalFields(*from);
    const auto dest = journalFields(*into);
    for (const Event &e : events) {
        if (!e.lacking)
            continue;
        // The event's number is the record number of its first row.
        const qint64 number = into->recordCount() + 1;
        for (const QByteArray &old : e.records) {
            QByteArray record = into->blankRecord();
            for (qsizetype i = 0; i < dest.size(); ++i)
                if (dest[i] && source[i] && i != kNumberColumn)
                    dbf::encodeField(*dest[i], dbf::decodeField(*source[i], dbf::fieldBytes(*source[i], old)),
                                     record);
            dbf::encodeField(*dest[kNumberColumn], number, record);
            into->appendRecord(record);
        }
    }
}

} // namespace

qint64 WriteRestoredJournal(const QString &current, const QString &restored, const QString &intoFolder,
                            const QList<JournalLine> &restoreLines, const QDateTime &when)
{
    const QString target = QDir(intoFolder).filePath(QStringLiteral("Jurnal.dbf"));
    if (!current.isEmpty() && QFileInfo(current).isFile()) {
        // A change of the journal a process left unfinished is taken back
        // first (under its reader's lock), so what is copied is whole.
        const auto hold = dbf::ReadLock::take(current);
        if (!QFile::copy(current, target))
            throw Error(QStringLiteral("Jurnalul %1 nu poate fi copiat in %2.")
                            .arg(NativePath(current), NativePath(intoFolder)));
    }
    const bool fromArchive = !restored.isEmpty() && QFileInfo(restored).isFile();
    if (fromArchive && !QFileInfo::exists(target))
        dbf::Table::create(target, JournalColumns());
    if (fromArchive)
        addLackingEvents(target, restored);
    Database db;
    Transaction tx(db);
    const qint64 number = WriteJournal(db, intoFolder, JournalEvent::Restore, restoreLines, when);
    tx.commit();
    db.detachAll();
    QFile file(target);
    if (!file.open(QIODevice::ReadWrite) || !platform::syncFile(file))
        throw Error(QStringLiteral("Jurnalul %1 nu poate fi scris.").arg(NativePath(target)));
    return number;
}

} // namespace kovara
