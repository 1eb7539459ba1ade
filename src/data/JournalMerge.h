#pragma once

// The journal a restore leaves behind. The journal is the office's record of
// what happened, a restore included: restoring an older backup never takes
// back an event. The journal after a restore holds every row of the journal
// before it, unchanged; then the events of the archive's journal that it
// lacks (a row is the same when all its columns but NREVEN are), each with a new
// number (NREVEN, the record number of its first row, as every event); then
// the restore's own event.

#include "data/Journal.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace kovara {

// Writes that journal as Jurnal.dbf in `intoFolder` (where it must not yet
// be), from `current`, the folder's journal now, and `restored`, the
// archive's; either may be absent (an empty path, or no such file). Returns
// the number of the restore's event.
qint64 WriteRestoredJournal(const QString &current, const QString &restored, const QString &intoFolder,
                            const QList<JournalLine> &restoreLines,
                            const QDateTime &when = QDateTime::currentDateTime());

} // namespace kovara
