/*
 * Turns field names and record values into the lines of merge header and data files and writes
 * those files. mergeValueText makes the text of one value, MergeLines joins such texts into lines,
 * and writeMergeFile encodes the finished lines and replaces the file. The layout matters only in
 * joined and data, when a line has fewer than two items; longer lines are joined by TAB alike in
 * each layout.
 */
#include "housing/mergefiles.h"

#include "platform/error.h"
#include "platform/fs/atomicwrite.h"
#include "platform/value/datetext.h"
#include "platform/value/decimal.h"
#include "platform/value/numberformat.h"
#include "platform/value/textcompare.h"

#include <QFile>
#include <cmath>

namespace {

const QString kTab = QStringLiteral("\t");
const QString kPair = QStringLiteral(" \t");
const QString kFiller = QStringLiteral("ZZZ");

// A negative count gives the empty text, as zero does.
QString pairs(int count) { return kPair.repeated(std::max(count, 0)); }

// Currency is counted in ten-thousandths, so the remainder is its fraction: 12.5 is 125000 units,
// which leaves 5000 and is not whole. Infinity and NaN are not whole either and go on to
// twoDecimals.
bool isWhole(const rt::Value& v) {
    if (v.type() == rt::Type::Currency) return v.currencyUnits() % 10000 == 0;
    if (v.type() == rt::Type::Integer) return true;
    const double d = v.toDouble();
    return std::isfinite(d) && std::floor(d) == d;
}

// Call it only for values that isWhole accepts; the Currency division would cut off a fraction.
QString wholeText(const rt::Value& v) {
    if (v.type() == rt::Type::Currency) return QString::number(v.currencyUnits() / 10000);
    if (v.type() == rt::Type::Integer) return QString::number(v.toInt());
    return rt::formatFixed(v.toDouble(), 0);
}

// Currency goes through Decimal rather than double, which keeps its exact units until the
// rounding.
QString twoDecimals(const rt::Value& v) {
    if (v.type() == rt::Type::Currency) return rt::Decimal::fromUnits(v.currencyUnits()).toString(2);
    return rt::formatFixed(v.toDouble(), 2);
}

QString numberText(const rt::Value& v, ValueTexts texts) {
    if (!isWhole(v)) return twoDecimals(v);
    const QString whole = wholeText(v);
    // The padding never cuts: a whole number longer than ten characters comes out in full.
    return texts == ValueTexts::Older ? whole.rightJustified(10, QLatin1Char(' ')) : whole;
}

QString characterText(const rt::Value& v, ValueTexts texts) {
    const QString text = v.toString();
    // Memos are trimmed for the older texts too; only character fields are padded to their width.
    if (texts == ValueTexts::Current || v.type() == rt::Type::Memo) return rt::trimBlanks(text);
    return text.leftJustified(v.width(), QLatin1Char(' '));
}

} // namespace

QString MergeLines::joined(const QStringList& items) const {
    switch (items.size()) {
    case 0:
        // Print data without values does not get here, because data answers that case itself.
        return m_layout == MergeLayout::Working ? QString() : kPair + kFiller;
    case 1:
        if (m_layout == MergeLayout::Working) return items.first() + kTab + kFiller;
        if (m_layout == MergeLayout::Print) return items.first() + kTab;
        return items.first();
    default:
        return items.join(kTab);
    }
}

QString MergeLines::header(const QStringList& names) const { return joined(names); }

QString MergeLines::data(const QStringList& values) const {
    if (values.isEmpty() && m_layout == MergeLayout::Print) return kPair;
    return joined(values);
}

QString MergeLines::blankRow(int fields) const { return pairs(fields > 1 ? fields - 1 : 1); }

QString MergeLines::dataBlankRow(int fields) const { return pairs(fields > 1 ? fields - 1 : fields); }

QByteArray mergeFileBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toLatin1() + "\r\n";
    return bytes;
}

MergeFileFault writeMergeFile(const QString& path, const QStringList& lines) {
    // The old file goes before anything is written, so one that can't be removed is reported as
    // Create and stays as it was.
    if (QFile::exists(path) && !QFile::remove(path)) return MergeFileFault::Create;
    try {
        rt::fs::writeFileAtomically(path, mergeFileBytes(lines));
    } catch (const rt::Error& e) {
        // Denied access means the file could not be made; other errors of the writer count as a
        // failed write.
        return e.number() == rt::errc::FileAccessDenied ? MergeFileFault::Create : MergeFileFault::Write;
    }
    return MergeFileFault::None;
}

QString mergeValueText(const rt::Value& value, ValueTexts texts, const rt::DateSettings& dates) {
    // Tested before the type, so a null number or date gives the blank too and not a converted
    // value.
    if (value.isNull()) return QStringLiteral(" ");
    switch (value.type()) {
    case rt::Type::Character:
    case rt::Type::Memo:
        return characterText(value, texts);
    case rt::Type::Numeric:
    case rt::Type::Integer:
    case rt::Type::Currency:
    case rt::Type::Double:
        return numberText(value, texts);
    case rt::Type::Date:
        // The older date text ignores the date settings, while date-times follow them in both
        // styles.
        return texts == ValueTexts::Older ? rt::formatDateKey(value.toDate())
                                          : rt::formatDate(value.toDate(), dates);
    case rt::Type::DateTime:
        return rt::formatDateTime(value.toDateTime(), dates);
    case rt::Type::Logical:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return QString();
    }
}
