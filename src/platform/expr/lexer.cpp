#include "platform/expr/lexer.h"

#include "platform/error.h"

namespace rt::expr {

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\n');
}

bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool startsName(QChar c) { return isAsciiLetter(c) || c == QLatin1Char('_'); }

bool continuesName(QChar c) { return startsName(c) || isAsciiDigit(c); }

} // namespace

Lexer::Lexer(const QString& text) : m_text(text) {
    for (;;) {
        Token t = next();
        const bool end = t.kind == TokenKind::End;
        m_tokens.append(std::move(t));
        if (end) break;
    }
}

void Lexer::fail(const QString& message, const QString& parameter) const {
    throw Error(errc::SyntaxError,
                QStringLiteral("Syntax error: %1 at position %2.").arg(message).arg(m_start + 1),
                parameter);
}

Token Lexer::next() {
    const qsizetype spaceStart = m_pos;
    while (m_pos < m_text.size() && isBlank(m_text.at(m_pos))) ++m_pos;
    const QString space = m_text.mid(spaceStart, m_pos - spaceStart);
    m_start = m_pos;

    Token t;
    if (m_pos >= m_text.size()) {
        t.kind = TokenKind::End;
    } else {
        const QChar c = m_text.at(m_pos);
        const QChar after = m_pos + 1 < m_text.size() ? m_text.at(m_pos + 1) : QChar();
        if (isAsciiDigit(c) || (c == QLatin1Char('.') && isAsciiDigit(after))) {
            t = readNumber();
        } else if (c == QLatin1Char('.')) {
            const QChar close = m_pos + 2 < m_text.size() ? m_text.at(m_pos + 2) : QChar();
            const QChar letter = after.toUpper();
            if ((letter == QLatin1Char('T') || letter == QLatin1Char('F')) && close == QLatin1Char('.')) {
                t.kind = TokenKind::Logical;
                t.text = m_text.mid(m_pos, 3);
                m_pos += 3;
            } else {
                fail(QStringLiteral("unexpected character '.'"), QStringLiteral("."));
            }
        } else if (startsName(c)) {
            t = readName();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            t = readDelimited(c, TokenKind::String, "text");
        } else if (c == QLatin1Char('[')) {
            t = readDelimited(QLatin1Char(']'), TokenKind::String, "text");
        } else if (c == QLatin1Char('{')) {
            t = readDelimited(QLatin1Char('}'), TokenKind::Date, "date");
        } else {
            t = readOperator();
        }
    }
    t.space = space;
    t.position = int(m_start + 1);
    return t;
}

Token Lexer::readNumber() {
    Token t;
    t.kind = TokenKind::Number;
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && isAsciiDigit(m_text.at(m_pos))) ++m_pos;
    if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('.') &&
        m_pos + 1 < m_text.size() && isAsciiDigit(m_text.at(m_pos + 1))) {
        ++m_pos;
        while (m_pos < m_text.size() && isAsciiDigit(m_text.at(m_pos))) ++m_pos;
    }
    t.text = m_text.mid(start, m_pos - start);
    if (m_pos < m_text.size() && startsName(m_text.at(m_pos)))
        fail(QStringLiteral("unexpected '%1' after the number %2").arg(m_text.at(m_pos)).arg(t.text),
             t.text);
    return t;
}

Token Lexer::readName() {
    Token t;
    t.kind = TokenKind::Name;
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && continuesName(m_text.at(m_pos))) ++m_pos;
    // alias.field: one dot between two names, nothing around it.
    if (m_pos + 1 < m_text.size() && m_text.at(m_pos) == QLatin1Char('.') &&
        startsName(m_text.at(m_pos + 1))) {
        ++m_pos;
        while (m_pos < m_text.size() && continuesName(m_text.at(m_pos))) ++m_pos;
    }
    t.text = m_text.mid(start, m_pos - start);
    t.value = t.text;
    return t;
}

Token Lexer::readDelimited(QChar close, TokenKind kind, const char* what) {
    Token t;
    t.kind = kind;
    const qsizetype start = m_pos;
    ++m_pos; // the opening delimiter
    QString content = QStringLiteral(""); // an empty literal is an empty text, not a null one
    for (;;) {
        if (m_pos >= m_text.size())
            fail(QStringLiteral("the %1 opened here is not closed").arg(QLatin1String(what)),
                 m_text.mid(start));
        const QChar c = m_text.at(m_pos);
        if (c == close) {
            // A doubled delimiter inside a text stands for itself; dates have no such rule.
            if (kind == TokenKind::String && m_pos + 1 < m_text.size() &&
                m_text.at(m_pos + 1) == close) {
                content += c;
                m_pos += 2;
                continue;
            }
            ++m_pos;
            break;
        }
        if (kind == TokenKind::Date && c == QLatin1Char('{'))
            fail(QStringLiteral("a date may not hold '{'"), QStringLiteral("{"));
        content += c;
        ++m_pos;
    }
    t.text = m_text.mid(start, m_pos - start);
    t.value = content;
    return t;
}

Token Lexer::readOperator() {
    Token t;
    t.kind = TokenKind::Operator;
    const QChar c = m_text.at(m_pos);
    const QChar after = m_pos + 1 < m_text.size() ? m_text.at(m_pos + 1) : QChar();
    const QString pair = QString(c) + after;
    if (pair == QLatin1String("--") || pair == QLatin1String("/*") || pair == QLatin1String("&&") ||
        pair == QLatin1String("*/"))
        fail(QStringLiteral("comments ('%1') are not allowed").arg(pair), pair);
    static const char* const twoChar[] = {"==", "!=", "<>", "<=", ">="};
    for (const char* op : twoChar) {
        if (pair == QLatin1String(op)) {
            t.text = pair;
            m_pos += 2;
            return t;
        }
    }
    switch (c.unicode()) {
    case '=': case '<': case '>': case '+': case '-': case '*': case '/': case '^': case '!':
        t.text = QString(c);
        break;
    case '(': t.kind = TokenKind::LParen; t.text = QString(c); break;
    case ')': t.kind = TokenKind::RParen; t.text = QString(c); break;
    case ',': t.kind = TokenKind::Comma; t.text = QString(c); break;
    default:
        fail(QStringLiteral("unexpected character '%1'").arg(c), QString(c));
    }
    ++m_pos;
    return t;
}

} // namespace rt::expr
