/*
 * Carries values between the run time and one prepared SQLite statement. Parameters go in as text,
 * REAL or INTEGER, next() steps through the rows, and value() or readRow() turn the columns back
 * into run-time values by the field types that declaredField() worked out from the declared SQL
 * types. The text bytes bound and the strings shared between rows belong to the statement object.
 * Bind before the first next(), and call reset() before binding again. The connection must outlive
 * the statement, because the destructor hands the prepared statement back to it.
 */
#include "platform/data/sqlitestatement.h"

#include "platform/data/sqliteconnection.h"
#include "platform/data/sqliteerror.h"
#include "platform/value/utf8.h"

#include <algorithm>
#include <sqlite3.h>

namespace rt {

namespace {

// An invalid date becomes a text of no characters, which is how an empty date is stored. A null
// never gets here, since bind() deals with it first.
QString dateText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString stampText(const QDateTime& t) {
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// Gives -1 at the first character that is not a digit, so a month of "0x" makes an invalid QDate.
int digits(const char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// 'yyyy-MM-dd' read without the cost of a general date parser.
QDate parseDate(const char* p, int len) {
    // The length is checked before p[4] and p[7] are read. An empty text fails here and reads as
    // an empty date; a longer text passes, so a stored date-time gives its date part.
    if (!p || len < 10 || p[4] != '-' || p[7] != '-') return QDate();
    return QDate(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2));
}

// A text of 10 to 18 characters reads as midnight of its date. The separators after the date are
// not looked at, so "2024-05-01T08:30:00" reads the same as with a space.
QDateTime parseStamp(const char* p, int len) {
    if (!p) return QDateTime();
    QDate d = parseDate(p, len);
    if (!d.isValid()) return QDateTime();
    if (len < 19) return QDateTime(d, QTime(0, 0));
    return QDateTime(d, QTime(digits(p + 11, 2), digits(p + 14, 2), digits(p + 17, 2)));
}

Value textValue(QString&& text, Type type, int width) {
    return type == Type::Character ? Value::character(std::move(text), width)
                                   : Value::memo(std::move(text));
}

// What a text column's bytes read as: the readers of fields kept as bytes (rt::RowValues).
Value readText(const char* p, int length, Type type, int width) {
    return textValue(utf8Text(p, length), type, width);
}

// The unnamed width is there only to give this the same signature as readText(), since readRow()
// hands one or the other to keepBytes().
Value readDateText(const char* p, int length, Type type, int) {
    return type == Type::Date ? Value(parseDate(p, length)) : Value(parseStamp(p, length));
}

bool isTextOrDate(Type t) {
    return t == Type::Character || t == Type::Memo || t == Type::Date || t == Type::DateTime;
}

// A declared type as written: a name of letters and spaces, then "(width)" or
// "(width, decimals)", with blanks allowed around every part ("NUMERIC ( 10 , 2 )"). A text of
// any other shape has no name; a number too large to hold reads as 0.
struct DeclaredShape {
    // Stays empty when the text has another shape, which declaredField() takes as no declared
    // type.
    QString base;
    int width = 0, decimals = 0;
};

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

bool isNameChar(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u' ';
}

// What follows the name: blanks, the optional bracket, blanks, the end. False when it is not so.
bool readSize(QStringView t, qsizetype i, DeclaredShape& shape) {
    const qsizetype n = t.size();
    auto blanks = [&] { while (i < n && isBlank(t[i])) ++i; };
    // Answers whether at least one digit was read, so empty brackets as in "CHAR()" are refused.
    auto number = [&](int& into) {
        const qsizetype from = i;
        while (i < n && t[i] >= u'0' && t[i] <= u'9') ++i;
        into = t.sliced(from, i - from).toInt();
        return i > from;
    };
    blanks();
    if (i < n && t[i] == u'(') {
        ++i;
        blanks();
        if (!number(shape.width)) return false;
        blanks();
        if (i < n && t[i] == u',') {
            ++i;
            blanks();
            if (!number(shape.decimals)) return false;
            blanks();
        }
        if (i >= n || t[i] != u')') return false;
        ++i;
        blanks();
    }
    // Anything after the closing bracket other than blanks spoils the whole text: "CHAR(30) X" has
    // no name, "CHAR(30) " does.
    return i == n;
}

DeclaredShape readShape(QStringView t) {
    DeclaredShape shape;
    const qsizetype n = t.size();
    qsizetype start = 0;
    bool spaceBefore = false; // a space among the leading blanks can itself be the name
    for (; start < n && isBlank(t[start]); ++start)
        if (t[start] == u' ') spaceBefore = true;
    qsizetype end = start;
    while (end < n && isNameChar(t[end])) ++end;
    // readSize() may have set the width before it failed, so a fresh shape is returned and not the
    // half-filled one.
    if (!readSize(t, end, shape)) return {};
    // Without a name, " (10)" still gets the name " " and so reads as Memo, while "(10)" gets none
    // and reads as Type::Null.
    if (end == start) {
        if (!spaceBefore) return {};
        shape.base = QStringLiteral(" ");
        return shape;
    }
    while (t[end - 1] == u' ') --end;
    // Only the spaces at the end of the name are cut: "NUMERIC (10,2)" gives "NUMERIC", and "LONG
    // TEXT (5)" keeps its inner space.
    shape.base = t.sliced(start, end - start).toString();
    return shape;
}

} // namespace

SqliteStatement::SqliteStatement(SqliteConnection* owner, const QString& sql, sqlite3_stmt* st)
    : m_owner(owner), m_sql(sql), m_st(st) {}

// The members go only after this body has run, so the bytes in m_bound still exist while
// giveBack() works. The bindings that point at them must be cleared before they go.
SqliteStatement::~SqliteStatement() { m_owner->giveBack(m_sql, m_st); }

void SqliteStatement::bind(int position, const Value& v) {
    int rc = SQLITE_OK;
    // Asked before the type, because a null can carry any field type.
    if (v.isNull()) {
        rc = sqlite3_bind_null(m_st, position);
    } else {
        switch (v.type()) {
        case Type::Character:
        case Type::Memo: rc = bindText(position, v.toString()); break;
        case Type::Numeric:
        case Type::Double: rc = sqlite3_bind_double(m_st, position, v.toDouble()); break;
        case Type::Currency:
            // Currency is held in ten-thousandths: 125000 units are stored as 12.5.
            rc = sqlite3_bind_double(m_st, position, double(v.currencyUnits()) / 10000.0);
            break;
        case Type::Integer:
        case Type::Logical: rc = sqlite3_bind_int64(m_st, position, v.toInt()); break;
        case Type::Date:
        case Type::DateTime:
            rc = bindText(position, v.type() == Type::Date ? dateText(v.toDate()) : stampText(v.toDateTime()));
            break;
        case Type::Null: rc = sqlite3_bind_null(m_st, position); break;
        }
    }
    if (rc != SQLITE_OK) throw sqliteError(sqlite3_db_handle(m_st), rc, m_sql);
}

// A text is bound from the statement's own copy of its bytes, kept for the parameter until it is
// bound again or the statement goes, so that SQLite need not copy it once more. A statement that
// is running keeps what it was given: SQLite refuses the bind, and the bytes it reads stay.
int SqliteStatement::bindText(int position, QStringView text) {
    // A position out of range must not reach m_bound, where 0 would index before the first
    // element. SQLite is left to refuse the bind and return the code. The bytes are local here, so
    // SQLITE_TRANSIENT makes SQLite take its own copy.
    if (position < 1 || position > sqlite3_bind_parameter_count(m_st) || sqlite3_stmt_busy(m_st)) {
        const QByteArray bytes = text.toUtf8();
        return sqlite3_bind_text(m_st, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    // Growing the vector moves the QByteArray objects but not the heap bytes they point to, so
    // parameters bound earlier stay valid. Storing the texts inside the elements themselves would
    // break that.
    if (m_bound.size() < size_t(position)) m_bound.resize(size_t(position));
    QByteArray& bytes = m_bound[size_t(position) - 1];
    // This can move the bytes the old binding points to. Nothing may step the statement until the
    // next line has bound the new address.
    writeUtf8(text, bytes);
    return sqlite3_bind_text(m_st, position, bytes.constData(), int(bytes.size()), SQLITE_STATIC);
}

void SqliteStatement::bind(const QString& name, const Value& v) {
    // The connection writes parameter names in lower case, so "VP_X" has to be looked up as
    // ":vp_x".
    const QByteArray key = ":" + name.toLower().toUtf8();
    const int position = sqlite3_bind_parameter_index(m_st, key.constData());
    // SQLite counts parameters from 1 and answers 0 for a name the statement does not have.
    if (position == 0)
        throw Error(errc::VariableNotFound, QStringLiteral("Variable '%1' is not found").arg(name),
                    name);
    bind(position, v);
}

// A name used twice in the text is one SQLite parameter, so it is listed once. A bare "?" has no
// name and is left out; it can be bound by position only.
QStringList SqliteStatement::parameterNames() const {
    QStringList names;
    const int n = sqlite3_bind_parameter_count(m_st);
    for (int i = 1; i <= n; ++i) {
        const char* name = sqlite3_bind_parameter_name(m_st, i);
        if (name && name[0] == ':') names << QString::fromUtf8(name + 1);
    }
    return names;
}

bool SqliteStatement::next() {
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) {
        // The count belongs to the whole connection, so it is taken now, before another statement
        // changes it. A SELECT does not set it and leaves the count of an earlier write.
        m_changes = sqlite3_changes(sqlite3_db_handle(m_st));
        return false;
    }
    // The error is made before the reset, while the connection still holds this failure's message.
    // The reset then ends the failed run, so that the statement can be bound and run again.
    const Error e = sqliteError(sqlite3_db_handle(m_st), sqlite3_extended_errcode(sqlite3_db_handle(m_st)), m_sql);
    sqlite3_reset(m_st);
    throw e;
}

// Steps to the end even when rows come back, because next() records the number of changes only at
// the end.
void SqliteStatement::execute() {
    while (next()) {
    }
}

void SqliteStatement::reset() {
    sqlite3_reset(m_st);
    // Resetting alone would keep the old values. After this every parameter is NULL until bound
    // again, and SQLite no longer points into m_bound.
    sqlite3_clear_bindings(m_st);
}

int SqliteStatement::changes() const { return m_changes; }

int SqliteStatement::columnCount() const { return sqlite3_column_count(m_st); }

FieldInfo SqliteStatement::column(int i) const {
    // SQLite gives a declared type only for a plain table column. An expression such as count(*)
    // has none, gets Type::Null, and value() then reads it by what is stored.
    const char* decl = sqlite3_column_decltype(m_st, i);
    return declaredField(QString::fromUtf8(sqlite3_column_name(m_st, i)),
                         decl ? QString::fromUtf8(decl) : QString());
}

// This is the type of the current row's value, not of the column. Ask before reading the value as
// another type, since SQLite leaves the answer undefined after a conversion.
Type SqliteStatement::storedType(int i) const {
    switch (sqlite3_column_type(m_st, i)) {
    case SQLITE_INTEGER: return Type::Integer;
    case SQLITE_FLOAT: return Type::Double;
    case SQLITE_TEXT: return Type::Character;
    case SQLITE_BLOB: return Type::Memo;
    default: return Type::Null;
    }
}

void SqliteStatement::growShares(int i) const {
    // Makes room for all the columns at once, so that a row's first pass does not resize for each
    // one. A resize invalidates references share() gave out before.
    m_share.resize(size_t(std::max(i + 1, columnCount())));
}

QString SqliteStatement::text(int i, const char* p, int length) const {
    if (length > TextShare::kLongest) return utf8Text(p, length);
    return share(i).text(p, length);
}

void SqliteStatement::readRow(const QList<FieldInfo>& fields, RowValues& into,
                              RowArena& arena) const {
    // Field i is read from result column i, so the list must follow the order of the SELECT.
    into = RowValues::inArena(arena, size_t(fields.size()));
    for (int i = 0; i < fields.size(); ++i) {
        const FieldInfo& f = fields[i];
        if (!isTextOrDate(f.type)) {
            into[size_t(i)] = value(i, f);
            continue;
        }
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(m_st, i));
        if (!p) { // a null, as in value()
            into[size_t(i)] = value(i, f);
            continue;
        }
        // The length is asked after the text, so that it counts the bytes of the UTF-8 form SQLite
        // has just made. The pointer holds only until the next step or reset.
        const int len = sqlite3_column_bytes(m_st, i);
        const bool text = f.type == Type::Character || f.type == Type::Memo;
        TextShare& shared = share(i);
        // An empty text, or a short one in a column whose texts repeat, is made into a string now.
        // Other texts and all dates stay as bytes, with the function that will read them later.
        if (text && (len == 0 || (len <= TextShare::kLongest && shared.sharing())))
            into[size_t(i)] = textValue(shared.text(p, len), f.type, f.width);
        else
            into.keepBytes(size_t(i), arena, p, len, f.type, f.width,
                           text ? readText : readDateText);
    }
}

Value SqliteStatement::value(int i, const FieldInfo& as) const {
    switch (as.type) {
    case Type::Character:
    case Type::Memo:
    case Type::Date:
    case Type::DateTime: {
        // SQLite answers no text for a null only (or when it runs out of memory, which reads as
        // an empty text, as it always has), so these types need not ask for the stored type.
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(m_st, i));
        if (!p && sqlite3_column_type(m_st, i) == SQLITE_NULL) return Value::null(as.type);
        const int len = p ? sqlite3_column_bytes(m_st, i) : 0;
        if (as.type == Type::Character || as.type == Type::Memo)
            return textValue(text(i, p, len), as.type, as.width);
        return readDateText(p, len, as.type, as.width);
    }
    default: break;
    }
    // Asked before the value is read as a number, for the same reason as in storedType().
    const int stored = sqlite3_column_type(m_st, i);
    if (stored == SQLITE_NULL) return Value::null(as.type);
    switch (as.type) {
    // A NUMERIC column stores 5.0 as the integer 5. Reading it as a double brings it back as a
    // number with the field's own decimals.
    case Type::Numeric: return Value(sqlite3_column_double(m_st, i), as.decimals);
    case Type::Double: return Value::doubleValue(sqlite3_column_double(m_st, i));
    case Type::Integer: return Value(qint64(sqlite3_column_int64(m_st, i)));
    case Type::Logical: return Value(sqlite3_column_int64(m_st, i) != 0);
    case Type::Currency: return Value::currencyFromDouble(sqlite3_column_double(m_st, i));
    default: break;
    }
    // A column of no declared type reads as what it stores.
    switch (stored) {
    case SQLITE_INTEGER: return Value(qint64(sqlite3_column_int64(m_st, i)));
    case SQLITE_FLOAT: return Value::doubleValue(sqlite3_column_double(m_st, i));
    // Text and blobs both end here, read as text.
    default: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(m_st, i));
        return Value(text(i, p, p ? sqlite3_column_bytes(m_st, i) : 0));
    }
    }
}

// "numeric(10, 2)" is split into the name NUMERIC, width 10 and decimals 2, and gives a Numeric
// field with both numbers. The name is compared whole and without regard to case.
FieldInfo SqliteStatement::declaredField(const QString& name, const QString& declaredType) {
    FieldInfo f;
    f.name = name;
    const DeclaredShape shape = readShape(declaredType);
    const QString base = shape.base.toUpper();
    const int width = shape.width;
    const int decimals = shape.decimals;
    struct Kind { const char* name; Type type; };
    static const Kind kinds[] = {
        {"CHAR", Type::Character}, {"CHARACTER", Type::Character}, {"VARCHAR", Type::Character},
        {"TEXT", Type::Memo}, {"MEMO", Type::Memo}, {"CLOB", Type::Memo},
        {"NUMERIC", Type::Numeric}, {"DECIMAL", Type::Numeric}, {"NUMBER", Type::Numeric},
        {"INTEGER", Type::Integer}, {"INT", Type::Integer}, {"BIGINT", Type::Integer},
        {"REAL", Type::Double}, {"DOUBLE", Type::Double}, {"FLOAT", Type::Double},
        {"LOGICAL", Type::Logical}, {"BOOLEAN", Type::Logical}, {"BIT", Type::Logical},
        {"CURRENCY", Type::Currency}, {"MONEY", Type::Currency},
        {"DATE", Type::Date}, {"DATETIME", Type::DateTime}, {"TIMESTAMP", Type::DateTime},
    };
    f.type = Type::Null;
    for (const Kind& k : kinds)
        if (base == QLatin1String(k.name)) f.type = k.type;
    // An unknown name, as in "VARBINARY(5)", reads as Memo. Only a missing or unreadable
    // declaration stays Type::Null.
    if (f.type == Type::Null && !base.isEmpty()) f.type = Type::Memo;
    // Width is kept for Character and Numeric alone, so the 11 of "INT(11)" is dropped.
    if (f.type == Type::Character) f.width = width;
    if (f.type == Type::Numeric) {
        f.width = width;
        f.decimals = decimals;
    }
    return f;
}

} // namespace rt
