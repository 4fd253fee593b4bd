/*
 * Translates a checked expression tree into an SQL condition for SQLite or PostgreSQL, with
 * literals passed as parameters. compile() starts the recursion in operand(), which sends chains
 * of operators to chain() and other nodes to build(), and adds each construct's parsing cost to
 * the fragment. Comparisons, including those inside BETWEEN and IN, meet in compare(), where texts
 * get their own rules. At the end compile() checks the collected cost against the limits. The
 * numbers in cost() and compareCost() describe the SQL written here, so the two must change
 * together.
 */
#include "platform/expr/sqlcompiler.h"

#include "platform/error.h"
#include "platform/expr/evaluator.h"
#include "platform/expr/functionlist.h"
#include "platform/expr/printer.h"
#include "platform/expr/typeclass.h"
#include "platform/expr/valuemap.h"
#include "platform/value/datetext.h"

#include <algorithm>
#include <vector>

namespace rt::expr {

namespace {

// Doubling an inner quote keeps the whole name one SQL identifier: a"b becomes "a""b".
QString quoted(const QString& name) {
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

SqlFragment wrap(const SqlFragment& inner) { return SqlFragment("(") + inner + ")"; }

// The last argument ends the call and may bring further arguments: with ", ' ')" the result is
// rtrim(x, ' ').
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
    // The wildcards are tested first, so "*" stays a wildcard when it is passed as `any` but
    // becomes the literal "[*]" when `any` is "%". With "%" and "_", the pattern "B%*" gives
    // "B*[*]".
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
    // With "*" and "?" as wildcards, "a_b*" gives "a\_b%": the underscore must be escaped or it
    // would match any character.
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

// What the parser reading a fragment needs at most: SQLite's parser stack holds 100 entries and
// its expression trees may be 1000 high; the rest is left for the statement around the condition.
constexpr int kMaxStack = 70;
// Together with the stack limit this is tested once, in compile(), on the totals of the whole
// condition.
constexpr int kMaxHeight = 800;

SqlFragment deeper(SqlFragment f, Cost c) {
    f.stack += c.stack;
    f.height += c.height;
    return f;
}

// Operators whose chains ("a + b - c", "x AND y AND z") are written as one flat list, which SQL
// reads left to right as the tree means them. Each group is one level of SQL's precedence.
enum class Chain { None, Sum, Concat, Product, And, Or };

// Relies on the types set by the checker: "+" on texts is "||" in SQL and so must not share a flat
// list with "+" on numbers. Comparisons and "^" give None and keep their own parentheses.
Chain chainOf(const Node& n) {
    if (n.kind() != NodeKind::Binary) return Chain::None;
    switch (n.op()) {
    case BinaryOp::Add: return classOf(n.type()) == TypeClass::Text ? Chain::Concat : Chain::Sum;
    case BinaryOp::Subtract: return Chain::Sum;
    case BinaryOp::Multiply:
    case BinaryOp::Divide: return Chain::Product;
    case BinaryOp::And: return Chain::And;
    case BinaryOp::Or: return Chain::Or;
    default: return Chain::None;
    }
}

// The left operand of a chain's link, seen through parentheses: "(a + b) + c" is "a + b + c".
const Node& leftOf(const Node& n) {
    // Only left operands may lose their parentheses. In "a - (b - c)" the right one is compiled as
    // a chain of its own, which keeps its grouping.
    const Node* left = &n.child(0);
    while (left->kind() == NodeKind::Paren) left = &left->child(0);
    return *left;
}

// Cuts for error messages: 57 characters and three dots make 60 at most.
QString shortText(const Node& node) {
    const QString text = Printer::print(node).simplified();
    return text.size() > 60 ? text.left(57) + QStringLiteral("...") : text;
}

} // namespace

// Type::Null on the root means that the checker has not run; the code below chooses SQL by node
// types and needs them set.
SqlFragment SqlCompiler::compile(const Node& node) const {
    if (node.type() == Type::Null)
        throw Error(errc::SyntaxError,
                    QStringLiteral("'%1' must be checked before it is compiled.").arg(Printer::print(node).trimmed()));
    SqlFragment out = operand(node, false);
    // Never a statement that the database refuses for its depth: the condition is refused here,
    // with a message that says why.
    if (out.stack > kMaxStack || out.height > kMaxHeight)
        throw Error(errc::SyntaxError,
                    QStringLiteral("The condition '%1' is too long or nested too deeply to be run on the data.")
                        .arg(shortText(node)),
                    shortText(node));
    return out;
}

// The links of a chain, first to last: the first operand, then each operator's node, whose right
// child is the operand after it.
SqlFragment SqlCompiler::chain(const Node& node) const {
    // For "a + b - c" the root is the "-" node. Walking left collects "-", then "+", and stops at
    // a, which belongs to no Sum chain; reversed, the links write "(a + b - c)". The left walk is
    // a loop, so a long chain does not deepen the recursion here.
    const Chain group = chainOf(node);
    std::vector<const Node*> links;
    const Node* first = &node;
    while (chainOf(*first) == group) {
        links.push_back(first);
        first = &leftOf(*first);
    }
    std::reverse(links.begin(), links.end());
    auto opText = [&](const Node& link) -> const char* {
        switch (link.op()) {
        case BinaryOp::Add: return group == Chain::Concat ? " || " : " + ";
        case BinaryOp::Subtract: return " - ";
        case BinaryOp::Multiply: return " * ";
        case BinaryOp::Divide: return " / ";
        case BinaryOp::And: return " AND ";
        default: return " OR ";
        }
    };
    // "/" divides as real numbers: what stands before the first division is made real, and
    // everything after it is real already.
    size_t firstDivision = links.size();
    // Without a division the index stays at links.size(), which the loop below never reaches, so
    // no cast is written.
    for (size_t i = 0; i < links.size(); ++i)
        if (links[i]->op() == BinaryOp::Divide) { firstDivision = i; break; }
    SqlFragment out = operand(*first, false);
    for (size_t i = 0; i < links.size(); ++i) {
        // The cast encloses everything written so far: in "a * b / c * d" the division is link 1,
        // giving "(CAST(a * b AS REAL) / c * d)". Without it, two integers would divide as
        // integers, 1 / 2 giving 0.
        if (i == firstDivision)
            out = SqlFragment("CAST(") + out +
                  (m_dialect == Dialect::SQLite ? " AS REAL)" : " AS double precision)");
        out += SqlFragment(opText(*links[i])) + operand(links[i]->child(1), false);
    }
    const bool cast = firstDivision < links.size();
    // A flat list still becomes a left-leaning tree in the database, one level for each operator,
    // while the stack need stays the same however long the list is. Three operators with a
    // division cost 6 stack entries and 4 levels.
    return deeper(SqlFragment("(") + out + ")", {cast ? 6 : 4, int(links.size()) + (cast ? 1 : 0)});
}

// The value travels with its "?", so a fragment that is written twice must bring its value twice,
// in the order of the text.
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

// Compile children through here rather than through build(), or their cost is missing from the
// totals. chain() adds its own cost, so cost() is not called for it.
SqlFragment SqlCompiler::operand(const Node& node, bool asStamp) const {
    if (chainOf(node) != Chain::None) return chain(node);
    return deeper(build(node, asStamp), cost(node));
}

// asStamp is set when the other side of a comparison is a date with time; parentheses and a unary
// plus hand it on to what they hold.
SqlFragment SqlCompiler::build(const Node& node, bool asStamp) const {
    switch (node.kind()) {
    case NodeKind::Literal: {
        // A date literal becomes midnight of its day, so that both sides compare as timestamps. An
        // empty date becomes an empty timestamp, not midnight of some day.
        Value v = node.value();
        if (asStamp && v.type() == Type::Date)
            v = v.toDate().isValid() ? Value(QDateTime(v.toDate(), QTime(0, 0))) : Value(QDateTime());
        return parameter(v);
    }
    case NodeKind::Field:
        // A field without a table, such as a formula's own variable, is written without a
        // qualifier.
        return SqlFragment(node.table().isEmpty() ? quoted(node.field())
                                                  : quoted(node.table()) + QLatin1Char('.') + quoted(node.field()));
    // Both vanish from the SQL, as the other constructs write their own parentheses; cost() counts
    // them as nothing for that reason.
    case NodeKind::Paren:
    case NodeKind::Plus: return operand(node.child(0), asStamp);
    // The parenthesis also separates repeated signs: "- -x" gives "(-(-x))", where "--" would
    // start an SQL comment.
    case NodeKind::Negate: return SqlFragment("(-") + operand(node.child(0), false) + ")";
    case NodeKind::Not: return SqlFragment("(NOT ") + operand(node.child(0), false) + ")";
    case NodeKind::Binary: return binary(node);
    // Both bounds are inclusive. Using compare() twice instead of SQL's BETWEEN gives text bounds
    // the rules of textCompare(); the tested value is compiled twice.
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

// Comparisons and "^"; the other operators are chains (chain()).
SqlFragment SqlCompiler::binary(const Node& node) const {
    const Node& l = node.child(0);
    const Node& r = node.child(1);
    switch (node.op()) {
    case BinaryOp::Power:
        return SqlFragment(m_dialect == Dialect::SQLite ? "pow(" : "power(") + operand(l, false) + ", " +
               operand(r, false) + ")";
    default: return compare(node.op(), l, r);
    }
}

// Either side being a date with time is enough to widen date literals on both. The left side's
// class alone selects the text rules, so the checker must have matched the classes before.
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
    // "==" on anything but text ends up as a plain "=", since exactness concerns only texts.
    return wrap(a + (QLatin1Char(' ') + QString::fromLatin1(sqlOp) + QLatin1Char(' ')) + b);
}

// The operands appear many times in the result, so nested text comparisons grow quickly in length.
SqlFragment SqlCompiler::textCompare(BinaryOp op, const SqlFragment& a, const SqlFragment& b) const {
    auto rtrim = [](const SqlFragment& x) { return call1("rtrim", x, ", ' ')"); };
    const bool exact = op == BinaryOp::ExactEqual || m_exact == Exact::On;
    // Inexact equality asks whether the left text begins with the right one: 'Boston' = 'Bos'
    // compares substr('Boston', 1, 3) and is true. When the left is shorter, the rest of the right
    // must be blanks: 'Bos' = 'Bos  ' is true, 'Bos' = 'Boston' false because 'ton' remains. An
    // empty right side matches every text, so NULL is tested before it; otherwise NULL = '' would
    // come out true.
    const SqlFragment eq =
        exact ? wrap(rtrim(a) + " = " + rtrim(b))
              : SqlFragment("(CASE WHEN ") + a + " IS NULL OR " + b + " IS NULL THEN NULL WHEN length(" + b +
                    ") = 0 THEN TRUE WHEN length(" + a + ") >= length(" + b + ") THEN (substr(" + a +
                    ", 1, length(" + b + ")) = " + b + ") ELSE (substr(" + b + ", 1, length(" + a + ")) = " + a +
                    " AND rtrim(substr(" + b + ", length(" + a + ") + 1), ' ') = '') END)";
    // PostgreSQL would otherwise order by the database's locale; "C" orders by byte values, as
    // SQLite does by default.
    const char* collate = m_dialect == Dialect::PostgreSQL ? " COLLATE \"C\" < " : " < ";
    const SqlFragment less = wrap(rtrim(a) + collate + rtrim(b));
    // The order operators are built from less and eq so that they agree with equality. With
    // inexact comparison 'Boston' > 'Bos' is false, because eq is true, and 'Boston' >= 'Bos' is
    // true. With exact comparison eq is false and ">" becomes true.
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
    // The wildcards are translated while compiling, so the pattern's value must be known now and
    // cannot come from a row.
    if (hasField(pattern))
        throw Error(errc::SyntaxError,
                    QStringLiteral("The pattern of LIKE must be a constant text: '%1'.")
                        .arg(Printer::print(pattern).trimmed()),
                    Printer::print(pattern).trimmed());
    // A constant pattern may still be an expression, such as 'B' + '%'; with no field in it, an
    // empty row is enough to evaluate it.
    const Value p = Evaluator(m_exact, m_dates).evaluate(pattern, ValueMap());
    const SqlFragment text = call1("rtrim", operand(value, false), ", ' ')");
    // GLOB is used because SQLite's own LIKE ignores the case of ASCII letters. A null pattern is
    // passed on as null, which makes the result NULL instead of matching an empty pattern.
    if (m_dialect == Dialect::SQLite)
        return SqlFragment("(") + text + " GLOB " +
               parameter(p.isNull() ? p : Value(toGlob(p.toString(), any, one))) + ")";
    return SqlFragment("(") + text + " LIKE " + parameter(p.isNull() ? p : Value(toLike(p.toString(), any, one))) +
           " ESCAPE '\\')";
}

// The value to test is the child just before `first`. For "A IN (1, 2)" SQLite gets ((A = ?) OR (A
// = ?)), each part following the rules of compare(), which SQL's own IN would not do for texts. At
// least one item is needed, or only "()" would remain.
SqlFragment SqlCompiler::anyEqual(const Node& node, int first) const {
    SqlFragment out("(");
    for (int i = first; i < node.childCount(); ++i) {
        if (i > first) out += " OR ";
        out += compare(BinaryOp::Equal, node.child(first - 1), node.child(i));
    }
    return out + ")";
}

// NULL counts as empty for every type. A text is also empty when it holds nothing but blanks,
// tabs, line feeds and carriage returns; a number when it is 0, a logical when it is false.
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
        // In SQLite an empty date may also be held as an empty text, so both forms are tested; a
        // PostgreSQL date column cannot hold ''.
        return lite ? SqlFragment("(") + a + " IS NULL OR " + a + " = '')"
                    : SqlFragment("(") + a + " IS NULL)";
    }
}

SqlFragment SqlCompiler::dtoc(const Node& arg) const {
    const SqlFragment a = operand(arg, false);
    const bool lite = m_dialect == Dialect::SQLite;
    // Writes one part of the date, chosen by 'm', 'd' or, for any other letter, the year. SQLite's
    // year is cut from four digits when the century is off: '2024' from position 3 gives '24'.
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
    // The three letters of the order select the parts: "dmy" with "/" and no century turns 1 May
    // 2024 into 01/05/24.
    const SqlFragment text = part(order[0]) + " || " + sep + " || " + part(order[1]) + " || " + sep + " || " + part(order[2]);
    SqlFragment out = SqlFragment("(CASE WHEN ") + a + " IS NULL THEN NULL";
    // strftime() gives NULL for '', which would make the whole text NULL; the empty date's text is
    // therefore worked out here and passed as a parameter.
    if (lite) out += SqlFragment(" WHEN ") + a + " = '' THEN " + parameter(Value(formatDate(QDate(), m_dates)));
    return out + " ELSE " + text + " END)";
}

SqlFragment SqlCompiler::call(const Node& node) const {
    const FunctionInfo* f = FunctionList::find(node.name());
    // The function list is the gate: a name outside it is refused here and never reaches the
    // database.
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
    // The text to find is argument 0, but instr() and strpos() take it second, hence the swap. An
    // empty one gives 0, where both functions would report position 1.
    case Function::At:
        return SqlFragment("(CASE WHEN length(") + arg(0) + ") = 0 THEN 0 ELSE " +
               (lite ? call1("instr", arg(1) + ", " + arg(0)) : call1("strpos", arg(1) + ", " + arg(0))) + " END)";
    case Function::Between:
        return wrap(compare(BinaryOp::GreaterEqual, node.child(0), node.child(1)) + " AND " +
                    compare(BinaryOp::LessEqual, node.child(0), node.child(2)));
    case Function::InList: return anyEqual(node, 1);
    // The function takes its pattern first and uses "*" and "?", while the operator has the value
    // first and uses "%" and "_"; like() serves both.
    case Function::Like: return like(node.child(1), node.child(0), QLatin1Char('*'), QLatin1Char('?'));
    case Function::XEmpty: return xempty(node.child(0));
    case Function::IsNull: return SqlFragment("(") + arg(0) + " IS NULL)";
    case Function::Dtoc: return dtoc(node.child(0));
    // PostgreSQL has round() with a number of digits only for numeric and integer arguments, so
    // both are cast.
    case Function::Round:
        return lite ? call1("round", arg(0) + ", " + arg(1))
                    : SqlFragment("round(CAST(") + arg(0) + " AS numeric), CAST(" + arg(1) + " AS integer))";
    // Both forms cut toward zero: -3.7 gives -3, where a floor would give -4.
    case Function::Int: return lite ? SqlFragment("CAST(") + arg(0) + " AS INTEGER)" : call1("trunc", arg(0));
    // A NULL condition takes the third argument, as CASE treats it like false.
    case Function::Iif:
        return SqlFragment("(CASE WHEN ") + arg(0) + " THEN " + arg(1) + " ELSE " + arg(2) + " END)";
    }
    return SqlFragment();
}

// The parser stack entries and tree levels that each construct adds at its deepest operand, as
// SQLite reads the SQL written above; a little more, never less (tests hold every construct,
// nested as deep as these let it, against SQLite itself).
Cost SqlCompiler::compareCost(BinaryOp op, const Node& left) const {
    // Follows the branches of compare() and textCompare(). An inexact "=" on texts costs {16, 6},
    // so ">" on them, which adds {7, 3} for its NOT and OR, costs {23, 9}.
    if (classOf(left.type()) != TypeClass::Text) return {3, 1};
    const bool exact = op == BinaryOp::ExactEqual || m_exact == Exact::On;
    const Cost eq = exact ? Cost{7, 3} : Cost{16, 6};
    switch (op) {
    case BinaryOp::Equal:
    case BinaryOp::ExactEqual: return eq;
    case BinaryOp::NotEqual: return {eq.stack + 3, eq.height + 1};
    case BinaryOp::Less: return {eq.stack + 6, eq.height + 2};
    case BinaryOp::LessEqual: return {eq.stack + 5, eq.height + 2};
    case BinaryOp::Greater: return {eq.stack + 7, eq.height + 3};
    default: return {eq.stack + 8, eq.height + 3};
    }
}

Cost SqlCompiler::cost(const Node& node) const {
    // Each item after the first adds an OR level, and one more is counted as reserve: "N IN (1, 2,
    // 3)" on numbers has 4 children, so {3, 1} becomes {9, 4}.
    auto listOf = [&](int first) {
        const Cost c = compareCost(BinaryOp::Equal, node.child(first - 1));
        return Cost{c.stack + 6, c.height + node.childCount() - first};
    };
    // ">=" is taken for both bounds because on texts it costs more than "<=", and on other types
    // the same.
    auto between = [&] {
        const Cost c = compareCost(BinaryOp::GreaterEqual, node.child(0));
        return Cost{c.stack + 3, c.height + 1};
    };
    switch (node.kind()) {
    case NodeKind::Literal:
    case NodeKind::Field: return {1, 1};
    case NodeKind::Paren:
    case NodeKind::Plus: return {0, 0};
    case NodeKind::Negate:
    case NodeKind::Not:
    case NodeKind::IsNull: return {2, 1};
    // AND, OR and the arithmetic chains do not arrive here, since operand() sends them to chain();
    // what remains is "^" and the comparisons.
    case NodeKind::Binary: return node.op() == BinaryOp::Power ? Cost{6, 1} : compareCost(node.op(), node.child(0));
    case NodeKind::Between: return between();
    case NodeKind::Like: return {5, 2};
    case NodeKind::In: return listOf(1);
    case NodeKind::Call: break;
    }
    const FunctionInfo* f = FunctionList::find(node.name());
    // An unknown name must not crash here: C++ leaves open whether operand() runs cost() or
    // build() first, and it is build() that ends in the error for such a name. Any cost will do
    // until then.
    switch (f ? f->id : Function::Upper) {
    case Function::Between: return between();
    case Function::InList: return listOf(1);
    case Function::Like: return {5, 2};
    case Function::At: return {8, 3};
    case Function::XEmpty: return {7, 3};
    case Function::IsNull: return {2, 1};
    case Function::Dtoc: return {12, 4};
    // The two casts that call() writes for PostgreSQL account for the higher figure.
    case Function::Round: return m_dialect == Dialect::SQLite ? Cost{4, 1} : Cost{6, 2};
    case Function::Int: return {3, 1};
    case Function::Iif: return {6, 2};
    default: return {4, 1};
    }
}

} // namespace rt::expr
