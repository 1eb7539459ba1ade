/*
 * Exposes a dBase file to SQLite as a virtual table module named "dbf". xConnect reads the path
 * and options, opens the file and declares one SQL column per field. It also notes which columns
 * the index= option makes keyable. xBestIndex turns a query's constraints into an idxNum plan: a
 * full scan, a rowid lookup, a key range on one column, or a full scan in one column's order.
 * dbfFilter in the cursor code decodes that plan. registerDbfModule joins these to the cursor and
 * write callbacks, gives all tables of a connection one shared CommitGroup, and installs the
 * WIN1250 collation that text columns declare.
 */
#include "engines/dbf/DbfVtab.h"

#include "base/Error.h"
#include "engines/dbf/DbfVtabTable.h"

#include <QDate>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace kovara::sqlvtab {
namespace {

using sqlcodec::Kind;

// Trims the argument and strips one pair of matching single or double quotes, undoubling the quote
// inside; for example 'it''s' gives it's. An argument that is not quoted on both ends with the
// same character is only trimmed.
QString unquote(const char *arg)
{
    QString s = QString::fromUtf8(arg).trimmed();
    if (s.size() >= 2 && (s.front() == u'\'' || s.front() == u'"') && s.back() == s.front()) {
        const QChar q = s.front();
        s = s.mid(1, s.size() - 2);
        s.replace(QString(2, q), QString(q));
    }
    return s;
}

// Must agree with kindOf case by case: a field with decimals is REAL and any other numeric type is
// INTEGER.
const char *declaredType(const dbf::Field &f)
{
    switch (f.type) {
    case 'C':
        return "TEXT COLLATE WIN1250";
    case 'D':
        return "DATETEXT";
    case 'L':
        return "INTEGER";
    default:
        return f.decimals > 0 ? "REAL" : "INTEGER";
    }
}

Kind kindOf(const dbf::Field &f)
{
    switch (f.type) {
    case 'C':
        return Kind::Text;
    case 'D':
        return Kind::Date;
    case 'L':
        return Kind::Logical;
    default:
        return f.decimals > 0 ? Kind::Real : Kind::Integer;
    }
}

// Serves both CREATE and connect. SQLite passes the module, database and table names in
// argv[0..2], so the file path is argv[3] and options follow. If anything throws, the unique_ptr
// frees the half-built table; SQLite receives it only on success.
int xConnect(sqlite3 *db, void *aux, int argc, const char *const *argv, sqlite3_vtab **out, char **err)
{
    auto tab = std::make_unique<VTable>();
    // The CommitGroup given at registration, shared by every dbf table of this connection.
    tab->group = static_cast<CommitGroup *>(aux);
    try {
        if (argc < 4)
            throw Error(QStringLiteral("Tabela dBase trebuie data prin calea fisierului."));
        tab->path = unquote(argv[3]);
        QStringList indexed;
        for (int i = 4; i < argc; ++i) {
            const QString opt = unquote(argv[i]);
            if (opt.compare(QLatin1String("readonly"), Qt::CaseInsensitive) == 0)
                tab->readOnly = true;
            else if (opt.startsWith(QLatin1String("index="), Qt::CaseInsensitive))
                indexed += opt.mid(6).split(u',', Qt::SkipEmptyParts);
            else
                throw Error(QStringLiteral("Optiune necunoscuta pentru tabela dBase: %1").arg(opt));
        }
        tab->table = openForEngine(tab->path, dbf::Mode::ReadOnly);
        tab->stamp = platform::fileStamp(tab->path);
        tab->reopenReader();
        tab->fields = tab->table->fields();
        tab->recordLength = tab->table->recordLength();
        // SQLite ignores the table name in a declared schema. Each field name is double-quoted
        // with its inner quotes doubled.
        QByteArray schema = "CREATE TABLE x(";
        for (int i = 0; i < tab->fields.size(); ++i) {
            const dbf::Field &f = tab->fields[i];
            const Kind kind = kindOf(f);
            // The position i here is the column number SQLite later passes as iColumn and to
            // dbfColumn.
            tab->columns.push_back({f.name, kind, f.offset, f.length, i});
            QByteArray quotedName = f.name;
            quotedName.replace('"', "\"\"");
            schema += (i ? ", \"" : "\"") + quotedName + "\" " + declaredType(f);
            // Only integer, date and text columns get an index; real or logical names in index=
            // and unknown names are passed over without error.
            const bool keyable = kind == Kind::Integer || kind == Kind::Date || kind == Kind::Text;
            if (keyable && indexed.contains(QString::fromLatin1(f.name), Qt::CaseInsensitive))
                tab->indexedColumns.push_back(i);
        }
        schema += ")";
        if (sqlite3_declare_vtab(db, schema.constData()) != SQLITE_OK)
            throw Error(QString::fromUtf8(sqlite3_errmsg(db)));
        tab->letGoBetweenStatements();
    } catch (const Error &e) {
        *err = sqlite3_mprintf("%s", e.message().toUtf8().constData());
        return SQLITE_ERROR;
    }
    *out = tab.release();
    return SQLITE_OK;
}

int xDisconnect(sqlite3_vtab *vt)
{
    delete static_cast<VTable *>(vt);
    return SQLITE_OK;
}

// idxNum layout: the low two bits hold the plan, then the HasEq/HasLower/HasUpper flags and
// Ordered/Descending. The chosen column sits in bits 8 and up; the ordering column sits in bits 16
// and up.
int xBestIndex(sqlite3_vtab *vt, sqlite3_index_info *info)
{
    auto *tab = static_cast<VTable *>(vt);
    // Floored at 1 so that estimates and costs never reach zero.
    const double rows =
        double(qMax<qint64>(1, tab->table ? tab->table->recordCount() : tab->knownRecordCount));
    int rowidEq = -1;
    struct Use
    {
        int eq = -1, lower = -1, upper = -1;
    };
    std::vector<Use> uses(tab->columns.size());
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto &c = info->aConstraint[i];
        if (!c.usable)
            continue;
        // A negative column is the rowid; only its first usable equality is kept.
        if (c.iColumn < 0) {
            if (c.op == SQLITE_INDEX_CONSTRAINT_EQ && rowidEq < 0)
                rowidEq = i;
            continue;
        }
        if (std::find(tab->indexedColumns.begin(), tab->indexedColumns.end(), c.iColumn) ==
            tab->indexedColumns.end())
            continue;
        // A text index answers equality under the table's own collation only.
        if (tab->columns[size_t(c.iColumn)].kind == Kind::Text &&
            (c.op != SQLITE_INDEX_CONSTRAINT_EQ ||
             sqlite3_stricmp(sqlite3_vtab_collation(info, i), "WIN1250") != 0))
            continue;
        // Only the first constraint of each kind per column is kept. Since omit is never set,
        // SQLite still checks every constraint on the rows returned, so keys rounded outwards
        // cannot let a wrong row through.
        Use &u = uses[size_t(c.iColumn)];
        switch (c.op) {
        case SQLITE_INDEX_CONSTRAINT_EQ:
            if (u.eq < 0)
                u.eq = i;
            break;
        case SQLITE_INDEX_CONSTRAINT_GT:
        case SQLITE_INDEX_CONSTRAINT_GE:
            if (u.lower < 0)
                u.lower = i;
            break;
        case SQLITE_INDEX_CONSTRAINT_LT:
        case SQLITE_INDEX_CONSTRAINT_LE:
            if (u.upper < 0)
                u.upper = i;
            break;
        default:
            break;
        }
    }
    info->idxNum = FullScan;
    info->estimatedCost = rows;
    info->estimatedRows = sqlite3_int64(rows);
    // A rowid equality beats every other plan, so the column loop is skipped.
    if (rowidEq >= 0) {
        info->idxNum = ByRowid;
        info->aConstraintUsage[rowidEq].argvIndex = 1;
        info->estimatedCost = 1;
        info->estimatedRows = 1;
        info->idxFlags = SQLITE_INDEX_SCAN_UNIQUE;
        info->orderByConsumed = 1; // one row at most
        return SQLITE_OK;
    }
    // Each candidate must beat the best cost so far. With 1000 rows, a full scan costs 1000, an
    // equality costs 2, and a range with both bounds estimates 100 rows at a cost of 300.
    for (size_t col = 0; col < uses.size(); ++col) {
        const Use &u = uses[col];
        double cost = 0, est = 0;
        int flags = 0;
        if (u.eq >= 0) {
            flags = HasEq;
            est = 1;
            cost = 2;
        } else if (u.lower >= 0 || u.upper >= 0) {
            flags = (u.lower >= 0 ? HasLower : 0) | (u.upper >= 0 ? HasUpper : 0);
            est = (u.lower >= 0 && u.upper >= 0) ? rows / 10 : rows / 2;
            cost = est * 3;
        } else {
            continue;
        }
        if (cost >= info->estimatedCost)
            continue;
        // Clears the arguments of a column chosen earlier. Numbering runs equality, lower, upper,
        // in the order dbfFilter's take() reads them.
        for (int i = 0; i < info->nConstraint; ++i)
            info->aConstraintUsage[i].argvIndex = 0;
        int arg = 1;
        if (flags & HasEq)
            info->aConstraintUsage[u.eq].argvIndex = arg++;
        if (flags & HasLower)
            info->aConstraintUsage[u.lower].argvIndex = arg++;
        if (flags & HasUpper)
            info->aConstraintUsage[u.upper].argvIndex = arg++;
        // dbfFilter recovers the column with (idxNum >> 8) & 0xFF.
        info->idxNum = ByIndex | flags | int(col << 8);
        info->estimatedCost = cost;
        info->estimatedRows = sqlite3_int64(qMax(1.0, est));
    }
    // A whole table in the order of one column: the keys are sorted, not the
    // rows. Only without conditions: rows a condition drops would be read
    // one by one for nothing, and SQLite sorts the rows that pass cheaper.
    bool conditions = false;
    for (int i = 0; i < info->nConstraint; ++i)
        conditions = conditions || info->aConstraint[i].usable;
    // The cost is twice a plain scan. With orderByConsumed set, SQLite leaves out its own sort for
    // this plan.
    if (info->idxNum == FullScan && !conditions && info->nOrderBy == 1 && info->aOrderBy[0].iColumn >= 0) {
        info->idxNum = int(FullScan) | int(Ordered) | (info->aOrderBy[0].desc ? int(Descending) : 0) |
                       (info->aOrderBy[0].iColumn << 16);
        info->orderByConsumed = 1;
        info->estimatedCost = rows * 2;
    }
    return SQLITE_OK;
}

} // namespace

// Defined in DbfVtabCursor.cpp.
int dbfOpen(sqlite3_vtab *vt, sqlite3_vtab_cursor **out);
int dbfClose(sqlite3_vtab_cursor *cur);
int dbfFilter(sqlite3_vtab_cursor *cur, int idxNum, const char *idxStr, int argc, sqlite3_value **argv);
int dbfNext(sqlite3_vtab_cursor *cur);
int dbfEof(sqlite3_vtab_cursor *cur);
int dbfColumn(sqlite3_vtab_cursor *cur, sqlite3_context *ctx, int i);
int dbfRowid(sqlite3_vtab_cursor *cur, sqlite3_int64 *rowid);
// Defined in DbfVtabWrite.cpp.
int dbfUpdate(sqlite3_vtab *vt, int argc, sqlite3_value **argv, sqlite3_int64 *rowid);
int dbfBegin(sqlite3_vtab *vt);
int dbfSync(sqlite3_vtab *vt);
int dbfCommit(sqlite3_vtab *vt);
int dbfRollback(sqlite3_vtab *vt);

void registerDbfModule(sqlite3 *db)
{
    // Built once and shared by every connection. iVersion 1 leaves later callbacks such as
    // savepoints unused. Because xDestroy is xDisconnect, dropping the table only frees the VTable
    // and leaves the file.
    static sqlite3_module module = [] {
        sqlite3_module m{};
        m.iVersion = 1;
        m.xCreate = xConnect;
        m.xConnect = xConnect;
        m.xBestIndex = xBestIndex;
        m.xDisconnect = xDisconnect;
        m.xDestroy = xDisconnect;
        m.xOpen = dbfOpen;
        m.xClose = dbfClose;
        m.xFilter = dbfFilter;
        m.xNext = dbfNext;
        m.xEof = dbfEof;
        m.xColumn = dbfColumn;
        m.xRowid = dbfRowid;
        m.xUpdate = dbfUpdate;
        m.xBegin = dbfBegin;
        m.xSync = dbfSync;
        m.xCommit = dbfCommit;
        m.xRollback = dbfRollback;
        return m;
    }();
    // SQLite calls the destructor lambda to free this connection's CommitGroup once the module is
    // dropped or the connection closes.
    sqlite3_create_module_v2(db, "dbf", &module, new CommitGroup,
                             [](void *group) { delete static_cast<CommitGroup *>(group); });
    // Strings arrive as UTF-8. The name must match the COLLATE in declaredType and the check in
    // xBestIndex.
    sqlite3_create_collation(db, "WIN1250", SQLITE_UTF8, nullptr,
                             [](void *, int n1, const void *s1, int n2, const void *s2) {
                                 return sqlcodec::compareWin1250(n1, s1, n2, s2);
                             });
}

} // namespace kovara::sqlvtab
