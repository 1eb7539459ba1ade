/*
 * Turns a JournalFilter into one parameterized SELECT over the journal table and opens it into a
 * Query. JournalSelect only builds text and values. OpenJournal closes the query first and returns
 * false when the journal file is absent; otherwise it names the table through JournalTableIn.
 */
#include "journal/JournalRead.h"

#include "engines/dbf/Query.h"
#include "engines/dbf/SqlEngine.h"

#include <QFileInfo>
#include <QStringList>

namespace kovara {

JournalStatement JournalSelect(const QString &table, const JournalFilter &filter)
{
    // Each condition is appended together with its value, so the ? marks stay in step with
    // s.values. A request of 0, invalid dates or no kind add nothing.
    QStringList where;
    JournalStatement s;
    if (filter.request) {
        where << QStringLiteral("IDCERERE = ?");
        s.values << filter.request;
    }
    if (filter.from.isValid()) {
        where << QStringLiteral("DATA >= ?");
        s.values << filter.from;
    }
    if (filter.to.isValid()) {
        where << QStringLiteral("DATA <= ?");
        s.values << filter.to;
    }
    if (filter.kind) {
        where << QStringLiteral("EVENIMENT = ?");
        s.values << JournalEventCode(*filter.kind);
    }
    s.sql = QStringLiteral("SELECT * FROM ") + table;
    if (!where.isEmpty())
        s.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    s.sql += QStringLiteral(" ORDER BY NREVEN, rowid");
    return s;
}

bool OpenJournal(Query &rows, Database &db, const QString &dataDir, const JournalFilter &filter)
{
    // Closed before the existence check, so a missing journal leaves `rows` closed rather than on
    // an earlier result.
    rows.close();
    if (!QFileInfo::exists(JournalPath(dataDir)))
        return false;
    const JournalStatement s = JournalSelect(JournalTableIn(db, dataDir), filter);
    rows.open(s.sql, s.values);
    return true;
}

} // namespace kovara
