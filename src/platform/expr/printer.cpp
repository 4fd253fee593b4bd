/*
 * Turns an expression tree back into text in two ways. The exact way walks a node's pieces in
 * order, replacing those that stand for a child by that child's text and writing the others with
 * their recorded blanks. The canonical way ignores that spacing: a recursive writer, carrying only
 * the style, picks out each node's own tokens and sets blanks by node kind. Literals alone keep
 * their inner blanks there. Quoting a plain text as a literal is independent of both.
 */
#include "platform/expr/printer.h"

#include <QStringList>

namespace rt::expr {

namespace {

// The node's own token texts, in order (the root's empty trailing piece left out).
QStringList tokenTexts(const Node& node) {
    // Callers pick tokens by position, so BETWEEN yields its keyword at 0 and AND at 1. Pieces
    // that stand for a child are skipped, as the writer recurses into children itself.
    QStringList texts;
    for (const Piece& p : node.pieces())
        if (p.child < 0 && !p.text.isEmpty()) texts.append(p.text);
    return texts;
}

QString literalText(const Node& node) {
    // The blank before the first written piece is dropped, since it belongs to the surroundings;
    // the blanks between later pieces stay.
    QString out;
    bool first = true;
    for (const Piece& p : node.pieces()) {
        if (p.text.isEmpty()) continue;
        out += (first ? QString() : p.space) + p.text;
        first = false;
    }
    return out;
}

// Two texts written one after the other, with a blank between them where their touching
// characters would otherwise read as one token or as a comment: "a-" and "-1" give "a- -1", not
// "a--1", which the lexer refuses as a comment.
QString glued(const QString& a, const QString& b) {
    // An empty side has no touching character, and back() or front() must not be called on it.
    if (a.isEmpty() || b.isEmpty()) return a + b;
    const QChar x = a.back(), y = b.front();
    static const char* const kFusing[] = {"--", "/*", "*/", "&&", "==", "!=", "<>", "<=", ">="};
    const QString pair = QString(x) + y;
    bool fuses = (x.isLetterOrNumber() || x == QLatin1Char('_')) && (y.isLetterOrNumber() || y == QLatin1Char('_'));
    for (const char* f : kFusing) fuses = fuses || pair == QLatin1String(f);
    return fuses ? a + QLatin1Char(' ') + b : a + b;
}

class CanonicalWriter {
public:
    explicit CanonicalWriter(Style style) : m_style(style) {}

    QString write(const Node& n) const {
        const QStringList t = tokenTexts(n);
        const bool spaced = m_style != Style::Compact;
        switch (n.kind()) {
        case NodeKind::Literal: return literalText(n);
        case NodeKind::Field: return t.value(0);
        case NodeKind::Not:
            // Only "!" can stand directly before its operand; the word form below needs its blank
            // even in the compact style, or NOT and a name would read as one name.
            if (t.value(0) == QLatin1String("!")) return glued(spaced ? QStringLiteral("! ") : QStringLiteral("!"), write(n.child(0)));
            return t.value(0) + QLatin1Char(' ') + write(n.child(0));
        case NodeKind::Negate:
        case NodeKind::Plus: return glued(t.value(0), write(n.child(0)));
        case NodeKind::Binary: {
            const bool word = n.op() == BinaryOp::And || n.op() == BinaryOp::Or;
            const QString gap = spaced || word ? QStringLiteral(" ") : QString();
            // Each joint is checked after the gap is added, so a spaced style never gets a second
            // blank, while compact "a<b" gets none and "a- -1" gets the one it needs.
            return glued(glued(write(n.child(0)) + gap, t.value(0)) + gap, write(n.child(1)));
        }
        case NodeKind::Between:
            return write(n.child(0)) + QLatin1Char(' ') + t.value(0) + QLatin1Char(' ') +
                   write(n.child(1)) + QLatin1Char(' ') + t.value(1) + QLatin1Char(' ') + write(n.child(2));
        case NodeKind::Like:
            return write(n.child(0)) + QLatin1Char(' ') + t.value(0) + QLatin1Char(' ') + write(n.child(1));
        case NodeKind::IsNull:
            return write(n.child(0)) + QLatin1Char(' ') + t.value(0) + QLatin1Char(' ') + t.value(1);
        case NodeKind::In: {
            // Child 0 is the tested value, so the list starts at child 1.
            QStringList items;
            for (int i = 1; i < n.childCount(); ++i) items.append(write(n.child(i)));
            return write(n.child(0)) + QLatin1Char(' ') + t.value(0) + QStringLiteral(" (") +
                   items.join(separator()) + QLatin1Char(')');
        }
        case NodeKind::Call: return writeCall(n, QStringLiteral(")"));
        case NodeKind::Paren: {
            if (!spaced) return QLatin1Char('(') + write(n.child(0)) + QLatin1Char(')');
            const Node& inner = n.child(0);
            // A "!" directly inside the parenthesis is written as part of the opening "(! ", so
            // the closing rule looks at what it negates. A NOT written as a word is left to
            // write().
            const bool negated = inner.kind() == NodeKind::Not && tokenTexts(inner).value(0) == QLatin1String("!");
            const Node& content = negated ? inner.child(0) : inner;
            const bool expression = m_style == Style::Expression && content.kind() == NodeKind::Call;
            const QString body = expression ? writeCall(content, QStringLiteral(" )")) : write(content);
            return (negated ? QStringLiteral("(! ") : QStringLiteral("( ")) + body +
                   (expression ? QStringLiteral("  )") : QStringLiteral(" )"));
        }
        }
        return QString();
    }

private:
    // The name is the node's first own token; parentheses and commas are written anew. The caller
    // passes the closing text because a call filling a parenthesis ends differently in the
    // expression style.
    QString writeCall(const Node& n, const QString& close) const {
        QStringList args;
        for (int i = 0; i < n.childCount(); ++i) args.append(write(n.child(i)));
        return tokenTexts(n).value(0) + QLatin1Char('(') + args.join(separator()) + close;
    }
    QString separator() const { return m_style == Style::Compact ? QStringLiteral(",") : QStringLiteral(", "); }
    Style m_style;
};

} // namespace

QString Printer::print(const Node& node) {
    QString out;
    for (const Piece& p : node.pieces())
        out += p.child >= 0 ? print(node.child(p.child)) : p.space + p.text;
    return out;
}

QString Printer::canonical(const Node& node, Style style) {
    return CanonicalWriter(style).write(node);
}

QString Printer::textLiteral(const QString& text, QChar open) {
    const QChar close = open == QLatin1Char('[') ? QLatin1Char(']') : open;
    QString inner = text;
    // Only the closing delimiter is doubled: with "[" as opening, "a[b" stays "[a[b]".
    inner.replace(close, QString(2, close));
    return open + inner + close;
}

} // namespace rt::expr
