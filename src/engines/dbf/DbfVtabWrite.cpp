// Writes through the dbf virtual table: INSERT appends a record, UPDATE
// rewrites only the columns the statement sets, DELETE marks the record.
// Every original byte is kept in the table's journal on disk until the
// transaction commits.

#include "base/CrashPoint.h"
#include "base/Error.h"
#include "base/Win1250.h"
#include "engines/dbf/DbfVtabTable.h"

#include <QDate>
#include <QFileInfo>
#include <cmath>

namespace kovara::sqlvtab {
namespace {

using sqlcodec::Kind;

QString tableName(const VTable *t)
{
    return QFileInfo(t->path).fileName();
}

QString valueText(sqlite3_value *v)
{
    const char *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

// The value a statement gives a column, in the form the file writer takes.
QVariant toFieldValue(const VTable *t, const Column &col, sqlite3_value *v)
{
    // Returns an invalid QVariant for SQL NULL in every column kind; any other value is converted
    // by the column's kind, and one that does not fit is refused with an Error.
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL)
        return {};
    const QString column = QString::fromLatin1(col.name);
    switch (col.kind) {
    case Kind::Text:
        // Text columns refuse blobs but take integers and reals as the text SQLite gives for them.
        if (type == SQLITE_BLOB)
            throw Error(
                QStringLiteral("Coloana %1 din %2 nu poate primi date binare.").arg(column, tableName(t)));
        {
            // A character the file cannot hold would be stored as '?': refused instead.
            const QString text = valueText(v);
            if (!fitsWin1250(text))
                throw Error(
                    QStringLiteral("Textul \"%1\" contine caractere care nu pot fi scrise in tabela %2 "
                                   "(coloana %3).")
                        .arg(text, tableName(t), column));
            return text;
        }
    case Kind::Integer:
    case Kind::Real: {
        // An integer stays whole for an Integer column and becomes a double for a Real one.
        if (type == SQLITE_INTEGER)
            return col.kind == Kind::Integer ? QVariant(qlonglong(sqlite3_value_int64(v)))
                                             : QVariant(double(sqlite3_value_int64(v)));
        double d = 0;
        if (type == SQLITE_FLOAT) {
            d = sqlite3_value_double(v);
        } else {
            // Text given to a numeric column is trimmed first; blank text becomes null instead of
            // an error. For example, " 42 " in an Integer column gives 42 through parseInteger,
            // while text parseInteger rejects but parseReal accepts is stored as a double.
            const QByteArray text = valueText(v).trimmed().toUtf8();
            if (text.isEmpty())
                return {};
            qint64 whole = 0;
            if (col.kind == Kind::Integer &&
                sqlcodec::parseInteger(text.constData(), int(text.size()), whole))
                return QVariant(qlonglong(whole));
            if (!sqlcodec::parseReal(text.constData(), int(text.size()), d))
                throw Error(QStringLiteral("Valoarea \"%1\" nu este un numar (coloana %2 din %3).")
                                .arg(valueText(v), column, tableName(t)));
        }
        // Infinities and NaN are refused, whether SQLite passed them as a float or they were
        // parsed from text.
        if (!std::isfinite(d))
            throw Error(
                QStringLiteral("Valoarea coloanei %1 din %2 nu este un numar.").arg(column, tableName(t)));
        return QVariant(d);
    }
    case Kind::Date: {
        const QByteArray text = valueText(v).toUtf8();
        int ymd = 0;
        // Only text in the form parseIsoDate accepts is a date; numbers and blobs are refused, and
        // blank text reads as null.
        if (type != SQLITE_TEXT || !sqlcodec::parseIsoDate(text.constData(), int(text.size()), ymd)) {
            if (type == SQLITE_TEXT && text.trimmed().isEmpty())
                return {};
            throw Error(QStringLiteral("Valoarea \"%1\" nu este o data (coloana %2 din %3).")
                            .arg(valueText(v), column, tableName(t)));
        }
        // The packed yyyymmdd value is split by /10000, /100%100 and %100, so 12345678 gives 1234,
        // 56 and 78.
        return QDate(ymd / 10000, ymd / 100 % 100, ymd % 100);
    }
    case Kind::Logical:
        // Numbers are true when nonzero, so 0.5 is true and 0 is false.
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
            return sqlite3_value_double(v) != 0;
        {
            const QString s = valueText(v).trimmed();
            // Only the first character is passed to logicalValue; the exact texts "1" and "0" are
            // checked before its result is used.
            const int b = s.isEmpty() ? -1 : sqlcodec::logicalValue(s.at(0).toLatin1());
            if (s == QLatin1String("1") || s == QLatin1String("0"))
                return s == QLatin1String("1");
            if (b < 0)
                throw Error(QStringLiteral("Valoarea \"%1\" nu este logica (coloana %2 din %3).")
                                .arg(s, column, tableName(t)));
            return b == 1;
        }
    }
    // Reached only for a kind the switch does not name.
    return {};
}

void encode(const VTable *t, size_t i, sqlite3_value *v, QByteArray &record)
{
    const Column &col = t->columns[i];
    // Writes the converted value into the record bytes of the field this column maps to.
    dbf::encodeField(t->fields[col.field], toFieldValue(t, col, v), record);
}

qint64 existingRecord(VTable *t, sqlite3_int64 rowid, QByteArray &raw)
{
    // Rowids count from 1 and record numbers from 0, so rowid 1 is record 0 and rowid 0 is refused
    // as recno -1.
    const qint64 recno = rowid - 1;
    if (recno < 0 || recno >= t->table->recordCount())
        throw Error(QStringLiteral("Inregistrarea %1 nu exista in %2.").arg(rowid).arg(tableName(t)));
    raw = t->table->readRecord(recno);
    // Updating or deleting a record already marked deleted is an error, not a silent no-op.
    if (t->table->isDeleted(raw))
        throw Error(QStringLiteral("Inregistrarea %1 din %2 este stearsa.").arg(rowid).arg(tableName(t)));
    return recno;
}

} // namespace

int dbfUpdate(sqlite3_vtab *vt, int argc, sqlite3_value **argv, sqlite3_int64 *rowid)
{
    auto *t = static_cast<VTable *>(vt);
    const int rc = guarded(vt, [&] {
        // A change made outside an explicit transaction starts one, so its old bytes go to the
        // journal too.
        if (!t->inTransaction)
            t->begin();
        // Set before any write, so buildIndexes neither loads nor saves the index cache until
        // commit or rollback.
        t->changedInTransaction = true;
        const size_t ncol = t->columns.size();
        // SQLite passes one argument, the old rowid, for a DELETE.
        if (argc == 1) { // DELETE
            QByteArray raw;
            const qint64 recno = existingRecord(t, sqlite3_value_int64(argv[0]), raw);
            t->table->setDeleted(recno, true);
            // Uses the bytes read before setDeleted, since indexRemove skips records whose flag
            // byte is '*'.
            t->indexRemove(recno, raw.constData());
            return SQLITE_OK;
        }
        // For INSERT and UPDATE, argv holds the old rowid, the new rowid, then one value per
        // column.
        if (size_t(argc) != ncol + 2)
            throw Error(QStringLiteral("Numar gresit de valori pentru %1.").arg(tableName(t)));
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { // INSERT
            if (sqlite3_value_type(argv[1]) != SQLITE_NULL)
                throw Error(QStringLiteral("Numarul inregistrarii nu poate fi ales (%1).").arg(tableName(t)));
            // Starts from a blank record, so each column's bytes come only from encode.
            QByteArray record = t->table->blankRecord();
            for (size_t i = 0; i < ncol; ++i)
                encode(t, i, argv[2 + i], record);
            const qint64 recno = t->table->appendRecord(record);
            // The new record's number plus one is handed back to SQLite as its rowid.
            t->indexAdd(recno, record.constData());
            *rowid = recno + 1;
            return SQLITE_OK;
        }
        // UPDATE: the columns the statement does not set keep their bytes.
        if (sqlite3_value_type(argv[1]) != SQLITE_INTEGER ||
            sqlite3_value_int64(argv[1]) != sqlite3_value_int64(argv[0]))
            throw Error(QStringLiteral("Numarul inregistrarii nu poate fi schimbat (%1).").arg(tableName(t)));
        QByteArray raw;
        const qint64 recno = existingRecord(t, sqlite3_value_int64(argv[0]), raw);
        QByteArray record = raw;
        // sqlite3_value_nochange is true for columns an UPDATE does not set; their bytes stay as
        // read.
        for (size_t i = 0; i < ncol; ++i)
            if (!sqlite3_value_nochange(argv[2 + i]))
                encode(t, i, argv[2 + i], record);
        // An update that changes no byte skips the write and the index work.
        if (record == raw)
            return SQLITE_OK;
        t->table->writeRecord(recno, record);
        t->indexChange(recno, raw.constData(), record.constData());
        return SQLITE_OK;
    });
    // Runs after every call, whether it succeeded or failed.
    crashPoint("dbf-write");
    return rc;
}

int dbfBegin(sqlite3_vtab *vt)
{
    auto *t = static_cast<VTable *>(vt);
    return guarded(vt, [&] {
        t->begin();
        return SQLITE_OK;
    });
}

int dbfSync(sqlite3_vtab *vt)
{
    // Every write is already in the file; tables changed together are
    // tied into one group before any of them commits.
    return guarded(vt, [&] {
        // Binds the tables changed in this transaction into one group file before the first of
        // them commits.
        static_cast<VTable *>(vt)->sync();
        return SQLITE_OK;
    });
}

int dbfCommit(sqlite3_vtab *vt)
{
    return guarded(vt, [&] {
        static_cast<VTable *>(vt)->commit();
        return SQLITE_OK;
    });
}

int dbfRollback(sqlite3_vtab *vt)
{
    return guarded(vt, [&] {
        static_cast<VTable *>(vt)->rollback();
        return SQLITE_OK;
    });
}

} // namespace kovara::sqlvtab
