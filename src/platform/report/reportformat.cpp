#include "platform/report/reportformat.h"

#include "platform/value/datetext.h"
#include "platform/value/numberformat.h"

#include <QLocale>

namespace rt {

namespace {

QString groupThousands(const QString& whole) {
    QString out;
    const int n = int(whole.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += whole[i];
    }
    return out;
}

QString formatNumber(double number, const QString& picture) {
    const bool currency = picture.startsWith(QLatin1Char('$'));
    const QString body = currency ? picture.mid(1) : picture;
    const int dot = int(body.indexOf(QLatin1Char('.')));
    const QString intPart = dot < 0 ? body : body.left(dot);
    const int decimals = dot < 0 ? 0 : int(body.mid(dot + 1).count(QLatin1Char('9')));
    const int places = int(intPart.count(QLatin1Char('9')));
    QString text = formatFixed(number, decimals);
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    const int textDot = int(text.indexOf(QLatin1Char('.')));
    QString whole = textDot < 0 ? text : text.left(textDot);
    const QString frac = textDot < 0 ? QString() : text.mid(textDot + 1);
    if (whole.size() + (negative ? 1 : 0) > places)
        return QString(picture.size(), QLatin1Char('*'));
    if (intPart.contains(QLatin1Char(',')))
        whole = groupThousands(whole);
    QString out = (negative ? QStringLiteral("-") : QString()) + whole;
    if (decimals > 0)
        out += QLatin1Char('.') + frac;
    return currency ? QLatin1Char('$') + out : out;
}

} // namespace

QString formatReportValue(const Value& value, const QString& picture) {
    if (value.isNull())
        return QString();
    if (value.isNumber()) {
        if (!picture.isEmpty())
            return formatNumber(value.toDouble(), picture);
        if (value.type() == Type::Integer)
            return QString::number(value.toInt());
        if (value.decimals() >= 0)
            return formatFixed(value.toDouble(), value.decimals());
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    }
    switch (value.type()) {
    case Type::Character:
    case Type::Memo: {
        QString text = value.toString();
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text;
    }
    case Type::Logical: return value.toBool() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    case Type::Date: return formatDate(value.toDate(), currentDateSettings());
    case Type::DateTime: return formatDateTime(value.toDateTime(), currentDateSettings());
    default: return value.toString();
    }
}

} // namespace rt
