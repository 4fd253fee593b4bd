/*
 * Turns the text of a date constant into a Value holding a date, a date-time or the empty date.
 * Both public methods go through readWith(), differing in the settings that give the order of the
 * date parts and in the text shown in an error.
 */
#include "platform/expr/dateliteral.h"

#include "platform/error.h"
#include "platform/value/datetext.h"

#include <QRegularExpression>
#include <QTime>
#include <optional>

namespace rt::expr {

namespace {

[[noreturn]] void refuse(const QString& text) {
    throw Error(errc::SyntaxError,
                QStringLiteral("Syntax error: '%1' is not a valid date constant.").arg(text), text);
}

bool hasDigit(const QString& text) {
    for (QChar c : text)
        if (c.isDigit()) return true;
    return false;
}

// Gives nullopt for a malformed or impossible time and leaves the error to the caller, which knows
// the full text to show.
std::optional<QTime> readTime(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch()) return std::nullopt;
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const int second = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString half = m.captured(4).toUpper();
    if (!half.isEmpty()) {
        // With AM or PM the hour must be 1 to 12: 12:30 AM becomes 0:30, 12:30 PM stays 12:30 and
        // 03:04 PM becomes 15:04.
        if (hour < 1 || hour > 12) return std::nullopt;
        if (half == QLatin1String("AM") && hour == 12) hour = 0;
        if (half == QLatin1String("PM") && hour != 12) hour += 12;
    }
    const QTime time(hour, minute, second);
    // The pattern limits only the number of digits, so 25:00 or 10:75 gets this far and is stopped
    // here.
    if (!time.isValid()) return std::nullopt;
    return time;
}

Value readWith(const QString& text, const QString& shown, const DateSettings& settings) {
    const QString trimmed = text.trimmed();
    // Must come before the parsing, because an invalid date is refused below while a text without
    // digits stands for the empty date.
    if (!hasDigit(trimmed)) return Value(QDate());
    // Only the first blank separates date from time; a later one, as before PM, belongs to the
    // time.
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    const QString datePart = blank < 0 ? trimmed : trimmed.left(blank);
    const QDate date = parseDate(datePart, settings);
    if (!date.isValid()) refuse(shown);
    if (blank < 0) return Value(date);
    const std::optional<QTime> time = readTime(trimmed.mid(blank + 1).trimmed());
    if (!time) refuse(shown);
    return Value(QDateTime(date, *time));
}

DateSettings yearMonthDay() {
    DateSettings s;
    s.format = DateFormat::Ymd;
    s.century = true;
    return s;
}

} // namespace

Value DateLiteral::read(const QString& content, const DateSettings& settings) {
    // Errors show the constant with its braces, as the user wrote it, untrimmed.
    const QString shown = QLatin1Char('{') + content + QLatin1Char('}');
    const QString trimmed = content.trimmed();
    if (trimmed.startsWith(QLatin1Char('^'))) return readWith(trimmed.mid(1), shown, yearMonthDay());
    return readWith(trimmed, shown, settings);
}

Value DateLiteral::readYearMonthDay(const QString& text) {
    return readWith(text, text, yearMonthDay());
}

} // namespace rt::expr
