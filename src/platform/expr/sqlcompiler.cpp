#include "platform/expr/sqlcompiler.h"

#include "platform/error.h"
#include "platform/expr/evaluator.h"
#include "platform/expr/functionlist.h"
#include "platform/expr/printer.h"
#include "platform/expr/typeclass.h"
#include "platform/expr/valuemap.h"
#include "platform/value/datetext.h"

namespace rt::expr {

namespace {

QString quoted(const QString& name) {
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

SqlFragment wrap(const SqlFragment& inner) { return SqlFragment("(") + inner + ")"; }

SqlFragment call1(const char* name, const SqlFragment& a, const char* rest = ")") {
    return SqlFragment(QString::fromLatin1(name) + QLatin1Char('(')) + a + rest;
}

bool hasField(const Node& n) {
    if (n.kind() == NodeKind::Field) return true;
    for (int i = 0; i < n.childCount(); ++i)
        if (hasField(n.child(i))) return true;
    return false;
}

// A pattern of the run time (wildcards `any` and `one`) as a GLOB pattern.
QString toGlob(const QString& pattern, QChar any, QChar one) {
    QString out;
    for (QChar c : pattern) {
        if (c == any) out += QLatin1Char('*');
        else if (c == one) out += QLatin1Char('?');
        else if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('['))
            out += QLatin1Char('[') + c + QLatin1Char(']');
        else out += c;
    }
    return out;
}

// The same as a LIKE pattern with "\" as its escape character.
QString toLike(const QString& pattern, QChar any, QChar one) {
    QString out;
    for (QChar c : pattern) {
        if (c == any) out += QLatin1Char('%');
        else if (c == one) out += QLatin1Char('_');
        else if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\') + c;
        else out += c;
    }
    return out;
}

} // namespace

SqlFragment SqlCompiler::compile(const Node& node) const {
    if (node.type() == Type::Null)
        throw Error(errc::SyntaxError,
                    QStringLiteral("'%1' must be checked before it is compiled.").arg(Printer::print(node).trimmed()));
    return operand(node, false);
}

SqlFragment SqlCompiler::parameter(const Value& v) const {
    if (m_dialect == Dialect::SQLite) return SqlFragment("?", {v});
    // The server is told each parameter's type, so that length(?) or ? = '' are never ambiguous.
    const char* type = "text";
    switch (classOf(v.type())) {
    case TypeClass::Number: type = "numeric"; break;
    case TypeClass::Logical: type = "boolean"; break;
    case TypeClass::Date: type = "date"; break;
    case TypeClass::DateTime: type = "timestamp"; break;
    default: break;
    }
    return SqlFragment(QStringLiteral("CAST(? AS %1)").arg(QLatin1String(type)), {v});
}

SqlFragment SqlCompiler::operand(const Node& node, bool asStamp) const {
    switch (node.kind()) {
    case NodeKind::Literal: {
        Value v = node.value();
        if (asStamp && v.type() == Type::Date)
            v = v.toDate().isValid() ? Value(QDateTime(v.toDate(), QTime(0, 0))) : Value(QDateTime());
        return parameter(v);
    }
    case NodeKind::Field:
        return SqlFragment(node.table().isEmpty() ? quoted(node.field())
                                                  : quoted(node.table()) + QLatin1Char('.') + quoted(node.field()));
    case NodeKind::Paren:
    case NodeKind::Plus: return operand(node.child(0), asStamp);
    case NodeKind::Negate: return SqlFragment("(-") + operand(node.child(0), false) + ")";
    case NodeKind::Not: return SqlFragment("(NOT ") + operand(node.child(0), false) + ")";
    case NodeKind::Binary: return binary(node);
    case NodeKind::Between:
        return wrap(compare(BinaryOp::GreaterEqual, node.child(0), node.child(1)) + " AND " +
                    compare(BinaryOp::LessEqual, node.child(0), node.child(2)));
    case NodeKind::Like: return like(node.child(0), node.child(1), QLatin1Char('%'), QLatin1Char('_'));
    case NodeKind::IsNull: return SqlFragment("(") + operand(node.child(0), false) + " IS NULL)";
    case NodeKind::In: return anyEqual(node, 1);
    case NodeKind::Call: return call(node);
    }
    return SqlFragment();
}

SqlFragment SqlCompiler::binary(const Node& node) const {
    const Node& l = node.child(0);
    const Node& r = node.child(1);
    auto infix = [&](const char* op) {
        return wrap(operand(l, false) + QString::fromLatin1(op) + operand(r, false));
    };
    switch (node.op()) {
    case BinaryOp::Or: return infix(" OR ");
    case BinaryOp::And: return infix(" AND ");
    case BinaryOp::Add: return classOf(node.type()) == TypeClass::Text ? infix(" || ") : infix(" + ");
    case BinaryOp::Subtract: return infix(" - ");
    case BinaryOp::Multiply: return infix(" * ");
    case BinaryOp::Divide:
        return SqlFragment("(CAST(") + operand(l, false) +
               (m_dialect == Dialect::SQLite ? " AS REAL) / " : " AS double precision) / ") + operand(r, false) + ")";
    case BinaryOp::Power:
        return SqlFragment(m_dialect == Dialect::SQLite ? "pow(" : "power(") + operand(l, false) + ", " +
               operand(r, false) + ")";
    default: return compare(node.op(), l, r);
    }
}

SqlFragment SqlCompiler::compare(BinaryOp op, const Node& left, const Node& right) const {
    const TypeClass lc = classOf(left.type()), rc = classOf(right.type());
    const bool stamps = lc == TypeClass::DateTime || rc == TypeClass::DateTime;
    const SqlFragment a = operand(left, stamps), b = operand(right, stamps);
    if (lc == TypeClass::Text) return textCompare(op, a, b);
    const char* sqlOp = "=";
    switch (op) {
    case BinaryOp::NotEqual: sqlOp = "<>"; break;
    case BinaryOp::Less: sqlOp = "<"; break;
    case BinaryOp::LessEqual: sqlOp = "<="; break;
    case BinaryOp::Greater: sqlOp = ">"; break;
    case BinaryOp::GreaterEqual: sqlOp = ">="; break;
    default: break;
    }
    return wrap(a + (QLatin1Char(' ') + QString::fromLatin1(sqlOp) + QLatin1Char(' ')) + b);
}

SqlFragment SqlCompiler::textCompare(BinaryOp op, const SqlFragment& a, const SqlFragment& b) const {
    auto rtrim = [](const SqlFragment& x) { return call1("rtrim", x, ", ' ')"); };
    const bool exact = op == BinaryOp::ExactEqual || m_exact == Exact::On;
    const SqlFragment eq =
        exact ? wrap(rtrim(a) + " = " + rtrim(b))
              : SqlFragment("(CASE WHEN ") + a + " IS NULL OR " + b + " IS NULL THEN NULL WHEN length(" + b +
                    ") = 0 THEN TRUE WHEN length(" + a + ") >= length(" + b + ") THEN (substr(" + a +
                    ", 1, length(" + b + ")) = " + b + ") ELSE (substr(" + b + ", 1, length(" + a + ")) = " + a +
                    " AND rtrim(substr(" + b + ", length(" + a + ") + 1), ' ') = '') END)";
    const char* collate = m_dialect == Dialect::PostgreSQL ? " COLLATE \"C\" < " : " < ";
    const SqlFragment less = wrap(rtrim(a) + collate + rtrim(b));
    switch (op) {
    case BinaryOp::Equal:
    case BinaryOp::ExactEqual: return eq;
    case BinaryOp::NotEqual: return SqlFragment("(NOT ") + eq + ")";
    case BinaryOp::Less: return SqlFragment("(") + less + " AND NOT " + eq + ")";
    case BinaryOp::LessEqual: return SqlFragment("(") + less + " OR " + eq + ")";
    case BinaryOp::Greater: return SqlFragment("(NOT (") + less + " OR " + eq + "))";
    default: return SqlFragment("(NOT (") + less + " AND NOT " + eq + "))";
    }
}

SqlFragment SqlCompiler::like(const Node& value, const Node& pattern, QChar any, QChar one) const {
    if (hasField(pattern))
        throw Error(errc::SyntaxError,
                    QStringLiteral("The pattern of LIKE must be a constant text: '%1'.")
                        .arg(Printer::print(pattern).trimmed()),
                    Printer::print(pattern).trimmed());
    const Value p = Evaluator(m_exact, m_dates).evaluate(pattern, ValueMap());
    const SqlFragment text = call1("rtrim", operand(value, false), ", ' ')");
    if (m_dialect == Dialect::SQLite)
        return SqlFragment("(") + text + " GLOB " +
               parameter(p.isNull() ? p : Value(toGlob(p.toString(), any, one))) + ")";
    return SqlFragment("(") + text + " LIKE " + parameter(p.isNull() ? p : Value(toLike(p.toString(), any, one))) +
           " ESCAPE '\\')";
}

SqlFragment SqlCompiler::anyEqual(const Node& node, int first) const {
    SqlFragment out("(");
    for (int i = first; i < node.childCount(); ++i) {
        if (i > first) out += " OR ";
        out += compare(BinaryOp::Equal, node.child(first - 1), node.child(i));
    }
    return out + ")";
}

SqlFragment SqlCompiler::xempty(const Node& arg) const {
    const SqlFragment a = operand(arg, false);
    const bool lite = m_dialect == Dialect::SQLite;
    switch (classOf(arg.type())) {
    case TypeClass::Text:
        return SqlFragment("(") + a + " IS NULL OR " + (lite ? "trim(" : "btrim(") + a +
               (lite ? ", ' ' || char(9) || char(10) || char(13)) = '')"
                     : ", ' ' || chr(9) || chr(10) || chr(13)) = '')");
    case TypeClass::Number: return SqlFragment("(") + a + " IS NULL OR " + a + " = 0)";
    case TypeClass::Logical:
        return lite ? SqlFragment("(") + a + " IS NULL OR " + a + " = 0)"
                    : SqlFragment("(") + a + " IS NULL OR NOT " + a + ")";
    default:
        return lite ? SqlFragment("(") + a + " IS NULL OR " + a + " = '')"
                    : SqlFragment("(") + a + " IS NULL)";
    }
}

SqlFragment SqlCompiler::dtoc(const Node& arg) const {
    const SqlFragment a = operand(arg, false);
    const bool lite = m_dialect == Dialect::SQLite;
    auto part = [&](char which) -> SqlFragment {
        if (lite) {
            if (which == 'm') return SqlFragment("strftime('%m', ") + a + ")";
            if (which == 'd') return SqlFragment("strftime('%d', ") + a + ")";
            return m_dates.century ? SqlFragment("strftime('%Y', ") + a + ")"
                                   : SqlFragment("substr(strftime('%Y', ") + a + "), 3, 2)";
        }
        const char* format = which == 'm' ? "'MM')" : which == 'd' ? "'DD')" : m_dates.century ? "'YYYY')" : "'YY')";
        return SqlFragment("to_char(") + a + ", " + format;
    };
    const char* order = m_dates.order() == DateOrder::MonthDayYear   ? "mdy"
                        : m_dates.order() == DateOrder::DayMonthYear ? "dmy"
                                                                     : "ymd";
    const SqlFragment sep = parameter(Value(QString(m_dates.separator())));
    const SqlFragment text = part(order[0]) + " || " + sep + " || " + part(order[1]) + " || " + sep + " || " + part(order[2]);
    SqlFragment out = SqlFragment("(CASE WHEN ") + a + " IS NULL THEN NULL";
    if (lite) out += SqlFragment(" WHEN ") + a + " = '' THEN " + parameter(Value(formatDate(QDate(), m_dates)));
    return out + " ELSE " + text + " END)";
}

SqlFragment SqlCompiler::call(const Node& node) const {
    const FunctionInfo* f = FunctionList::find(node.name());
    if (!f)
        throw Error(errc::SyntaxError,
                    QStringLiteral("'%1' is not a function that conditions may call.").arg(node.name()),
                    node.name());
    const bool lite = m_dialect == Dialect::SQLite;
    auto arg = [&](int i) { return operand(node.child(i), false); };
    switch (f->id) {
    case Function::Upper: return call1("upper", arg(0));
    case Function::Trim: return call1("rtrim", arg(0), ", ' ')");
    case Function::LTrim: return call1("ltrim", arg(0), ", ' ')");
    case Function::AllTrim: return call1(lite ? "trim" : "btrim", arg(0), ", ' ')");
    case Function::At:
        return SqlFragment("(CASE WHEN length(") + arg(0) + ") = 0 THEN 0 ELSE " +
               (lite ? call1("instr", arg(1) + ", " + arg(0)) : call1("strpos", arg(1) + ", " + arg(0))) + " END)";
    case Function::Between:
        return wrap(compare(BinaryOp::GreaterEqual, node.child(0), node.child(1)) + " AND " +
                    compare(BinaryOp::LessEqual, node.child(0), node.child(2)));
    case Function::InList: return anyEqual(node, 1);
    case Function::Like: return like(node.child(1), node.child(0), QLatin1Char('*'), QLatin1Char('?'));
    case Function::XEmpty: return xempty(node.child(0));
    case Function::IsNull: return SqlFragment("(") + arg(0) + " IS NULL)";
    case Function::Dtoc: return dtoc(node.child(0));
    case Function::Round:
        return lite ? call1("round", arg(0) + ", " + arg(1))
                    : SqlFragment("round(CAST(") + arg(0) + " AS numeric), CAST(" + arg(1) + " AS integer))";
    case Function::Int: return lite ? SqlFragment("CAST(") + arg(0) + " AS INTEGER)" : call1("trunc", arg(0));
    case Function::Iif:
        return SqlFragment("(CASE WHEN ") + arg(0) + " THEN " + arg(1) + " ELSE " + arg(2) + " END)";
    }
    return SqlFragment();
}

} // namespace rt::expr
