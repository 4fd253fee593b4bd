#include "platform/expr/orderlist.h"

#include "platform/error.h"
#include "platform/expr/lexer.h"

#include <QStringList>

namespace rt::expr {

namespace {

[[noreturn]] void refuse(const Token& t) {
    const QString what = t.kind == TokenKind::End ? QStringLiteral("the end of the text")
                                                  : QStringLiteral("'%1' at position %2").arg(t.text).arg(t.position);
    throw Error(errc::SyntaxError,
                QStringLiteral("Syntax error in the order: unexpected %1; fields separated by ',' are expected, "
                               "each with an optional DESC.").arg(what),
                t.text);
}

QString quoted(const QString& name) {
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

} // namespace

OrderList OrderList::parse(const QString& text) {
    Lexer lexer(text);
    const QList<Token>& t = lexer.tokens();
    OrderList order;
    if (t.size() == 2 && t[0].kind == TokenKind::Number) {
        bool ok = false;
        order.m_column = t[0].text.toInt(&ok);
        if (!ok || order.m_column < 1) refuse(t[0]);
        return order;
    }
    int i = 0;
    for (;;) {
        if (t[i].kind != TokenKind::Name || t[i].isWord("DESC") || t[i].isWord("ASC")) refuse(t[i]);
        Item item;
        item.name = t[i++].text;
        if (t[i].isWord("DESC") || t[i].isWord("ASC")) {
            item.descending = t[i].isWord("DESC");
            item.marker = t[i++].text;
        }
        order.m_items.append(item);
        if (t[i].kind == TokenKind::End) break;
        if (t[i].kind != TokenKind::Comma) refuse(t[i]);
        ++i;
    }
    return order;
}

QString OrderList::print() const {
    if (m_column > 0) return QString::number(m_column);
    QStringList parts;
    for (const Item& item : m_items)
        parts.append(item.marker.isEmpty() ? item.name : item.name + QLatin1Char(' ') + item.marker);
    return parts.join(QLatin1Char(','));
}

void OrderList::check(const Schema& schema) {
    for (Item& item : m_items) {
        const Schema::Match m = schema.resolve(item.name);
        item.table = m.table;
        item.field = m.field;
    }
}

QString OrderList::compile() const {
    if (m_column > 0) return QString::number(m_column);
    QStringList parts;
    for (const Item& item : m_items) {
        if (item.field.isEmpty())
            throw Error(errc::SyntaxError,
                        QStringLiteral("The order field '%1' must be checked before it is compiled.").arg(item.name),
                        item.name);
        QString sql = item.table.isEmpty() ? quoted(item.field) : quoted(item.table) + QLatin1Char('.') + quoted(item.field);
        if (item.descending) sql += QStringLiteral(" DESC");
        parts.append(sql);
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace rt::expr
