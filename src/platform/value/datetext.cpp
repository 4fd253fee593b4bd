/*
 * Converts dates and times to text and back, with DateSettings deciding order, separator, year
 * width and clock. Real and empty dates are written through the same joinParts, so both have the
 * same width and separators. Reading first reduces the text to numbers, then assigns them to day,
 * month and year by the order of the settings, and lets QDate judge the result.
 */
#include "platform/value/datetext.h"

#include <QList>

namespace rt {

namespace {

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString yearText(const QDate& date, bool century) {
    const int year = date.year();
    return century ? QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')) : twoDigits(year % 100);
}

QString joinParts(const QString& day, const QString& month, const QString& year,
                  const DateSettings& settings) {
    const QChar sep = settings.separator();
    switch (settings.order()) {
    case DateOrder::MonthDayYear: return month + sep + day + sep + year;
    case DateOrder::DayMonthYear: return day + sep + month + sep + year;
    case DateOrder::YearMonthDay: return year + sep + month + sep + day;
    }
    return QString();
}

QString blanks(qsizetype n) { return QString(n, QLatin1Char(' ')); }

// The runs of digits of a text, each with its number of digits.
struct Number {
    // -1 when the run could not be read as an int. The digit count keeps leading zeros, which
    // tells the year "0026" from "26".
    int value;
    qsizetype digits;
};

QList<Number> numbersIn(const QString& text) {
    QList<Number> numbers;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!text.at(i).isDigit()) {
            ++i;
            continue;
        }
        qsizetype start = i;
        while (i < text.size() && text.at(i).isDigit()) ++i;
        const QString run = text.mid(start, i - start);
        bool ok = false;
        // Nine digits fit an int whatever they are; a longer run becomes -1, which parseDate
        // refuses.
        const int value = run.size() <= 9 ? run.toInt(&ok) : 0;
        numbers.append({ok ? value : -1, run.size()});
    }
    return numbers;
}

} // namespace

QString formatDate(const QDate& date, const DateSettings& settings) {
    if (!date.isValid())
        return joinParts(blanks(2), blanks(2), blanks(settings.century ? 4 : 2), settings);
    return joinParts(twoDigits(date.day()), twoDigits(date.month()),
                     yearText(date, settings.century), settings);
}

QDate parseDate(const QString& text, const DateSettings& settings) {
    const QList<Number> numbers = numbersIn(text);
    // Text without separators, such as "12272026", is a single number and gives the empty date; so
    // does a date with a time after it.
    if (numbers.size() != 3) return QDate();
    Number day{}, month{}, year{};
    switch (settings.order()) {
    case DateOrder::MonthDayYear: month = numbers[0]; day = numbers[1]; year = numbers[2]; break;
    case DateOrder::DayMonthYear: day = numbers[0]; month = numbers[1]; year = numbers[2]; break;
    case DateOrder::YearMonthDay: year = numbers[0]; month = numbers[1]; day = numbers[2]; break;
    }
    if (day.value < 0 || month.value < 0 || year.value < 0 || year.digits > 4) return QDate();
    // The digits decide, not the value: with the default settings "26" becomes 1926, while "026"
    // stays the year 26.
    const int fullYear = year.digits <= 2 ? settings.completeYear(year.value) : year.value;
    if (fullYear < 1) return QDate();
    const QDate date(fullYear, month.value, day.value);
    return date.isValid() ? date : QDate();
}

namespace {
// Any hours value but 24 means the 12-hour clock. For 15:04:05 that gives "03:04:05 PM"; with 24
// hours and seconds off it gives "15:04".
QString timeFormat(const DateSettings& settings) {
    const bool twelve = settings.hours != 24;
    return QStringLiteral("%1:mm%2%3")
        .arg(twelve ? QStringLiteral("hh") : QStringLiteral("HH"),
             settings.seconds ? QStringLiteral(":ss") : QString(),
             twelve ? QStringLiteral(" AP") : QString());
}
} // namespace

// An invalid time gives an empty text, not blanks; formatDateTime makes the blank shape itself.
QString formatTime(const QTime& time, const DateSettings& settings) {
    return time.toString(timeFormat(settings));
}

QString formatDateTime(const QDateTime& stamp, const DateSettings& settings) {
    if (!stamp.isValid()) {
        // Midnight, "12:00:00 AM", serves only as a pattern: its colons stay and the other
        // characters turn into blanks, so an empty stamp is as long as a real one.
        QString time = QTime(0, 0).toString(timeFormat(settings));
        for (QChar& c : time)
            if (c != QLatin1Char(':')) c = QLatin1Char(' ');
        return formatDate(QDate(), settings) + QLatin1Char(' ') + time;
    }
    return formatDate(stamp.date(), settings) + QLatin1Char(' ') + formatTime(stamp.time(), settings);
}

// Zero padding makes text order equal date order: 5 March 2026 is "20260305" and sorts before
// "20261227".
QString formatDateKey(const QDate& date) {
    if (!date.isValid()) return blanks(8);
    return QStringLiteral("%1%2%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(twoDigits(date.month()), twoDigits(date.day()));
}

} // namespace rt
