#pragma once
// rt::OdbcStatement: a statement of an ODBC connection (see rt::Statement), through Qt's ODBC
// driver.
//
// The text's `?name` parameters become ODBC's positional `?`, each position remembering its
// name, so bind("vp_cstate", v) fills every place the name appears. Values are bound when the
// statement runs (at the first next() or at execute()). How values travel: text as text (an
// empty text as '', never as NULL), numbers and currency as doubles, integers as 64-bit
// integers, logicals as booleans, dates and date-times as such, an empty date as NULL. A
// result column reads as the run-time type of its SQL type: CHAR and VARCHAR as character with
// their width, long text as memo, NUMERIC and DECIMAL as numeric with width and decimals, the
// integer types as integer, REAL and DOUBLE as double, BIT (the server's boolean) as logical,
// DATE and TIMESTAMP as date and date-time.
//
//   auto st = conn.prepare("SELECT cname FROM person WHERE cstate = ?vp_cstate OR ?vp_cstate = ''");
//   st->bind("vp_cstate", rt::Value("OH"));   // both places
#include "platform/data/statement.h"
#include "platform/error.h"

#include <QSqlQuery>
#include <vector>

class QSqlField;

namespace rt {

class OdbcConnection;

class OdbcStatement : public Statement {
public:
    OdbcStatement(OdbcConnection* owner, const QString& sql);

    void bind(int position, const Value& v) override;
    void bind(const QString& name, const Value& v) override;
    QStringList parameterNames() const override;
    bool next() override;
    void execute() override;
    void reset() override;
    int changes() const override { return m_changes; }
    int columnCount() const override;
    FieldInfo column(int i) const override;
    Value value(int i, const FieldInfo& as) const override;
    Type storedType(int i) const override;

    // The run-time field of a column or table field the driver describes.
    static FieldInfo fieldOf(const QSqlField& f);
    // The text with each ?name written as `?`; names receives one entry per `?` (empty for a
    // positional one). Quoted text and comments are left alone.
    static QString positionalParameters(const QString& sql, QStringList& names);

private:
    void run();
    Error failure(const std::source_location& where = std::source_location::current()) const;

    OdbcConnection* m_owner;
    QString m_sql;
    QStringList m_names;          // per position
    std::vector<QVariant> m_values;
    QSqlQuery m_query;
    bool m_ran = false;
    int m_changes = 0;
};

} // namespace rt
