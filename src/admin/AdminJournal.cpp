/*
 * Turns the administration's changes into journal lines and records each as one event through
 * RecordEvent. A change of constants becomes one line per changed field, holding the old and new
 * text. Password, backup and restore events carry only fixed keys and new values. Every Record
 * function returns RecordEvent's text unchanged, except that RecordConstants returns an empty
 * string and writes nothing when no field differs.
 */
#include "admin/AdminJournal.h"

#include "data/Journal.h"
#include "engines/dbf/SqlEngine.h"

#include <QDir>

namespace kovara {

QList<JournalLine> ConstantsLines(const MunicipalityConstants &before, const MunicipalityConstants &after)
{
    // Pointers to members let one loop compare every text constant, and each line's key is the
    // field's name.
    const struct
    {
        const char *key;
        QString MunicipalityConstants::*value;
    } keys[] = {{"PRIMARIA", &MunicipalityConstants::PRIMARIA},
                {"LOCALIT", &MunicipalityConstants::LOCALIT},
                {"JUDET", &MunicipalityConstants::JUDET},
                {"PRIMAR", &MunicipalityConstants::PRIMAR},
                {"SECRETAR", &MunicipalityConstants::SECRETAR},
                {"DIRECTOR", &MunicipalityConstants::DIRECTOR},
                {"INTOCMIT", &MunicipalityConstants::INTOCMIT},
                {"AVIZAT", &MunicipalityConstants::AVIZAT},
                {"CF", &MunicipalityConstants::CF}};
    QList<JournalLine> lines;
    for (const auto &k : keys)
        if (before.*k.value != after.*k.value)
            lines.append({0, QString::fromLatin1(k.key), before.*k.value, after.*k.value});
    // The directorate fields come from DirectorateKeys, so their lines follow those of the nine
    // fields above.
    for (const ConstantKey &k : DirectorateKeys())
        if (before.*k.value != after.*k.value)
            lines.append({0, QString::fromLatin1(k.key), before.*k.value, after.*k.value});
    // The day terms are ints, so they have their own table and are written as decimal text:
    // ZILEDISP going from 30 to 45 gives the line ZILEDISP, "30", "45".
    const struct
    {
        const char *key;
        int MunicipalityConstants::*value;
    } terms[] = {{"ZILEDISP", &MunicipalityConstants::ZILEDISP},
                 {"ZILESALV", &MunicipalityConstants::ZILESALV}};
    for (const auto &t : terms)
        if (before.*t.value != after.*t.value)
            lines.append({0, QString::fromLatin1(t.key), QString::number(before.*t.value),
                          QString::number(after.*t.value)});
    return lines;
}

QString RecordConstants(Database &db, const QString &dataDir, const MunicipalityConstants &before,
                        const MunicipalityConstants &after)
{
    const QList<JournalLine> lines = ConstantsLines(before, after);
    return lines.isEmpty() ? QString() : RecordEvent(db, dataDir, JournalEvent::Constants, lines);
}

QString RecordPassword(Database &db, const QString &dataDir, bool removed)
{
    // The old value stays empty, and the new one only says whether the password was removed or
    // changed.
    return RecordEvent(db, dataDir, JournalEvent::Password,
                       {{0,
                         QStringLiteral("PAROLA"),
                         {},
                         removed ? QStringLiteral("dezactivata") : QStringLiteral("schimbata")}});
}

QString RecordBackup(Database &db, const QString &dataDir, const QString &archive, int files)
{
    return RecordEvent(db, dataDir, JournalEvent::Backup,
                       {{0, QStringLiteral("FISIER"), {}, QDir::toNativeSeparators(archive)},
                        {0, QStringLiteral("FISIERE"), {}, QString::number(files)}});
}

QList<JournalLine> RestoreLines(const QString &archive, int files)
{
    return {{0, QStringLiteral("FISIER"), {}, QDir::toNativeSeparators(archive)},
            {0, QStringLiteral("FISIERE"), {}, QString::number(files)}};
}

QString RecordRestore(Database &db, const QString &dataDir, const QString &archive, int files)
{
    // The hold on the journal file is released before the event is written into the file the
    // restore put in place.
    db.detach(JournalPath(dataDir));
    return RecordEvent(db, dataDir, JournalEvent::Restore, RestoreLines(archive, files));
}

} // namespace kovara
