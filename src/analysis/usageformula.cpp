/*
 * Turns a formula text into an unchanging tree and works out its value for a given x.
 * UsageFormula::parse cuts off what stands up to the first '=' and hands the rest to a Parser,
 * whose methods call one another from the loosest operator to the tightest. A null node means
 * failure and travels up to parse, while the first fault found is kept as the reason. evaluate
 * walks the finished tree through run, which changes nothing, so one tree serves many values of x
 * and is shared by copies of the formula.
 */
#include "analysis/usageformula.h"

#include "analysis/safedivide.h"

#include <cmath>
#include <vector>

// A chain of sums or of products ("x+x-1+...", "2*x/3*...") is one node holding its terms in
// order, not a left-leaning tree of pairs: a chain of any length is built, run and freed in a
// loop, so only the nesting of signs, powers and parentheses (which the parser limits) recurses.
struct UsageFormula::Node {
    // Add, Subtract, Multiply and Divide occur only as the op of a Term; the nodes themselves are
    // of the other kinds. The kind decides which fields are filled: Negate uses left alone, Power
    // uses left and right, Sum and Product use terms.
    enum Kind { Number, X, Negate, Add, Subtract, Multiply, Divide, Power, Sum, Product } kind = Number;
    struct Term {
        Kind op; // Add or Subtract in a Sum, Multiply or Divide in a Product; the first term's is Add/Multiply
        std::shared_ptr<const Node> operand;
    };
    double number = 0;
    std::shared_ptr<const Node> left, right;
    std::vector<Term> terms;
};

namespace {

using Node = UsageFormula::Node;
using NodePtr = std::shared_ptr<const Node>;

NodePtr leaf(Node::Kind kind, double number = 0) {
    auto n = std::make_shared<Node>();
    n->kind = kind;
    n->number = number;
    return n;
}

NodePtr branch(Node::Kind kind, NodePtr left, NodePtr right = {}) {
    auto n = std::make_shared<Node>();
    n->kind = kind;
    n->left = std::move(left);
    n->right = std::move(right);
    return n;
}

// Recursive descent over:  sum := product (('+'|'-') product)*
//                          product := unary (('*'|'/') unary)*
//                          unary := '-' unary | '+' unary | power
//                          power := atom ('^' unary)?
//                          atom := number | 'x' | '(' sum ')'
class Parser {
public:
    explicit Parser(const QString& text) : m_text(text) {}

    // The text must be used up. In "2x" the sum ends after the 2 and the x left over is refused,
    // since multiplication has to be written out.
    NodePtr whole() {
        NodePtr n = sum();
        skipblanks();
        if (n && m_at < m_text.size()) fail(QStringLiteral("unexpected '%1'").arg(m_text.at(m_at)));
        return m_error.isEmpty() ? n : nullptr;
    }
    const QString& error() const { return m_error; }

private:
    void skipblanks() {
        while (m_at < m_text.size() && m_text.at(m_at).isSpace()) ++m_at;
    }
    bool take(QChar c) {
        skipblanks();
        if (m_at < m_text.size() && m_text.at(m_at) == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    NodePtr fail(const QString& why) {
        // The first reason is kept, as it names the place where reading stopped.
        if (m_error.isEmpty()) m_error = why;
        return nullptr;
    }
    NodePtr sum() {
        return chain(Node::Sum, {QLatin1Char('+'), Node::Add}, {QLatin1Char('-'), Node::Subtract},
                     [this] { return product(); });
    }
    NodePtr product() {
        return chain(Node::Product, {QLatin1Char('*'), Node::Multiply}, {QLatin1Char('/'), Node::Divide},
                     [this] { return unary(); });
    }
    struct Operator {
        QChar sign;
        Node::Kind kind;
    };
    // operand (sign operand)*, the terms gathered in one node; a single operand stands alone.
    template <typename Operand>
    NodePtr chain(Node::Kind kind, Operator first, Operator second, Operand operand) {
        NodePtr n = operand();
        if (!n) return nullptr;
        std::vector<Node::Term> terms;
        for (;;) {
            Node::Kind op;
            if (take(first.sign)) op = first.kind;
            else if (take(second.sign)) op = second.kind;
            else break;
            NodePtr next = operand();
            if (!next) return nullptr;
            // The first operand moves into the list only once a sign has followed it. "8/4*2" is
            // held as Multiply 8, Divide 4, Multiply 2, which run works out as 8, then 2, then 4.
            if (terms.empty()) terms.push_back({first.kind, std::move(n)});
            terms.push_back({op, std::move(next)});
        }
        if (terms.empty()) return n;
        auto c = std::make_shared<Node>();
        c->kind = kind;
        c->terms = std::move(terms);
        return c;
    }
    NodePtr unary() {
        // Each sign, exponent and pair of parentheses comes through here again before the outer
        // call returns, so this count bounds the recursion of the parser and also the depth of the
        // tree that run descends. It is lowered on the way out, so the terms of a long chain do
        // not add up.
        if (++m_depth > 200) return fail(QStringLiteral("the expression is nested too deeply"));
        NodePtr n;
        if (take(QLatin1Char('-'))) {
            NodePtr inner = unary();
            n = inner ? branch(Node::Negate, inner) : nullptr;
        } else if (take(QLatin1Char('+'))) {
            n = unary();
        } else {
            n = power();
        }
        --m_depth;
        return n;
    }
    NodePtr power() {
        NodePtr base = atom();
        // The exponent is read by unary, which allows 2^-1 and groups to the right: 2^3^2 is 2^9,
        // or 512. As unary takes its sign before it calls power, -x^2 is the negative of x^2.
        if (base && take(QLatin1Char('^'))) return binary(Node::Power, base, unary());
        return base;
    }
    NodePtr atom() {
        skipblanks();
        if (m_at >= m_text.size()) return fail(QStringLiteral("the expression ends too early"));
        const QChar c = m_text.at(m_at);
        if (c == QLatin1Char('x') || c == QLatin1Char('X')) {
            ++m_at;
            return leaf(Node::X);
        }
        if (c == QLatin1Char('(')) {
            ++m_at;
            NodePtr inner = sum();
            if (!inner) return nullptr;
            if (!take(QLatin1Char(')'))) return fail(QStringLiteral("a ')' is missing"));
            return inner;
        }
        if (c.isDigit() || c == QLatin1Char('.')) {
            const qsizetype start = m_at;
            while (m_at < m_text.size() && (m_text.at(m_at).isDigit() || m_text.at(m_at) == QLatin1Char('.'))) ++m_at;
            if (m_at < m_text.size() && (m_text.at(m_at) == QLatin1Char('e') || m_text.at(m_at) == QLatin1Char('E'))) {
                // The e belongs to the number only when a digit follows it or its sign. In "2e"
                // the number ends at 2, and whole then refuses the e.
                qsizetype e = m_at + 1;
                if (e < m_text.size() && (m_text.at(e) == QLatin1Char('+') || m_text.at(e) == QLatin1Char('-'))) ++e;
                if (e < m_text.size() && m_text.at(e).isDigit()) {
                    m_at = e;
                    while (m_at < m_text.size() && m_text.at(m_at).isDigit()) ++m_at;
                }
            }
            bool ok = false;
            // The loop above gathers digits and points in any order, so the conversion decides:
            // "1.2.3" is read as one piece and refused here.
            const double v = m_text.mid(start, m_at - start).toDouble(&ok);
            if (!ok) return fail(QStringLiteral("'%1' is not a number").arg(m_text.mid(start, m_at - start)));
            return leaf(Node::Number, v);
        }
        return fail(QStringLiteral("unexpected '%1'").arg(c));
    }
    NodePtr binary(Node::Kind kind, NodePtr left, NodePtr right) {
        if (!left || !right) return nullptr;
        return branch(kind, std::move(left), std::move(right));
    }

    const QString& m_text;
    qsizetype m_at = 0;
    int m_depth = 0;
    QString m_error;
};

double apply(Node::Kind op, double a, double b) {
    switch (op) {
    case Node::Add: return a + b;
    case Node::Subtract: return a - b;
    case Node::Multiply: return a * b;
    // The 0 given for a division by 0 stands for that step alone: x/0+1 is 1.
    case Node::Divide: return safeDivide(a, b);
    default: return 0;
    }
}

double run(const Node& n, double x) {
    switch (n.kind) {
    case Node::Number: return n.number;
    case Node::X: return x;
    case Node::Negate: return -run(*n.left, x);
    case Node::Sum:
    case Node::Product: {
        // From left to right, as the pairs "(a-b)-c" would: the first term starts the result.
        double v = run(*n.terms.front().operand, x);
        for (std::size_t i = 1; i < n.terms.size(); ++i) v = apply(n.terms[i].op, v, run(*n.terms[i].operand, x));
        return v;
    }
    case Node::Power: return std::pow(run(*n.left, x), run(*n.right, x));
    default: return 0;
    }
}

} // namespace

std::optional<UsageFormula> UsageFormula::parse(const QString& text, QString* why) {
    QString expression = text.trimmed();
    // Only the first '=' is cut off; a second one stays in the expression and the parser refuses
    // it as unexpected.
    const qsizetype equals = expression.indexOf(QLatin1Char('='));
    if (equals >= 0) {
        const QString left = expression.left(equals).trimmed();
        if (!left.isEmpty() && left.compare(QLatin1String("y"), Qt::CaseInsensitive) != 0) {
            if (why) *why = QStringLiteral("only y may stand before '='");
            return std::nullopt;
        }
        expression = expression.mid(equals + 1);
    }
    // The parser holds a reference to expression, so the string must outlive it and stay unchanged
    // while it reads.
    Parser parser(expression);
    NodePtr root = parser.whole();
    if (!root) {
        if (why) *why = parser.error();
        return std::nullopt;
    }
    UsageFormula f;
    // The text is kept as it was given, with its "y=" and blanks.
    f.m_text = text;
    f.m_root = std::move(root);
    return f;
}

double UsageFormula::evaluate(double x) const {
    // A UsageFormula made without parse has no tree.
    if (!m_root) return 0;
    const double v = run(*m_root, x);
    // Only the final value is tested, so an infinity or NaN that arises inside, as from (-1)^0.5,
    // can travel up to here before it becomes 0.
    return std::isfinite(v) ? v : 0.0;
}
