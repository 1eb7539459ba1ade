#pragma once

// The administration's events in the journal of changes (data/Journal.h):
// the constants, the administrator password, the backups and restores.
// Each is recorded after its change is made (the settings and the archives
// are not tables, so the two cannot be one transaction); a journal that
// cannot be written is returned as text for the caller to show, and the
// change stays.

#include "data/Settings.h"

#include <QList>
#include <QString>

namespace kovara {

class Database;
struct JournalLine;

// One line for each constant that changed (its key, old and new value).
QList<JournalLine> ConstantsLines(const MunicipalityConstants &before, const MunicipalityConstants &after);

// Nothing is recorded when no constant changed.
QString RecordConstants(Database &db, const QString &dataDir, const MunicipalityConstants &before,
                        const MunicipalityConstants &after);
// The password itself is never written: only that it was changed or removed.
QString RecordPassword(Database &db, const QString &dataDir, bool removed);
QString RecordBackup(Database &db, const QString &dataDir, const QString &archive, int files);
// The lines of a restore's event: the archive ("FISIER") and its number of
// files ("FISIERE").
QList<JournalLine> RestoreLines(const QString &archive, int files);
// Into the journal the restore brought back (any earlier hold on the
// journal's file is dropped first).
QString RecordRestore(Database &db, const QString &dataDir, const QString &archive, int files);

} // namespace kovara
