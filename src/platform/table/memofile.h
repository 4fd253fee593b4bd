#pragma once
// rt::MemoFile: the memo file of a free table, where memo fields keep their text.
//
// A memo field holds the number of the first block of its text in the memo file; block 0 means
// an empty memo. Two layouts are read:
//   .fpt  a 512-byte header (next free block, big-endian, at 0; block size, big-endian, at 6),
//         then blocks that each start with a type (1 = text) and a length, both big-endian;
//   .dbt  (dBase III) 512-byte blocks, the text ended by the byte 0x1A.
// Text is only ever written to a .fpt file, always into new blocks at the end (a changed memo
// leaves its old blocks unused until the table is packed). In a shared table the caller holds the
// memo lock while it writes. Pointers and the header are checked against the file's size: a block
// that lies outside the file, or a text longer than what follows it, is errc::MemoFileInvalid
// (never a read or an allocation of what the bytes claim), and so is a next free block past the
// end of the file or inside the header, before anything is written.
//
//   rt::MemoFile memo;
//   memo.create("/data/t.fpt");
//   quint32 block = memo.write("some text");   // block 8 with the default size of 64
//   memo.read(block) == "some text"

#include "platform/table/filemap.h"

#include <QByteArray>
#include <QString>

namespace rt {

class TableJournal;

class MemoFile {
public:
    enum class Kind { Fpt, Dbt };

    MemoFile() = default;
    ~MemoFile();
    MemoFile(const MemoFile&) = delete;
    MemoFile& operator=(const MemoFile&) = delete;

    // Creates (or empties) the file and opens it for writing.
    void create(const QString& path, int blockSize = 64);
    // Throws rt::Error (errc::MemoFileInvalid) when the file is missing or its header is not valid.
    void open(const QString& path, Kind kind, bool readOnly);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    const QString& path() const { return m_path; }
    Kind kind() const { return m_kind; }

    // The bytes of the text at the block; throws errc::MemoFileInvalid when the block lies outside
    // the file.
    QByteArray read(quint32 block);
    // Writes the bytes into new blocks and returns the first; 0 for no bytes.
    quint32 write(const QByteArray& bytes);
    // Flushes the file to the disk.
    void sync();
    // Renames the file (replacing what has the new name) and keeps it open.
    void moveTo(const QString& path);
    // Drops every block (the file keeps only its header).
    void clear();
    int fd() const { return m_fd; }
    // While the journal is active, what a write overwrites is recorded in it first.
    void setJournal(TableJournal* journal) { m_journal = journal; }

private:
    [[noreturn]] void invalid(const QString& why) const;
    QByteArray readDbt(qint64 at);
    quint32 nextFreeBlock();
    void writeAt(const char* data, qint64 size, qint64 at);
    void writeHeader(quint32 nextFree);

    int m_fd = -1;
    QString m_path;
    Kind m_kind = Kind::Fpt;
    int m_blockSize = 64;
    FileMap m_map;
    TableJournal* m_journal = nullptr;
};

} // namespace rt
