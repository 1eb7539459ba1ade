/*
 * Runs SQL over dBase files through one in-memory SQLite connection, where each attached file is a
 * virtual table of the dbf module. Attachments are kept by absolute path in m_byPath, so a file
 * has one table name and a name belongs to one file. Changes to a file's shape (addColumn,
 * packTable, setIndexedColumns) drop its table, do the work, then attach it again from the saved
 * Attached record. Prepared statements come from acquire and go back through release into a small
 * cache keyed by SQL text. That cache is emptied before any table is dropped or the authorizer
 * changes.
 */
#include "engines/dbf/SqlEngine.h"
#include "base/FileNames.h"

#include "base/Error.h"
#include "engines/dbf/Dbf.h"
#include "engines/dbf/DbfVtab.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace kovara {
namespace {

// The most statements release keeps; any beyond this are finalized instead.
constexpr int kCacheLimit = 64;

// Identifier quoting with inner quotes doubled: a"b becomes "a""b".
QString quoted(const QString &name)
{
    QString n = name;
    n.replace(u'"', QLatin1String("\"\""));
    return u'"' + n + u'"';
}

// SQL literal with inner quotes doubled: O'Neil becomes 'O''Neil'.
QString sqlString(const QString &text)
{
    QString t = text;
    t.replace(u'\'', QLatin1String("''"));
    return u'\'' + t + u'\'';
}

// Key used by m_byPath and m_indexed, so two spellings of the same file share one entry.
QString keyOf(const QString &path)
{
    return QFileInfo(findFileNoCase(path)).absoluteFilePath();
}

int readOnlyAuthorizer(void *, int action, const char *, const char *, const char *, const char *)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

} // namespace

Database::Database()
{
    // No memory statistics: they cost a lock on every allocation.
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    Q_UNUSED(configured);
    if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        throw Error(QStringLiteral("Motorul SQL nu poate fi pornit."));
    // Must come before any attach, since attach creates its tables USING dbf.
    sqlvtab::registerDbfModule(m_db);
    // One thread uses a connection; sorting stays in memory up to 32 MB.
    sqlite3_exec(m_db, "PRAGMA temp_store=MEMORY; PRAGMA cache_size=-32768", nullptr, nullptr, nullptr);
}

Database::~Database()
{
    // Cached statements are finalized first, so the connection has none left open when it closes.
    clearCache();
    sqlite3_close_v2(m_db);
}

Database &Database::shared()
{
    // Created on first use and destroyed at program exit.
    static Database db;
    return db;
}

sqlite3_stmt *Database::acquire(const QString &sql)
{
    // A cached statement is taken out, not shared, so two users of the same SQL at once get two
    // statements; the second is prepared afresh.
    if (sqlite3_stmt *cached = m_cache.take(sql))
        return cached;
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           &tail) != SQLITE_OK)
        throw Error(
            QStringLiteral("Instructiune SQL gresita: %1").arg(QString::fromUtf8(sqlite3_errmsg(m_db))));
    if (!stmt)
        throw Error(QStringLiteral("Textul nu contine nici o instructiune SQL."));
    // Anything after the first statement, other than blanks and comments, is refused.
    sqlite3_stmt *next = nullptr;
    const char *end = text.constData() + text.size();
    // tail points just past the first statement; preparing the rest gives a null statement when
    // only blanks or comments remain.
    const int rc =
        tail && tail < end ? sqlite3_prepare_v2(m_db, tail, int(end - tail), &next, nullptr) : SQLITE_OK;
    if (rc != SQLITE_OK || next) {
        sqlite3_finalize(next);
        sqlite3_finalize(stmt);
        throw Error(QStringLiteral("Este permisa o singura instructiune SQL."));
    }
    return stmt;
}

void Database::release(const QString &sql, sqlite3_stmt *stmt)
{
    if (!stmt)
        return;
    // Reset and cleared so the next user starts before the first row with every parameter NULL.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // The same SQL may already be cached when two copies were in use at once; the extra copy is
    // finalized.
    if (m_cache.size() >= kCacheLimit || m_cache.contains(sql)) {
        sqlite3_finalize(stmt);
        return;
    }
    m_cache.insert(sql, stmt);
}

void Database::clearCache()
{
    for (sqlite3_stmt *s : std::as_const(m_cache))
        sqlite3_finalize(s);
    m_cache.clear();
}

void Database::setReadOnlyGuard(bool on)
{
    // The authorizer runs at prepare time, so statements prepared under the old setting must not
    // be reused.
    clearCache();
    sqlite3_set_authorizer(m_db, on ? readOnlyAuthorizer : nullptr, nullptr);
}

void Database::attach(const QString &name, const QString &path, bool readOnly)
{
    const QString file = findFileNoCase(path);
    const QString key = QFileInfo(file).absoluteFilePath();
    // Example: with X.DBF attached as A, attaching it again as a returns at once, attaching it as
    // B throws, and attaching Y.DBF as A throws.
    for (const Attached &a : std::as_const(m_byPath))
        if (a.name.compare(name, Qt::CaseInsensitive) == 0 && a.path != key)
            throw Error(QStringLiteral("Numele de tabela %1 este deja folosit.").arg(name));
    if (auto it = m_byPath.constFind(key); it != m_byPath.cend()) {
        if (it->name.compare(name, Qt::CaseInsensitive) != 0)
            throw Error(QStringLiteral("Fisierul %1 este deja folosit ca tabela %2.")
                            .arg(QDir::toNativeSeparators(key), it->name));
        return;
    }
    QString options = readOnly ? QStringLiteral(", 'readonly'") : QString();
    if (const auto indexed = m_indexed.constFind(key); indexed != m_indexed.cend() && !indexed->isEmpty())
        options += QStringLiteral(", ") + sqlString(QStringLiteral("index=") + indexed->join(u','));
    const QString sql = QStringLiteral("CREATE VIRTUAL TABLE temp.%1 USING dbf(%2%3)")
                            .arg(quoted(name), sqlString(key), options);
    char *err = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString message = QString::fromUtf8(err ? err : sqlite3_errmsg(m_db));
        sqlite3_free(err);
        throw Error(message);
    }
    // Recorded only once the table exists, so a failed create leaves no entry.
    m_byPath.insert(key, {name, key, readOnly});
}

void Database::setIndexedColumns(const QString &path, const QStringList &columns)
{
    const QString key = keyOf(path);
    if (m_indexed.value(key) == columns)
        return;
    // Kept even for a file not attached yet; attach reads it then.
    m_indexed.insert(key, columns);
    const auto it = m_byPath.constFind(key);
    if (it == m_byPath.cend())
        return;
    // Attached again with them. A table that cannot be let go of now (the
    // read-only guard is on) keeps its indexes until its next attachment.
    clearCache();
    const QString sql = QStringLiteral("DROP TABLE temp.%1").arg(quoted(it->name));
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return;
    // The entry is taken out first, or attach would find the path attached and return without
    // creating the table.
    reattach(m_byPath.take(key));
}

QString Database::table(const QString &path)
{
    const QString key = keyOf(path);
    auto it = m_byPath.constFind(key);
    if (it != m_byPath.cend())
        return quoted(it->name);
    // Example: plata-ian.dbf gives PLATA_IAN; if another file holds that name, PLATA_IAN_2, then
    // _3, and so on. Non-ASCII letters also become underscores.
    QString base = QFileInfo(key).completeBaseName().toUpper();
    for (QChar &c : base)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_')
            c = u'_';
    if (base.isEmpty())
        base = QStringLiteral("T");
    QString name = base;
    for (int n = 2; !pathOf(name).isEmpty(); ++n)
        name = base + u'_' + QString::number(n);
    attach(name, key);
    return quoted(name);
}

QString Database::pathOf(const QString &name) const
{
    for (const Attached &a : m_byPath)
        if (a.name.compare(name, Qt::CaseInsensitive) == 0)
            return a.path;
    return {};
}

Database::Attached Database::takeAttached(const QString &path)
{
    const QString key = keyOf(path);
    auto it = m_byPath.find(key);
    // An empty Attached means nothing was attached; reattach then does nothing.
    if (it == m_byPath.end())
        return {};
    Attached a = *it;
    clearCache();
    const QString sql = QStringLiteral("DROP TABLE temp.%1").arg(quoted(a.name));
    // The drop result is ignored; the entry is erased either way.
    sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    m_byPath.erase(it);
    return a;
}

void Database::reattach(const Attached &a)
{
    // A file that no longer exists is not attached again.
    if (!a.name.isEmpty() && QFileInfo::exists(a.path))
        attach(a.name, a.path, a.readOnly);
}

void Database::detach(const QString &path)
{
    takeAttached(path);
}

void Database::detachAll()
{
    const auto all = m_byPath.keys();
    for (const QString &p : all)
        takeAttached(p);
}

int Database::exec(const QString &sql, const QVariantList &values)
{
    Statement st(*this, sql);
    st.bind(values);
    // Rows are stepped through and discarded. sqlite3_changes counts the last completed INSERT,
    // UPDATE or DELETE, so other statements return that earlier count.
    while (st.step()) {
    }
    return sqlite3_changes(m_db);
}

int Database::exec(const QString &sql, const QVariantMap &values)
{
    Statement st(*this, sql);
    st.bind(values);
    while (st.step()) {
    }
    return sqlite3_changes(m_db);
}

void Database::createTable(const QString &path, const QList<dbf::FieldDef> &fields)
{
    dbf::Table::create(path, fields);
}

void Database::createTable(const QString &path, const QString &columns)
{
    createTable(path, parseColumnList(columns));
}

void Database::dropTable(const QString &path)
{
    // Detached first so no table still refers to the file; a missing file is no error.
    takeAttached(path);
    const QString file = findFileNoCase(path);
    if (QFileInfo::exists(file) && !QFile::remove(file))
        throw Error(QStringLiteral("Fisierul %1 nu poate fi sters.").arg(QDir::toNativeSeparators(file)));
}

void Database::addColumn(const QString &path, const dbf::FieldDef &field, const QVariant &fill)
{
    // Our own view of the file is closed first; the file's lock refuses the
    // change while anyone else has the table open for writing.
    const Attached a = takeAttached(path);
    const QString file = findFileNoCase(path);
    try {
        dbf::addColumn(file, field, fill);
    } catch (...) {
        // The table comes back with its old columns before the error is passed on, so callers keep
        // using it.
        reattach(a);
        throw;
    }
    reattach(a);
}

void Database::addColumn(const QString &path, const QString &column, const QVariant &fill)
{
    const QList<dbf::FieldDef> fields = parseColumnList(column);
    if (fields.size() != 1)
        throw Error(QStringLiteral("Se poate adauga o singura coloana odata."));
    addColumn(path, fields.first(), fill);
}

void Database::packTable(const QString &path)
{
    // Our own view of the file is closed first; the file's lock refuses the
    // change while anyone else has the table open for writing.
    const Attached a = takeAttached(path);
    const QString file = findFileNoCase(path);
    try {
        dbf::pack(file);
    } catch (...) {
        reattach(a);
        throw;
    }
    reattach(a);
}

void Database::appendRow(const QString &path, const QVariantMap &values)
{
    const QString name = table(path);
    // A zero-row query gives the table's column names. Keys match them without regard to case and
    // are written in the table's own spelling.
    Statement probe(*this, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(name));
    QStringList columns, marks;
    QVariantList bound;
    // A QVariantMap iterates in key order, so columns, marks and bound values stay in step.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        QString found;
        for (int i = 0; i < probe.columnCount() && found.isEmpty(); ++i)
            if (probe.columnName(i).compare(it.key(), Qt::CaseInsensitive) == 0)
                found = probe.columnName(i);
        if (found.isEmpty())
            throw Error(QStringLiteral("Coloana %1 nu exista in tabela %2.")
                            .arg(it.key(), QFileInfo(path).fileName()));
        columns << quoted(found);
        marks << QStringLiteral("?");
        bound << it.value();
    }
    if (columns.isEmpty()) {
        // An empty map still adds one row, blank in every column.
        exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(name));
        return;
    }
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(name, columns.join(u','), marks.join(u',')),
         bound);
}

qint64 Database::lastInsertRowid() const
{
    return sqlite3_last_insert_rowid(m_db);
}

Transaction::Transaction(Database &db)
    : m_db(db)
{
    m_db.exec(QStringLiteral("BEGIN"));
}

Transaction::~Transaction()
{
    // Only ROLLBACK belongs here; errors are ignored because a destructor must not throw.
    if (!m_open)
        return;
    // Every table the statements changed is put back from its journal.
    sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    m_db.exec(QStringLiteral("COMMIT"));
    // Cleared only after COMMIT succeeds; if it throws, the destructor still rolls back.
    m_open = false;
}

void PackTable(const QString &path)
{
    // Packs through the shared engine, so that engine's own table for the file is detached and
    // attached again.
    Database::shared().packTable(path);
}

} // namespace kovara
