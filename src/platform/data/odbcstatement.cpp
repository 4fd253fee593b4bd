/*
 * Runs one SQL text through Qt's query class and converts values both ways. The constructor
 * replaces the parameters with "?" and prepares the text; the bind() calls only store converted
 * values, and run() hands them to the driver. next(), execute() and the column methods run the
 * statement on first use, and m_ran keeps them from running it again until reset(). value() reads
 * the row that next() reached, so it needs a next() that returned true.
 */
#include "platform/data/odbcstatement.h"

#include "platform/data/odbcconnection.h"
#include "platform/data/odbcerror.h"
#include "platform/data/sqlparameters.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <sql.h>
#include <sqlext.h>

namespace rt {

namespace {

// Converts a value into what the driver binds. A null of a known type becomes an empty QVariant
// that still carries a type, so that the driver can tell the server what kind of parameter it is.
QVariant variantOf(const Value& v) {
    switch (v.type()) {
    case Type::Null: return QVariant();
    case Type::Character:
    case Type::Memo: {
        if (v.isNull()) return QVariant(QMetaType(QMetaType::QString));
        QString s = v.toString();
        // a null QString would travel as NULL; an empty text is a text
        if (s.isNull()) s = QString::fromLatin1("", 0);
        return s;
    }
    case Type::Numeric:
    case Type::Double:
        return v.isNull() ? QVariant(QMetaType(QMetaType::Double)) : QVariant(v.toDouble());
    case Type::Currency:
        // The units are ten-thousandths: 125000 units go out as 12.5.
        return v.isNull() ? QVariant(QMetaType(QMetaType::Double))
                          : QVariant(double(v.currencyUnits()) / 10000.0);
    case Type::Integer:
        return v.isNull() ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(qlonglong(v.toInt()));
    case Type::Logical:
        return v.isNull() ? QVariant(QMetaType(QMetaType::Bool)) : QVariant(v.toBool());
    case Type::Date:
        // A date that is not valid, such as an empty one, travels as NULL.
        return v.isNull() || !v.toDate().isValid() ? QVariant(QMetaType(QMetaType::QDate))
                                                   : QVariant(v.toDate());
    case Type::DateTime:
        return v.isNull() || !v.toDateTime().isValid() ? QVariant(QMetaType(QMetaType::QDateTime))
                                                       : QVariant(v.toDateTime());
    }
    return QVariant();
}

} // namespace

OdbcStatement::OdbcStatement(OdbcConnection* owner, const QString& sql)
    : m_owner(owner), m_sql(sql), m_query(owner->database()) {
    // m_names gets one entry for each "?", repeats included, so it also fixes the number of
    // values.
    const QString text = positionalParameters(sql, m_names);
    m_values.resize(size_t(m_names.size()));
    // Set before the query runs: Qt then need not keep the rows already passed, and they can be
    // read in one direction only.
    m_query.setForwardOnly(true);
    if (!m_query.prepare(text)) throw failure();
}

Error OdbcStatement::failure(const std::source_location& where) const {
    const QSqlResult* r = m_query.result();
    const QVariant h = r ? r->handle() : QVariant();
    void* handle = h.isValid() ? *static_cast<void* const*>(h.constData()) : nullptr;
    OdbcDiagnostic d = odbcDiagnostic(SQL_HANDLE_STMT, handle);
    if (d.text.isEmpty()) d.text = m_query.lastError().text();
    return odbcError(d.state, d.text, m_sql, where);
}

void OdbcStatement::bind(int position, const Value& v) {
    if (position < 1 || position > int(m_values.size()))
        throw Error(errc::InvalidArgument,
                    QStringLiteral("Function argument value, type, or count is invalid."));
    // Positions start at 1, the list at 0: position 1 fills m_values[0].
    m_values[size_t(position - 1)] = variantOf(v);
}

void OdbcStatement::bind(const QString& name, const Value& v) {
    bool found = false;
    // The loop does not stop at the first match: in "a = ?x OR b = ?x" both places need the value.
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0) {
            m_values[size_t(i)] = variantOf(v);
            found = true;
        }
    if (!found)
        throw Error(errc::VariableNotFound, QStringLiteral("Variable '%1' is not found").arg(name),
                    name);
}

QStringList OdbcStatement::parameterNames() const {
    QStringList out;
    // Parameters without a name are left out, and a repeated name is listed once.
    for (const QString& n : m_names)
        if (!n.isEmpty() && !out.contains(n)) out << n;
    return out;
}

void OdbcStatement::run() {
    // A place that was not bound still holds an empty QVariant and goes as NULL.
    for (size_t i = 0; i < m_values.size(); ++i) m_query.bindValue(int(i), m_values[i]);
    if (!m_query.exec()) {
        // The connection must know before the error leaves, or a later commit could take the
        // spoilt transaction for a good one.
        m_owner->statementFailed();
        throw failure();
    }
    m_ran = true;
    m_changes = m_query.isSelect() ? 0 : m_query.numRowsAffected();
}

bool OdbcStatement::next() {
    if (!m_ran) run();
    // A statement without a result set runs once here and gives false.
    return m_query.isSelect() && m_query.next();
}

void OdbcStatement::execute() {
    if (!m_ran) run();
}

void OdbcStatement::reset() {
    m_query.finish();
    m_ran = false;
    m_changes = 0;
    // The places stay but their values go, so old values cannot slip into the next run.
    std::fill(m_values.begin(), m_values.end(), QVariant());
}

// The driver describes the columns of a statement that has run; one that has not runs now, with
// the values bound so far (a null for each other parameter).
int OdbcStatement::columnCount() const {
    if (!m_ran) const_cast<OdbcStatement*>(this)->run();
    return m_query.record().count();
}

FieldInfo OdbcStatement::column(int i) const {
    if (!m_ran) const_cast<OdbcStatement*>(this)->run();
    return fieldOf(m_query.record().field(i));
}

FieldInfo OdbcStatement::fieldOf(const QSqlField& f) {
    FieldInfo info;
    info.name = f.name();
    switch (f.typeID()) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
        info.type = Type::Character;
        info.width = f.length() > 0 ? f.length() : 0;
        break;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR: info.type = Type::Memo; break;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        info.type = Type::Numeric;
        info.width = qMax(0, f.length());
        info.decimals = qMax(0, f.precision());
        break;
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT:
    case SQL_BIGINT: info.type = Type::Integer; break;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: info.type = Type::Double; break;
    case SQL_BIT: info.type = Type::Logical; break;
    case SQL_DATE:
    case SQL_TYPE_DATE: info.type = Type::Date; break;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP: info.type = Type::DateTime; break;
    // A type not listed above is read as text of any length.
    default: info.type = Type::Memo; break;
    }
    return info;
}

// Goes by the value in the current row, not by the declared column, so two rows can give different
// types for one column, as when one holds a null.
Type OdbcStatement::storedType(int i) const {
    const QVariant v = m_query.value(i);
    if (v.isNull()) return Type::Null;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return Type::Integer;
    case QMetaType::Double: return Type::Double;
    case QMetaType::Bool: return Type::Logical;
    case QMetaType::QDate: return Type::Date;
    case QMetaType::QDateTime: return Type::DateTime;
    default: return Type::Character;
    }
}

Value OdbcStatement::value(int i, const FieldInfo& as) const {
    const QVariant v = m_query.value(i);
    // A null keeps the type asked for; the conversions below would turn it into 0 or an empty
    // text.
    if (v.isNull()) return Value::null(as.type);
    switch (as.type) {
    case Type::Character: return Value::character(v.toString(), as.width);
    case Type::Memo: return Value::memo(v.toString());
    case Type::Numeric: return Value(v.toDouble(), as.decimals);
    case Type::Double: return Value::doubleValue(v.toDouble());
    case Type::Integer: return Value(qint64(v.toLongLong()));
    case Type::Logical: return Value(v.toBool());
    case Type::Currency: return Value::currencyFromDouble(v.toDouble());
    case Type::Date: return Value(v.toDate());
    case Type::DateTime: return Value(v.toDateTime());
    case Type::Null: break;
    }
    // Reached when the caller asks for Type::Null, which names no type to convert to: the value's
    // own type decides.
    switch (storedType(i)) {
    case Type::Integer: return Value(qint64(v.toLongLong()));
    case Type::Double: return Value::doubleValue(v.toDouble());
    case Type::Logical: return Value(v.toBool());
    case Type::Date: return Value(v.toDate());
    case Type::DateTime: return Value(v.toDateTime());
    default: return Value(v.toString());
    }
}

QString OdbcStatement::positionalParameters(const QString& sql, QStringList& names) {
    // ODBC binds by position only: every parameter becomes "?" and its name is kept in order.
    names.clear();
    // "a = ?x AND b = ?y" becomes "a = ? AND b = ?", with the names x and y.
    return rewriteParameters(sql, [&names](const QString& name) {
        names << name;
        return QStringLiteral("?");
    });
}

} // namespace rt
