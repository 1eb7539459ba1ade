/*
 * Turns a request's row into column/text pairs, and turns two such snapshots into journal lines;
 * callers take the table lock first, then read before and after the change.
 */
#include "requests/RequestJournal.h"

#include "engines/dbf/Query.h"
#include "engines/dbf/SqlEngine.h"

namespace kovara {

RequestTexts ReadRequestTexts(Database &db, const QString &table, qint64 id)
{
    Query q(db);
    q.open(QStringLiteral("SELECT * FROM %1 WHERE IDCERERE = ?").arg(table), {id});
    RequestTexts texts;
    // A missing row gives empty texts, which RequestJournalLines reads as a new or a deleted
    // request.
    if (q.isEmpty())
        return texts;
    for (const QString &column : q.columnNames())
        texts.append({column, q.text(column)});
    return texts;
}

QList<JournalLine> RequestJournalLines(qint64 id, const RequestTexts &before, const RequestTexts &after)
{
    QList<JournalLine> lines;
    const auto valueIn = [](const RequestTexts &texts, const QString &column) {
        for (const auto &[name, value] : texts)
            if (name == column)
                return value;
        return QString();
    };
    // After is empty only on deletion, so before's columns are walked then; a missing side reads
    // as "", so an empty value on a new request gives no line.
    const RequestTexts &columns = after.isEmpty() ? before : after;
    for (const auto &[column, value] : columns) {
        const QString old = before.isEmpty() ? QString() : valueIn(before, column);
        const QString now = after.isEmpty() ? QString() : valueIn(after, column);
        if (old != now)
            lines.append({id, column, old, now});
    }
    return lines;
}

void LockForChange(Database &db, const QString &table)
{
    // A statement that changes the table takes its writer's lock for the
    // whole transaction, even when no row matches.
    db.exec(QStringLiteral("DELETE FROM %1 WHERE 0").arg(table));
}

} // namespace kovara
