#pragma once

// The rollback journal of a table: before a byte of the table is
// overwritten, its old value is written into "<file>-jurnal" beside the
// table and flushed to disk. A change that completes flushes the table and
// removes the journal; one that fails, or a crash, leaves the journal, and
// putting its bytes back (and cutting the file to its old length) gives
// the table as it was before the change, byte for byte.
//
// Journal layout: "KOVJRNL1", the table's old length (8 bytes), a checksum
// of those 16 bytes (8); then entries: position (8), length (4), checksum
// of position, length and bytes (8), the old bytes. An entry whose checksum
// does not match was being written when the crash came, so the table was
// not yet touched there; replay stops at it. Numbers are little-endian.
//
// Tables changed together (one SQL transaction over several files) commit
// as a group: when the second table's journal is created, a group file
// ("<first table>-jurnal-grup-<random>") listing the journals is written
// and flushed with it (a later table's journal is added the same way). At
// the commit each journal gets a last entry naming the group file
// (position all ones, the name's length, checksum, the group file's path
// in UTF-8), flushed with every table. Removing the group file is the
// moment the change happens for all of them; the journals go after it. A journal that names a group file
// still on disk is rolled back like any other; one that names a group file gone belongs to a committed change
// and is only removed. Not part of the module's interface.

#include <QFile>
#include <QString>
#include <QStringList>
#include <vector>

namespace kovara::dbf {
class TransactionGroup;
}

namespace kovara::dbf::detail {

QString journalPathOf(const QString &tablePath);

class Journal
{
public:
    // Nothing is written until the first protect(). The journal of a table
    // changed with others tells their group when it is created.
    Journal(const QString &tablePath, qint64 oldSize, TransactionGroup *group = nullptr);
    ~Journal();
    Journal(const Journal &) = delete;
    Journal &operator=(const Journal &) = delete;

    // Keeps the old bytes of [pos, pos + size) of `table` (those within the
    // old length) in the journal, on disk, before the caller overwrites them.
    void protect(QFile &table, qint64 pos, qint64 size);
    // The change is complete: the table is flushed (unless nothing was
    // written to it since it last was), the journal removed.
    void commit(QFile &table);
    // Whether anything was saved (some byte of the table overwritten).
    bool written() const { return m_file.isOpen(); }
    // The journal's last entry: the group this change commits with. The
    // table and the journal are added to `toFlush`; the caller puts them on
    // disk before the group file is removed.
    void nameGroup(QFile &table, const QString &groupFile, std::vector<QFileDevice *> &toFlush);
    // After the group's commit: the journal is closed and its path given
    // back to be removed with the others; commit() then has nothing to do.
    // Empty for a journal that named no group.
    QString release();
    // Puts the old bytes back, cuts the table to its old length, flushes it
    // and removes the journal.
    void rollback(QFile &table);

private:
    void create();
    void append(QFile &table, qint64 firstChunk, qint64 chunks);

    QString m_tablePath;
    QString m_path;
    qint64 m_oldSize = 0;
    QFile m_file;
    std::vector<bool> m_saved; // per chunk of the old file
    qint64 m_nextRun = 0;      // the chunk after the last one saved
    qint64 m_run = 1;          // chunks saved at once; grows while writes go forward
    TransactionGroup *m_group = nullptr;
    bool m_tableDirty = false; // written since it was last flushed
    bool m_grouped = false;    // named a group file
};

// Puts back a journal left by an interrupted change into `table` (open for
// reading and writing, and locked against other writers). Returns true when
// a journal was found; a journal whose head never reached the disk is only
// removed. Fails with kovara::Error when the table cannot be put back.
bool recoverJournal(const QString &tablePath, QFile &table);

// The commit of the group: its file removed, the folder flushed.
void removeGroupFile(const QString &groupFile);
// Removes the group files beside `folder`'s tables whose journals are all
// gone (left by a crash before any journal named them, or after the last
// rollback). Returns how many.
int removeFinishedGroups(const QString &folder);

} // namespace kovara::dbf::detail
