/*
 * Turns a layout's expression text into one of three kinds, a literal, a name or the page number,
 * and later gives its value. Parsing settles the syntax once; names are looked up anew at each
 * evaluation, so the same expression follows the current row.
 */
#include "platform/report/reportexpression.h"

#include "platform/error.h"

#include <QRegularExpression>

namespace rt {

ReportExpression ReportExpression::parse(const QString& source) {
    ReportExpression e;
    const QString text = source.trimmed();
    e.m_text = text;
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    static const QRegularExpression numberLiteral(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
    // Tested before the name pattern, which _PAGENO also matches; otherwise it would be looked up
    // as a field or variable.
    if (text.compare(QLatin1String("_PAGENO"), Qt::CaseInsensitive) == 0) {
        e.m_kind = Kind::PageNo;
    } else if (text.size() >= 2 && (text[0] == QLatin1Char('"') || text[0] == QLatin1Char('\'')) &&
               text.back() == text[0]) {
        // A text can hold the other delimiter, never its own.
        const QString inner = text.mid(1, text.size() - 2);
        if (inner.contains(text[0]))
            throw Error(errc::SyntaxError, QStringLiteral("Syntax error: %1").arg(text), text);
        e.m_literal = Value(inner);
    } else if (numberLiteral.match(text).hasMatch()) {
        // The digits written after the point become the value's decimals: "12.50" has its point at
        // 2 and size 5, so 5 - 2 - 1 = 2; "-3" gets 0.
        const int dot = int(text.indexOf(QLatin1Char('.')));
        e.m_literal = Value(text.toDouble(), dot < 0 ? 0 : int(text.size()) - dot - 1);
    } else if (text.compare(QLatin1String(".T."), Qt::CaseInsensitive) == 0 ||
               text.compare(QLatin1String(".F."), Qt::CaseInsensitive) == 0) {
        e.m_literal = Value(text.compare(QLatin1String(".T."), Qt::CaseInsensitive) == 0);
    } else if (name.match(text).hasMatch()) {
        e.m_kind = Kind::Name;
    } else {
        throw Error(errc::SyntaxError, QStringLiteral("Syntax error: %1").arg(text), text);
    }
    return e;
}

Value ReportExpression::evaluate(const RowSource* rows, const ReportVariables& vars,
                                 int pageNo) const {
    switch (m_kind) {
    case Kind::Literal: return m_literal;
    case Kind::PageNo: return Value(pageNo);
    case Kind::Name:
        // With null rows the lookup goes straight to the variables.
        if (rows && rows->hasField(m_text))
            return rows->field(m_text);
        if (vars.contains(m_text))
            return vars.value(m_text);
        throw Error(errc::VariableNotFound,
                    QStringLiteral("Variable '%1' is not found.").arg(m_text.toUpper()), m_text);
    }
    return Value();
}

} // namespace rt
