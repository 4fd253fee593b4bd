#pragma once
// rt::SqliteConnection: a connection to a local SQLite file.
//
// Opens the file in write-ahead-log mode, so that readers in other processes do not wait for a
// writer, and waits up to a few seconds for a lock another process holds before it reports the
// row as in use. Statements are kept prepared: a statement given back by its rt::Statement is
// reused by the next prepare() of the same text, so a commit of a thousand rows compiles its
// UPDATE once. A `?name` parameter of the text is SQLite's `:name`.
//
// A file opened to be written that the system lets only be read, or whose log cannot be made (a
// read-only folder, a full disk), is refused at once with error 1705, naming the file and the
// reason. ReadOnly opens the file for reading alone and leaves its journal mode as it is. A
// database in write-ahead-log mode needs its shared-memory file beside it even to be read; in a
// folder this process cannot write, with no log beside the file (so that every change is in the
// file itself), the file is read as it lies, without that file.
//
//   SqliteConnection conn("/data/BUGS.DBC", SqliteConnection::Create);
//   conn.execute("CREATE TABLE person (cid CHAR(6) PRIMARY KEY, cname CHAR(30))");
//   auto st = conn.prepare("INSERT INTO person VALUES (?, ?)");
//   st->bind(1, rt::Value("000001")); st->bind(2, rt::Value("Ada")); st->execute();
#include "platform/data/connection.h"

#include <QHash>
#include <QSet>

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

class SqliteConnection : public Connection {
public:
    enum OpenMode { OpenExisting, Create, ReadOnly };

    SqliteConnection(const QString& file, OpenMode mode);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    std::unique_ptr<Statement> prepare(const QString& sql) override;
    std::unique_ptr<Statement> prepareView(const QString& sql, const QString& view) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    int transactionLevel() const override { return m_level; }
    QList<FieldInfo> tableFields(const QString& table) override;
    QStringList primaryKey(const QString& table) override;
    QString tableName(const QString& table) override;
    void reindex(const QString& table) override;
    void compact() override;
    QString location() const override { return m_file; }
    QString quoted(const QString& identifier) const override;

    // Called by a statement when it is done, to keep it for the next prepare() of the same text.
    void giveBack(const QString& sql, sqlite3_stmt* st);

    // The text with every ?name parameter written as SQLite's :name (lower case); quoted text
    // and comments are left alone.
    static QString translateParameters(const QString& sql);

private:
    void openReadOnly();
    void run(const char* sql);

    QString m_file;
    sqlite3* m_db = nullptr;
    int m_level = 0;
    QMultiHash<QString, sqlite3_stmt*> m_idle;
    QSet<QString> m_viewTexts; // texts prepareView() found to be one SELECT that only reads
};

} // namespace rt
