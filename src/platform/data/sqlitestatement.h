#pragma once
// rt::SqliteStatement: a statement of a SQLite connection (see rt::Statement).
//
// How values are stored in SQLite: text as text; numbers, currency and doubles as REAL; integers
// and logicals (0 / 1) as INTEGER; dates as 'yyyy-MM-dd' and date-times as 'yyyy-MM-dd HH:mm:ss'
// text, an empty date as ''; a null as NULL. A field's declared type (CHAR(30), NUMERIC(10,2),
// DATE, LOGICAL, CURRENCY, ...) says which run-time type a column reads as.
//
//   SqliteStatement::declaredField("cname", "CHAR(30)") -> {cname, Character, 30, 0}
#include "platform/data/statement.h"
#include "platform/data/textshare.h"

#include <vector>

struct sqlite3_stmt;

namespace rt {

class SqliteConnection;

class SqliteStatement : public Statement {
public:
    SqliteStatement(SqliteConnection* owner, const QString& sql, sqlite3_stmt* st);
    ~SqliteStatement() override;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bind(int position, const Value& v) override;
    void bind(const QString& name, const Value& v) override;
    QStringList parameterNames() const override;
    bool next() override;
    void execute() override;
    void reset() override;
    int changes() const override;
    int columnCount() const override;
    FieldInfo column(int i) const override;
    Value value(int i, const FieldInfo& as) const override;
    Type storedType(int i) const override;
    // Keeps a text or a date as its bytes when reading it would make a string of its own (a
    // short text of a column whose texts repeat is read at once, as one shared string).
    void readRow(const QList<FieldInfo>& fields, RowValues& into, RowArena& arena) const override;

    // The run-time type of a declared SQL type; Type::Null for an empty declaration.
    static FieldInfo declaredField(const QString& name, const QString& declaredType);

private:
    // The text of a column of the current row, shared with the same text of an earlier row when
    // it is short (rt::TextShare).
    QString text(int i, const char* p, int length) const;
    TextShare& share(int i) const {
        if (size_t(i) >= m_share.size()) growShares(i);
        return m_share[size_t(i)];
    }
    void growShares(int i) const;
    int bindText(int position, QStringView text);

    SqliteConnection* m_owner;
    QString m_sql;
    sqlite3_stmt* m_st;
    int m_changes = 0;
    mutable std::vector<TextShare> m_share; // one per result column, made on first use
    // The bytes of each text parameter as last bound (SQLite reads them where they are), given
    // back only after the statement's bindings are cleared, when it goes.
    std::vector<QByteArray> m_bound;
};

} // namespace rt
