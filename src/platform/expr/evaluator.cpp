/*
 * Computes the value of a tree on one row by recursion: evaluate() handles the simple nodes and
 * passes operators to binary(), which splits into compare() and arithmetic(), and functions to
 * call(). The BETWEEN and IN operators share between() and inList() with the functions of the same
 * purpose, and both rest on compare(), so the text, date and null rules live in one place. Types
 * are tested on the values as they are met, before nulls are considered. The evaluator changes
 * neither tree nor row; the exact setting and date settings are fixed when it is built.
 */
#include "platform/expr/evaluator.h"

#include "platform/error.h"
#include "platform/expr/functionlist.h"
#include "platform/expr/printer.h"
#include "platform/expr/typeclass.h"
#include "platform/value/datetext.h"
#include "platform/value/numberformat.h"

#include <cmath>
#include <limits>

namespace rt::expr {

namespace {

// An unknown truth value still has the logical type, so an enclosing NOT, AND or OR accepts it in
// logicalOf().
const Value kNullLogical = Value::null(Type::Logical);

// Being noreturn, it can end a branch of a function that must give a value, as in the default case
// of compare().
[[noreturn]] void mismatch(const Node& where) {
    const QString text = Printer::print(where).trimmed();
    throw Error(errc::DataTypeMismatch,
                QStringLiteral("Operator/operand type mismatch in '%1'.").arg(text), text);
}

// The text of a value; never a null QString, which the text comparison would not see as empty.
QString textOf(const Value& v) {
    const QString s = v.toString();
    return s.isNull() ? QStringLiteral("") : s;
}

// Removes blanks only; tabs and other white space stay. A text of blanks alone becomes empty.
QString trimRight(const QString& s) {
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1) == QLatin1Char(' ')) --end;
    return s.left(end);
}

QString trimLeft(const QString& s) {
    qsizetype begin = 0;
    while (begin < s.size() && s.at(begin) == QLatin1Char(' ')) ++begin;
    return s.mid(begin);
}

// Wildcard match over the whole text: `any` stands for any run of characters, `one` for one.
bool wildcardMatch(const QString& text, const QString& pattern, QChar any, QChar one) {
    // starP is the place of the last `any` met in the pattern, -1 before the first; starT is where
    // the text after its run begins. Remembering the last one is enough, as an earlier run never
    // needs to grow once a later one is reached.
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        // The test against `any` keeps a text that itself contains that character from using up
        // the wildcard as an ordinary match.
        if (p < pattern.size() && (pattern.at(p) == one || pattern.at(p) == text.at(t)) &&
            pattern.at(p) != any) {
            ++t;
            ++p;
        } else if (p < pattern.size() && pattern.at(p) == any) {
            // The run starts empty and grows only when the rest of the pattern fails.
            starP = p++;
            starT = t;
        } else if (starP >= 0) {
            // Lengthens the run by one character and tries the rest again. For "abcb" and "%b",
            // the "b" at index 1 matches but leaves text over, so the run grows until the "b" at
            // index 3 ends both.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern.at(p) == any) ++p;
    // The text is used up, so the pattern must be too, apart from trailing `any` characters, which
    // match an empty run.
    return p == pattern.size();
}

// The caller must look at isNull before it uses the result, which means nothing for a null.
bool logicalOf(const Value& v, const Node& where, bool* isNull) {
    if (classOf(v.type()) != TypeClass::Logical) mismatch(where);
    *isNull = v.isNull();
    return v.toBool();
}

// Moments on one scale; the empty date before every other.
qint64 momentOf(const Value& v) {
    // A plain date is put at midnight so that it can be compared with a date-time.
    const QDateTime stamp = v.type() == Type::Date ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
    // An empty date makes an invalid stamp and takes the lowest number, so two empty dates are
    // equal.
    return stamp.isValid() ? stamp.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

// Catches both infinity and not-a-number, so neither travels on into a comparison, where
// not-a-number would be unequal even to itself.
Value finite(double result) {
    if (!std::isfinite(result))
        throw Error(errc::NumericOverflow, QStringLiteral("Numeric overflow. Data was lost"));
    return Value(result);
}

} // namespace

bool Evaluator::matches(const Node& node, const RowAccess& row) const {
    bool isNull = false;
    // A null condition does not select the row, and one that is not logical throws instead of
    // counting as false.
    const bool value = logicalOf(evaluate(node, row), node, &isNull);
    return value && !isNull;
}

Value Evaluator::evaluate(const Node& node, const RowAccess& row) const {
    switch (node.kind()) {
    case NodeKind::Literal: return node.value();
    case NodeKind::Field: {
        // A checked tree has its table and field in the node. Otherwise the name is split at its
        // first dot: OWNER.CCITY asks the row for CCITY of OWNER, and a name without a dot is
        // asked for with an empty table.
        if (!node.field().isEmpty()) return row.value(node.table(), node.field());
        const qsizetype dot = node.name().indexOf(QLatin1Char('.'));
        return dot < 0 ? row.value(QString(), node.name())
                       : row.value(node.name().left(dot), node.name().mid(dot + 1));
    }
    case NodeKind::Paren:
    case NodeKind::Plus: {
        const Value v = evaluate(node.child(0), row);
        // Unary plus leaves the value alone but still insists on a number; parentheses take any
        // type.
        if (node.kind() == NodeKind::Plus && classOf(v.type()) != TypeClass::Number) mismatch(node);
        return v;
    }
    case NodeKind::Negate: {
        const Value v = evaluate(node.child(0), row);
        if (classOf(v.type()) != TypeClass::Number) mismatch(node);
        // Keeps the number of decimals, so the negative of 500.00 still has two.
        return v.isNull() ? v : Value(-v.toDouble(), v.decimals());
    }
    case NodeKind::Not: {
        bool isNull = false;
        const bool b = logicalOf(evaluate(node.child(0), row), node, &isNull);
        return isNull ? kNullLogical : Value(!b);
    }
    case NodeKind::Binary: return binary(node, row);
    case NodeKind::Between:
        return between(evaluate(node.child(0), row), evaluate(node.child(1), row),
                       evaluate(node.child(2), row), node);
    case NodeKind::Like: {
        const Value x = evaluate(node.child(0), row);
        const Value p = evaluate(node.child(1), row);
        if (!x.isText() || !p.isText()) mismatch(node);
        if (x.isNull() || p.isNull()) return kNullLogical;
        // Only the text loses its trailing blanks; those in the pattern must be matched.
        return Value(wildcardMatch(trimRight(x.toString()), p.toString(), QLatin1Char('%'), QLatin1Char('_')));
    }
    case NodeKind::IsNull: return Value(evaluate(node.child(0), row).isNull());
    case NodeKind::In: return inList(node, 1, row);
    case NodeKind::Call: return call(node, row);
    }
    return Value();
}

Value Evaluator::binary(const Node& node, const RowAccess& row) const {
    const BinaryOp op = node.op();
    if (op == BinaryOp::And || op == BinaryOp::Or) {
        bool leftNull = false, rightNull = false;
        // Both sides are evaluated even if the left one settles the result, so an error on the
        // right is raised whatever the left side gives.
        const bool l = logicalOf(evaluate(node.child(0), row), node, &leftNull);
        const bool r = logicalOf(evaluate(node.child(1), row), node, &rightNull);
        // The value that settles the operator alone: .F. for AND, .T. for OR. Thus .F. AND null is
        // .F., while .T. AND null finds nothing decisive and gives null.
        const bool decisive = op == BinaryOp::And ? false : true;
        if ((!leftNull && l == decisive) || (!rightNull && r == decisive)) return Value(decisive);
        if (leftNull || rightNull) return kNullLogical;
        return Value(!decisive);
    }
    const Value l = evaluate(node.child(0), row);
    const Value r = evaluate(node.child(1), row);
    switch (op) {
    case BinaryOp::Add:
    case BinaryOp::Subtract:
    case BinaryOp::Multiply:
    case BinaryOp::Divide:
    case BinaryOp::Power: return arithmetic(op, l, r, node);
    default: return compare(op, l, r, node);
    }
}

Value Evaluator::compare(BinaryOp op, const Value& left, const Value& right, const Node& where) const {
    const TypeClass lc = classOf(left.type()), rc = classOf(right.type());
    // Any date may meet any date-time here, while the checker wants the plain date to be a
    // literal.
    const bool dates = (lc == TypeClass::Date || lc == TypeClass::DateTime) &&
                       (rc == TypeClass::Date || rc == TypeClass::DateTime);
    // Comes before the null test, so a null of the wrong type is still an error.
    if (lc != rc && !dates) mismatch(where);
    if (left.isNull() || right.isNull()) return kNullLogical;
    bool less = false, equal = false;
    if (lc == TypeClass::Text) {
        const QString a = textOf(left), b = textOf(right);
        equal = textEquals(a, b, op == BinaryOp::ExactEqual ? Exact::On : m_exact);
        // Equality wins over order. With exact off, "abc" against "ab" is equal, so neither less
        // nor greater; "ab" against "abc" is not equal, since it does not begin with it, and is
        // less.
        less = QString::compare(trimRight(a), trimRight(b), Qt::CaseSensitive) < 0 && !equal;
    } else if (dates) {
        less = momentOf(left) < momentOf(right);
        equal = momentOf(left) == momentOf(right);
    } else if (lc == TypeClass::Number) {
        less = left.toDouble() < right.toDouble();
        equal = left.toDouble() == right.toDouble();
    } else {
        less = left.toInt() < right.toInt();
        equal = left.toInt() == right.toInt();
    }
    switch (op) {
    case BinaryOp::Equal:
    case BinaryOp::ExactEqual: return Value(equal);
    case BinaryOp::NotEqual: return Value(!equal);
    case BinaryOp::Less: return Value(less);
    case BinaryOp::LessEqual: return Value(less || equal);
    // Greater and greater-or-equal are derived from the two flags, so the flags must never both be
    // true.
    case BinaryOp::Greater: return Value(!less && !equal);
    case BinaryOp::GreaterEqual: return Value(!less);
    default: mismatch(where);
    }
}

Value Evaluator::arithmetic(BinaryOp op, const Value& left, const Value& right, const Node& where) const {
    const TypeClass lc = classOf(left.type()), rc = classOf(right.type());
    if (op == BinaryOp::Add && lc == TypeClass::Text && rc == TypeClass::Text) {
        if (left.isNull() || right.isNull()) return Value::null(Type::Character);
        // The texts are joined without trimming here, so blanks at the end of the left one stay
        // between the two.
        return Value(left.toString() + right.toString());
    }
    if (lc != TypeClass::Number || rc != TypeClass::Number) mismatch(where);
    // Nulls are settled before the operator is applied, so null / 0 gives null and no division
    // error.
    if (left.isNull() || right.isNull()) return Value::null(Type::Numeric);
    const double a = left.toDouble(), b = right.toDouble();
    switch (op) {
    case BinaryOp::Add: return finite(a + b);
    case BinaryOp::Subtract: return finite(a - b);
    case BinaryOp::Multiply: return finite(a * b);
    case BinaryOp::Divide:
        // Tested separately because a floating-point division would give infinity or not-a-number,
        // which finite() would report as an overflow.
        if (b == 0.0) throw Error(errc::DivisionByZero, QStringLiteral("Division by zero."));
        return finite(a / b);
    // Power is what remains. (-4) ^ 0.5 has no real result and ends as NumericOverflow in
    // finite().
    default: return finite(std::pow(a, b));
    }
}

Value Evaluator::between(const Value& x, const Value& low, const Value& high, const Node& where) const {
    const Value atLeast = compare(BinaryOp::GreaterEqual, x, low, where);
    const Value atMost = compare(BinaryOp::LessEqual, x, high, where);
    // One failed bound decides even if the other is null: 5 between null and 3 is .F., but 5
    // between null and 9 is null.
    if ((!atLeast.isNull() && !atLeast.toBool()) || (!atMost.isNull() && !atMost.toBool())) return Value(false);
    if (atLeast.isNull() || atMost.isNull()) return kNullLogical;
    return Value(true);
}

// `first` is the index of the first list item, and the value looked for stands just before it.
Value Evaluator::inList(const Node& node, int first, const RowAccess& row) const {
    const Value x = evaluate(node.child(first - 1), row);
    bool sawNull = false;
    for (int i = first; i < node.childCount(); ++i) {
        // Items are evaluated one at a time and the search ends at the first match, so a later
        // item of the wrong type goes unnoticed then.
        const Value eq = compare(BinaryOp::Equal, x, evaluate(node.child(i), row), node);
        if (eq.isNull()) sawNull = true;
        else if (eq.toBool()) return Value(true);
    }
    // A null item leaves a failed search undecided: 2 in (1, null) is null, 2 in (1, 2, null) is
    // .T.
    return sawNull ? kNullLogical : Value(false);
}

Value Evaluator::call(const Node& node, const RowAccess& row) const {
    const FunctionInfo* f = FunctionList::find(node.name());
    // Repeats the checker's test, since the tree may come unchecked and the cases below index the
    // arguments directly.
    if (!f || node.childCount() < f->minArgs || node.childCount() > f->maxArgs)
        throw Error(errc::SyntaxError,
                    QStringLiteral("'%1' is not a function that conditions may call.").arg(node.name()),
                    node.name());
    // Arguments are evaluated on demand, each time the lambda is called, so a case should read
    // each one once and keep the value.
    auto arg = [&](int i) { return evaluate(node.child(i), row); };
    auto text = [&](int i) {
        const Value v = arg(i);
        if (!v.isText()) mismatch(node);
        return v;
    };
    auto number = [&](int i) {
        const Value v = arg(i);
        if (classOf(v.type()) != TypeClass::Number) mismatch(node);
        return v;
    };
    switch (f->id) {
    case Function::Upper:
    case Function::Trim:
    case Function::LTrim:
    case Function::AllTrim: {
        const Value v = text(0);
        if (v.isNull()) return v;
        const QString s = v.toString();
        switch (f->id) {
        case Function::Upper: return Value(s.toUpper());
        case Function::Trim: return Value(trimRight(s));
        case Function::LTrim: return Value(trimLeft(s));
        default: return Value(trimBlanks(s));
        }
    }
    case Function::At: {
        const Value needle = text(0), hay = text(1);
        if (needle.isNull() || hay.isNull()) return Value::null(Type::Numeric);
        // An empty text would be found at index 0 and so give position 1; it counts as not found
        // instead.
        if (needle.toString().isEmpty()) return Value(0.0, 0);
        // Positions count from 1, and the -1 of a failed search becomes 0: "lo" in "hello" is at
        // index 3 and gives 4.
        return Value(double(hay.toString().indexOf(needle.toString()) + 1), 0);
    }
    case Function::Between: return between(arg(0), arg(1), arg(2), node);
    case Function::InList: return inList(node, 1, row);
    case Function::Like: {
        // The pattern is the first argument here and the text the second, unlike the LIKE
        // operator.
        const Value p = text(0), x = text(1);
        if (p.isNull() || x.isNull()) return kNullLogical;
        return Value(wildcardMatch(trimRight(x.toString()), p.toString(), QLatin1Char('*'), QLatin1Char('?')));
    }
    case Function::XEmpty: return Value(isEmpty(arg(0)));
    case Function::IsNull: return Value(arg(0).isNull());
    case Function::Dtoc: {
        const Value d = arg(0);
        if (d.type() != Type::Date && d.type() != Type::DateTime) mismatch(node);
        if (d.isNull()) return Value::null(Type::Character);
        // A date-time loses its time; the order of the parts follows the date settings given to
        // the evaluator.
        return Value(formatDate(d.toDate(), m_dates));
    }
    case Function::Round: {
        const Value n = number(0), places = number(1);
        if (n.isNull() || places.isNull()) return Value::null(Type::Numeric);
        const int d = int(places.toInt());
        // A negative number of places still yields a value with 0 decimals, as a count of decimals
        // cannot be negative.
        return Value(rt::round(n.toDouble(), d), std::max(d, 0));
    }
    case Function::Int: {
        const Value n = number(0);
        // Cuts towards zero, so 2.7 gives 2 and -2.7 gives -2.
        return n.isNull() ? n : Value(std::trunc(n.toDouble()), 0);
    }
    case Function::Iif: {
        bool isNull = false;
        const bool c = logicalOf(arg(0), node, &isNull);
        // Only the chosen result is evaluated, so IIF(N = 0, 0, 1 / N) does not divide by zero. A
        // null condition chooses the third argument.
        return c && !isNull ? arg(1) : arg(2);
    }
    }
    return Value();
}

} // namespace rt::expr
