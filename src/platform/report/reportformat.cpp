/*
 * Turns a value into the text a report field shows, going by the value's type. A number with a
 * picture is rounded first and then measured against the digit places before the point; too many
 * digits give asterisks, unless the caller asks for growth and the picture is widened beforehand.
 * The widening and the formatting both count a minus sign as one place and must keep doing so, or
 * a widened picture could still overflow.
 */
#include "platform/report/reportformat.h"

#include "platform/value/datetext.h"
#include "platform/value/numberformat.h"

#include <QLocale>

namespace rt {

namespace {

// Puts a comma wherever the digits left are a multiple of three: "1234567" gets one before index 1
// and one before index 4. The sign must be taken off first, as it would be counted as a digit.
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
    // Rounding comes before measuring because it can add a digit: 99.96 in "99.9" becomes "100.0",
    // whose three whole digits exceed two places, so "****" is shown.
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
    // The sign stands after the currency symbol: -1234.56 in "$99,999.9" gives "$-1,234.6".
    return currency ? QLatin1Char('$') + out : out;
}

} // namespace

// Finds the first run of '9' and ',' and replaces just that run. For 123.4 in "99.9%" the run has
// 2 places, the rounded whole part "123" needs 3, and "999" put before ".9%" gives "999.9%".
QString fitPicture(const QString& picture, double value) {
    const auto digitPlace = [](QChar c) { return c == QLatin1Char('9') || c == QLatin1Char(','); };
    int start = 0;
    while (start < picture.size() && !digitPlace(picture[start]))
        ++start;
    int end = start;
    while (end < picture.size() && digitPlace(picture[end]))
        ++end;
    const QString whole = picture.mid(start, end - start);
    const int places = int(whole.count(QLatin1Char('9')));
    int decimals = 0;
    if (end < picture.size() && picture[end] == QLatin1Char('.'))
        for (int i = end + 1; i < picture.size() && picture[i] == QLatin1Char('9'); ++i)
            ++decimals;
    QString digits = formatFixed(value, decimals);
    if (const int dot = int(digits.indexOf(QLatin1Char('.'))); dot >= 0)
        digits.truncate(dot);
    const int needed = int(digits.size()); // a minus sign takes a place of its own
    if (needed <= places)
        return picture;
    const bool grouped = whole.contains(QLatin1Char(','));
    QString grown;
    for (int i = 0; i < needed; ++i) {
        if (grouped && i > 0 && (needed - i) % 3 == 0)
            grown += QLatin1Char(',');
        grown += QLatin1Char('9');
    }
    return picture.left(start) + grown + picture.mid(end);
}

QString formatReportValue(const Value& value, const QString& picture, bool grow) {
    if (value.isNull())
        return QString();
    if (value.isNumber()) {
        if (!picture.isEmpty())
            return formatNumber(value.toDouble(),
                                grow ? fitPicture(picture, value.toDouble()) : picture);
        if (value.type() == Type::Integer)
            return QString::number(value.toInt());
        // Negative decimals mean that the count is unknown; the shortest form that reads back as
        // the same number is used then.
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
