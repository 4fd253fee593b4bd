// Fuzz entry point of the free-table reader and writer (rt::FreeTable with its memo file).
//
// An input is a table and its memo file: a 32-bit little-endian length, that many bytes of the
// .dbf file, then the memo file's bytes. Each input is read whole (every field of every row, an
// index tag), then changed inside beginChanges() and rolled back, which must leave both files
// byte for byte as they were, then changed for good and packed, and read again. The only errors
// allowed are the run time's for what the files hold (a corrupt table or memo, a value that does
// not fit); the work is bounded by the files' sizes, so no input hangs.
//
// The seeds: every table of the run tree (the tables the program ships), a table of every field
// type, and the corrupt headers and memo pointers that once made the reader hang or allocate
// gigabytes.
//
//   fuzz_freetable RUN_DIR
#include "replay.h"

#include "platform/error.h"
#include "platform/table/freetable.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <memory>

using rt::FreeTable;
using rt::Value;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        fuzz::fail(QStringLiteral("cannot write %1").arg(path), bytes);
}

QByteArray pack(const QByteArray& table, const QByteArray& memo) {
    QByteArray out(4, '\0');
    qToLittleEndian<quint32>(quint32(table.size()), out.data());
    return out + table + memo;
}

// The folder the inputs are written to: in memory where the system has it, since the table
// layer flushes its files to the disk at every commit.
QTemporaryDir& folder() {
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/qv-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/qv-fuzz-XXXXXX"));
    return dir;
}

const int kKnownErrors[] = {rt::errc::NotATable,       rt::errc::MemoFileInvalid, rt::errc::DataTypeMismatch,
                            rt::errc::NumericOverflow, rt::errc::NullNotAllowed,  rt::errc::ReadOnly,
                            rt::errc::RecordOutOfRange, rt::errc::EndOfFile,      rt::errc::SyntaxError,
                            rt::errc::FieldNotFound};

template <typename F> void allowingTheRunTimesErrors(const QByteArray& input, F&& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        for (int known : kKnownErrors)
            if (e.number() == known) return;
        fuzz::fail(QStringLiteral("unexpected error %1: %2").arg(e.number()).arg(e.message()), input);
    }
}

void readWhole(const QString& path, const QByteArray& input) {
    allowingTheRunTimesErrors(input, [&] {
        FreeTable t;
        t.open(path, FreeTable::Access::Shared, true);
        const qint64 count = t.recordCount();
        if (count > QFileInfo(path).size()) fuzz::fail(QStringLiteral("more rows than bytes"), input);
        for (qint64 n = 1; n <= count; ++n) {
            t.go(n);
            t.deleted();
            for (int f = 0; f < t.fields().size(); ++f) allowingTheRunTimesErrors(input, [&] { t.value(f); });
        }
        for (const rt::TableField& f : t.fields()) {
            if (f.type != 'C') continue;
            t.addTag(QStringLiteral("K"), QStringLiteral("UPPER(%1)").arg(f.name));
            t.seek(QStringLiteral("K"), Value(QStringLiteral("A")));
            break;
        }
    });
}

void change(FreeTable& t) {
    int memo = -1;
    for (int f = 0; f < t.fields().size(); ++f)
        if (t.fields()[f].type == 'M') memo = f;
    if (t.recordCount() > 0) {
        t.go(1);
        t.deleteRecord();
        if (memo >= 0) t.update({{t.fields()[memo].name, Value::memo(QStringLiteral("a memo written by the fuzzer"))}});
    }
    t.append();
    if (memo >= 0) t.append({{t.fields()[memo].name, Value::memo(QStringLiteral("another memo"))}});
}

void check(const QByteArray& input) {
    if (!folder().isValid()) fuzz::fail(QStringLiteral("no temporary folder"), input);
    const QString dbf = folder().filePath(QStringLiteral("t.dbf"));
    const QString fpt = folder().filePath(QStringLiteral("t.fpt"));
    const QString dbt = folder().filePath(QStringLiteral("t.dbt"));
    quint32 tableSize = input.size() >= 4 ? qFromLittleEndian<quint32>(input.constData()) : 0;
    if (input.size() < 4 || tableSize > quint32(input.size() - 4)) tableSize = quint32(std::max<qsizetype>(0, input.size() - 4));
    const QByteArray table = input.mid(4, tableSize);
    const QByteArray memo = input.mid(4 + tableSize);
    for (const QString& leftover : {dbf + QStringLiteral("-journal"), dbf + QStringLiteral(".pack.dbf"),
                                     folder().filePath(QStringLiteral("t.dbf.pack.fpt"))})
        QFile::remove(leftover);
    put(dbf, table);
    put(fpt, memo);
    put(dbt, memo);

    readWhole(dbf, input);

    // Changes rolled back leave both files as they were, byte for byte.
    allowingTheRunTimesErrors(input, [&] {
        FreeTable t;
        t.open(dbf, FreeTable::Access::Exclusive);
        if (t.isReadOnly()) return;
        const QByteArray tableBefore = bytesOf(dbf), memoBefore = bytesOf(fpt);
        t.beginChanges({1});
        allowingTheRunTimesErrors(input, [&] { change(t); });
        if (!t.rollbackChanges()) fuzz::fail(QStringLiteral("a rollback failed"), input);
        if (bytesOf(dbf) != tableBefore) fuzz::fail(QStringLiteral("a rollback left the table changed"), input);
        if (bytesOf(fpt) != memoBefore) fuzz::fail(QStringLiteral("a rollback left the memo file changed"), input);
        if (QFile::exists(dbf + QStringLiteral("-journal"))) fuzz::fail(QStringLiteral("a journal was left"), input);
        // and made for good, then packed
        allowingTheRunTimesErrors(input, [&] {
            t.beginChanges({1});
            try {
                change(t);
                t.commitChanges();
            } catch (...) {
                t.rollbackChanges();
                throw;
            }
        });
        t.pack();
    });
    if (QFile::exists(dbf + QStringLiteral("-journal"))) fuzz::fail(QStringLiteral("a journal was left"), input);
    readWhole(dbf, input);
}

QList<QByteArray> seeds(const QStringList& folders) {
    QList<QByteArray> out;
    for (const QString& dir : folders) {
        QDirIterator it(dir, {QStringLiteral("*.dbf"), QStringLiteral("*.DBF")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo table(it.next());
            QByteArray memo;
            for (const QString& ext : {QStringLiteral("fpt"), QStringLiteral("FPT"), QStringLiteral("dbt"), QStringLiteral("DBT")}) {
                const QString path = table.absolutePath() + QLatin1Char('/') + table.completeBaseName() + QLatin1Char('.') + ext;
                if (QFile::exists(path)) memo = bytesOf(path);
            }
            out << pack(bytesOf(table.filePath()), memo);
        }
    }
    // A table of every field type, nullable fields among them, some rows deleted.
    const QString made = folder().filePath(QStringLiteral("all.dbf"));
    {
        FreeTable t;
        t.create(made, {{"NAME", 'C', 12}, {"AMOUNT", 'N', 10, 2}, {"RATE", 'F', 8, 3}, {"ACTIVE", 'L'},
                        {"BORN", 'D'}, {"STAMP", 'T'}, {"COUNT", 'I'}, {"PRICE", 'Y'}, {"RATIO", 'B', 0, 4},
                        {"NOTES", 'M'}, {"MAYBE", 'C', 5, 0, true}});
        for (int i = 0; i < 5; ++i)
            t.append({{"NAME", QStringLiteral("row %1").arg(i)}, {"AMOUNT", Value(i * 1.5, 2)}, {"COUNT", i},
                      {"NOTES", Value::memo(QStringLiteral("memo %1 ").arg(i).repeated(i * 9))},
                      {"MAYBE", i % 2 ? Value::null(rt::Type::Character) : Value("x")}});
        t.go(2);
        t.deleteRecord();
    }
    const QByteArray table = bytesOf(made), memo = bytesOf(folder().filePath(QStringLiteral("all.fpt")));
    out << pack(table, memo);
    // What once broke the reader: a count of 12 million rows in a small file, headers longer than
    // the file, a record length beside its fields, a next free memo block at 16 million, memo
    // pointers and lengths of gigabytes.
    const int headerLength = qFromLittleEndian<quint16>(table.constData() + 8);
    struct Spoil {
        bool inMemo;
        qsizetype at;
        int width;     // 2 or 4 bytes
        bool bigEndian;
        quint32 value;
    };
    const int notesPointer = headerLength + 68; // row 1's NOTES, after the mark and nine fields
    const Spoil spoils[] = {
        {false, 4, 4, false, 12000000},                   // the record count
        {false, 8, 2, false, 60000},                      // the header length
        {false, 10, 2, false, 0xFFFF},                    // the record length
        {true, 0, 4, true, 16000000},                     // the next free memo block
        {false, notesPointer, 4, false, 0x7FFFFFFF},      // a memo pointer
        {true, 8 * 64 + 4, 4, true, 0xFFFFFFF0u},         // the length of a memo's text
    };
    for (const Spoil& sp : spoils) {
        QByteArray t = table, m = memo;
        char* p = (sp.inMemo ? m : t).data() + sp.at;
        if (sp.width == 2) {
            if (sp.bigEndian) qToBigEndian<quint16>(quint16(sp.value), p);
            else qToLittleEndian<quint16>(quint16(sp.value), p);
        } else {
            if (sp.bigEndian) qToBigEndian<quint32>(sp.value, p);
            else qToLittleEndian<quint32>(sp.value, p);
        }
        out << pack(t, m);
    }
    return out;
}

} // namespace

#ifndef QV_LIBFUZZER
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList folders = fuzz::corpusFolders(argc, argv);
    const QList<QByteArray> dictionary = {QByteArray(1, '\x1A'), QByteArray(1, '\x0D'), "*", "M", "C", "0"};
    return fuzz::run(argc, argv, seeds(folders), dictionary, 400, check);
}
#endif

QV_FUZZ_TARGET(check)
