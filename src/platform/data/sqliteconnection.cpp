#include "platform/data/sqliteconnection.h"

#include "platform/data/sqliteerror.h"
#include "platform/data/sqlitestatement.h"
#include "platform/data/selectcheck.h"
#include "platform/data/sqlparameters.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cstring>
#include <sqlite3.h>
#include <unistd.h>

namespace rt {

namespace {
constexpr int kBusyWaitMs = 3000;
constexpr int kIdleKeep = 64; // prepared statements kept per connection

// The system's reason for the last failure of db, else SQLite's.
QString reasonOf(sqlite3* db) {
    const int system = db ? sqlite3_system_errno(db) : 0;
    if (system != 0) return QString::fromLocal8Bit(std::strerror(system));
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("unknown error");
}

// A database that cannot be opened to be written (a read-only folder or file, a full disk): the
// message names the file and the reason.
Error notWritable(const QString& file, const QString& reason) {
    return Error(errc::FileAccessDenied,
                 QStringLiteral("The database %1 cannot be opened for writing: %2.").arg(QFileInfo(file).fileName(), reason),
                 file);
}

bool isBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// Whether a read-only open may read the file as it lies: its folder cannot be written (so its
// shared-memory file cannot be made) and no log holds changes that the file does not.
bool readAsItLies(const QString& file) {
    const QFileInfo info(file);
    return ::access(QFile::encodeName(info.absolutePath()).constData(), W_OK) != 0 &&
           !QFileInfo::exists(file + QStringLiteral("-wal"));
}

QByteArray readOnlyUri(const QString& file, bool asItLies) {
    QByteArray uri = "file:" + QUrl::toPercentEncoding(QFileInfo(file).absoluteFilePath(), "/") + "?mode=ro";
    if (asItLies) uri += "&immutable=1";
    return uri;
}

// Opens and reads the schema, which needs the shared-memory file of a database in WAL mode. The
// read waits, as every later one does, for a lock another process holds for a moment (a writer of
// a database in rollback mode, the last reader of a log putting it back into the file).
int openForReading(const QByteArray& uri, sqlite3** db) {
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    int rc = sqlite3_open_v2(uri.constData(), db, flags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(*db, kBusyWaitMs);
        rc = sqlite3_exec(*db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    }
    return rc;
}
} // namespace

SqliteConnection::SqliteConnection(const QString& file, OpenMode mode) : m_file(file) {
    if (mode != Create && !QFileInfo::exists(file))
        throw Error(errc::FileNotFound, QStringLiteral("File '%1' does not exist.").arg(file), file);
    if (mode == ReadOnly) {
        openReadOnly();
        return;
    }
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX |
                      (mode == Create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(file.toUtf8().constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const Error e = (rc & 0xff) == SQLITE_CANTOPEN && QFileInfo::exists(file) ? notWritable(file, reasonOf(m_db))
                                                                                  : sqliteError(m_db, rc, file);
        sqlite3_close_v2(m_db);
        throw e;
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyWaitMs);
    // SQLite quietly reads a file it may not write: refused here, not at the first save.
    if (sqlite3_db_readonly(m_db, "main") == 1) {
        sqlite3_close_v2(m_db);
        throw notWritable(file, QStringLiteral("the file can only be read"));
    }
    // The log and its shared-memory file are made here: a read-only folder or a full disk fails.
    const int journal = sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (journal != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(m_db);
        const Error e = isBusy(code) ? sqliteError(m_db, code, file) : notWritable(file, reasonOf(m_db));
        sqlite3_close_v2(m_db);
        throw e;
    }
    try {
        run("PRAGMA synchronous=NORMAL");
        run("PRAGMA foreign_keys=ON");
    } catch (...) {
        sqlite3_close_v2(m_db);
        throw;
    }
}

void SqliteConnection::openReadOnly() {
    int rc = openForReading(readOnlyUri(m_file, false), &m_db);
    if (rc != SQLITE_OK && readAsItLies(m_file)) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        rc = openForReading(readOnlyUri(m_file, true), &m_db);
    }
    if (rc != SQLITE_OK) {
        const Error e(errc::FileAccessDenied,
                      QStringLiteral("The database %1 cannot be read: %2.").arg(QFileInfo(m_file).fileName(), reasonOf(m_db)),
                      m_file);
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw e;
    }
    sqlite3_extended_result_codes(m_db, 1);
}

SqliteConnection::~SqliteConnection() {
    for (sqlite3_stmt* st : std::as_const(m_idle)) sqlite3_finalize(st);
    if (m_level > 0) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
}

void SqliteConnection::run(const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK) throw sqliteError(m_db, sqlite3_extended_errcode(m_db), m_file);
}

std::unique_ptr<Statement> SqliteConnection::prepare(const QString& sql) {
    auto it = m_idle.find(sql);
    if (it != m_idle.end()) {
        sqlite3_stmt* st = it.value();
        m_idle.erase(it);
        return std::make_unique<SqliteStatement>(this, sql, st);
    }
    const QByteArray text = translateParameters(sql).toUtf8();
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, text.constData(), int(text.size()),
                                      SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK) throw sqliteError(m_db, sqlite3_extended_errcode(m_db), sql);
    return std::make_unique<SqliteStatement>(this, sql, st);
}

std::unique_ptr<Statement> SqliteConnection::prepareView(const QString& sql, const QString& view) {
    if (m_viewTexts.contains(sql)) return prepare(sql);
    // SQLite says what the statement does; prepare() alone would pass over a second statement
    // of the text, and the kept statements do not know the text that followed theirs.
    const QByteArray text = translateParameters(sql).toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &st, &tail);
    if (rc != SQLITE_OK) throw sqliteError(m_db, sqlite3_extended_errcode(m_db), sql);
    bool oneSelect = st && sqlite3_stmt_readonly(st) && sqlite3_column_count(st) > 0 &&
                     selectcheck::startsWithSelect(sql);
    if (oneSelect) { // what follows must be blanks and comments only
        sqlite3_stmt* more = nullptr;
        const char* const end = text.constData() + text.size();
        rc = sqlite3_prepare_v2(m_db, tail, int(end - tail), &more, nullptr);
        oneSelect = rc == SQLITE_OK && !more;
        sqlite3_finalize(more);
    }
    if (!oneSelect) {
        sqlite3_finalize(st);
        throw selectcheck::notOneSelect(view);
    }
    m_viewTexts.insert(sql);
    return std::make_unique<SqliteStatement>(this, sql, st);
}

void SqliteConnection::giveBack(const QString& sql, sqlite3_stmt* st) {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (m_idle.size() >= kIdleKeep) {
        sqlite3_finalize(st);
        return;
    }
    m_idle.insert(sql, st);
}

void SqliteConnection::begin() {
    if (m_level == 0)
        run("BEGIN IMMEDIATE");
    else
        run(QStringLiteral("SAVEPOINT lv%1").arg(m_level + 1).toUtf8().constData());
    ++m_level;
}

void SqliteConnection::commit() {
    if (m_level == 0) return;
    if (m_level == 1)
        run("COMMIT");
    else
        run(QStringLiteral("RELEASE lv%1").arg(m_level).toUtf8().constData());
    --m_level;
}

void SqliteConnection::rollback() {
    if (m_level == 0) return;
    if (m_level == 1) {
        run("ROLLBACK");
    } else {
        const QString name = QStringLiteral("lv%1").arg(m_level);
        run(QStringLiteral("ROLLBACK TO %1").arg(name).toUtf8().constData());
        run(QStringLiteral("RELEASE %1").arg(name).toUtf8().constData());
    }
    --m_level;
}

QString SqliteConnection::tableName(const QString& table) {
    auto st = prepare(QStringLiteral(
        "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    st->bind(1, Value(table));
    return st->next() ? st->value(0, FieldInfo{QString(), Type::Memo}).toString() : QString();
}

QList<FieldInfo> SqliteConnection::tableFields(const QString& table) {
    QList<FieldInfo> fields;
    auto st = prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
    st->bind(1, Value(tableName(table)));
    const FieldInfo text{QString(), Type::Memo};
    while (st->next()) {
        FieldInfo f = SqliteStatement::declaredField(st->value(0, text).toString(),
                                                     st->value(1, text).toString());
        if (f.type == Type::Null) f.type = Type::Memo;
        fields << f;
    }
    return fields;
}

QStringList SqliteConnection::primaryKey(const QString& table) {
    QStringList keys;
    auto st = prepare(
        QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"));
    st->bind(1, Value(tableName(table)));
    while (st->next()) keys << st->value(0, FieldInfo{QString(), Type::Memo}).toString();
    return keys;
}

QString SqliteConnection::quoted(const QString& identifier) const {
    QString q = identifier;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

void SqliteConnection::reindex(const QString& table) {
    const QString name = tableName(table);
    if (name.isEmpty())
        throw Error(errc::FileNotFound, QStringLiteral("Table '%1' does not exist.").arg(table), table);
    run(("REINDEX " + quoted(name)).toUtf8().constData());
}

void SqliteConnection::compact() { run("VACUUM"); }

QString SqliteConnection::translateParameters(const QString& sql) {
    // SQLite binds ":name"; a bare "?" stays positional.
    return rewriteParameters(sql, [](const QString& name) {
        return name.isEmpty() ? QStringLiteral("?") : QLatin1Char(':') + name;
    });
}

} // namespace rt
