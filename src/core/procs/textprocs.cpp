/*
 * Turns values into display or expression text through separate functions that do not call one
 * another and leave their arguments unchanged. IsTag stands apart: it reads a cursor of the
 * current data session and answers yes or no.
 */
#include "core/procs/textprocs.h"

#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/value/datetext.h"
#include "platform/value/numberformat.h"
#include "platform/value/textcompare.h"

QString StrFix(const QString& lcValue, const QString& lcInputMask) {
    if (lcValue.size() != lcInputMask.size()) return lcValue;
    // Works backwards, with `end` as the length still kept. For "(555) 12 -    " under "(999) 99
    // -9999" it falls from 14 to 10 over the four blanks, to 9 at the dash and to 8 at the literal
    // blank; the 2 under a 9 then stops it, leaving "(555) 12".
    qsizetype end = lcValue.size();
    while (end > 0) {
        const QChar mask = lcInputMask.at(end - 1);
        const QChar value = lcValue.at(end - 1);
        const bool placeholder = mask == QLatin1Char('X') || mask == QLatin1Char('9');
        if (placeholder ? value != QLatin1Char(' ') : value != mask) break;
        --end;
    }
    return lcValue.left(end);
}

QString ConvertToChar(const rt::Value& tuParam) {
    if (tuParam.isNull()) return QString();
    switch (tuParam.type()) {
    case rt::Type::Character:
    case rt::Type::Memo: {
        const QString text = tuParam.toString();
        // Nothing inside the text is escaped, so the delimiter must be one that the text does not
        // contain.
        if (!text.contains(QLatin1Char('\''))) return QLatin1Char('\'') + text + QLatin1Char('\'');
        if (!text.contains(QLatin1Char('"'))) return QLatin1Char('"') + text + QLatin1Char('"');
        if (!text.contains(QLatin1Char('['))) return QLatin1Char('[') + text + QLatin1Char(']');
        return QString();
    }
    case rt::Type::Numeric:
    case rt::Type::Double:
    case rt::Type::Integer:
    case rt::Type::Currency: return rt::formatNumber(tuParam.toDouble());
    case rt::Type::Logical: return tuParam.toBool() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    case rt::Type::Date: return rt::formatDateKey(tuParam.toDate());
    case rt::Type::DateTime: return rt::formatDateTime(tuParam.toDateTime(), rt::currentDateSettings());
    case rt::Type::Null: break;
    }
    return QString();
}

QString CSZ(const QString& tcCity, const QString& tcState, const QString& tcZip) {
    const QString city = rt::trimBlanks(tcCity);
    const QString zip = rt::trimBlanks(tcZip);
    QString line = city + (city.isEmpty() ? QStringLiteral(" ") : QStringLiteral(", ")) + tcState +
                   QLatin1Char(' ');
    // The length alone decides: "627011234" becomes "62701-1234", while "62701-1234" already has
    // ten characters and passes unchanged.
    if (zip.size() == 9)
        line += zip.left(5) + QLatin1Char('-') + zip.right(4);
    else
        line += zip;
    return line;
}

QString ARColHead(double tnNumDays) {
    // Each upper bound belongs to its own column and fractions count: 30 is "Current", 30.5 is
    // "Over30 ".
    if (tnNumDays < 0) return QStringLiteral("Future ");
    if (tnNumDays <= 30) return QStringLiteral("Current");
    if (tnNumDays <= 60) return QStringLiteral("Over30 ");
    if (tnNumDays <= 90) return QStringLiteral("Over60 ");
    return QStringLiteral("Over90 ");
}

bool IsTag(const QString& tcTagName, const std::optional<QString>& tcAlias) {
    rt::DataSession& session = rt::DataSession::current();
    const rt::Cursor* cursor = tcAlias ? session.cursor(*tcAlias) : &session.selected();
    // Only the look-up by alias can give a null pointer, so tcAlias holds a value wherever it is
    // dereferenced here.
    if (!cursor)
        throw rt::Error(rt::errc::AliasNotFound, QStringLiteral("Alias '%1' is not found.").arg(*tcAlias),
                        *tcAlias);
    const QString wanted = rt::trimBlanks(tcTagName).toUpper();
    for (const QString& tag : cursor->tagNames()) {
        // An empty name ends the list; tags after it are not looked at.
        if (tag.isEmpty()) break;
        if (rt::textEquals(tag.toUpper(), wanted, rt::Exact::On)) return true;
    }
    return false;
}
