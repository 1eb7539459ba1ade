#pragma once

// A request's change as the journal of changes keeps it (data/Journal.h):
// the stored text of each column before and after, read from the table
// itself under the writer's lock, so the journal holds what the file holds.

#include "data/Journal.h"

#include <QList>
#include <QString>
#include <utility>

namespace kovara {

class Database;

// Column name -> the stored value as text (dates dd.mm.yyyy, trailing
// blanks removed), in file order.
using RequestTexts = QList<std::pair<QString, QString>>;

// The request `id` of `table` (as named in statements on `db`); empty when
// there is none.
RequestTexts ReadRequestTexts(Database &db, const QString &table, qint64 id);

// The journal's lines of request `id` going from `before` to `after`: for a
// new request (before empty) every value it got, for a deleted one (after
// empty) every value it had, for a change each column that differs.
QList<JournalLine> RequestJournalLines(qint64 id, const RequestTexts &before, const RequestTexts &after);

// Takes the writer's lock of `table` for the running transaction, so that
// what is read next is what the change will overwrite.
void LockForChange(Database &db, const QString &table);

} // namespace kovara
