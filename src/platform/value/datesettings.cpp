/*
 * One table ties each date format to its name, part order and separator, and the lookups by format
 * and by name both read it. The process-wide settings are a single static value, replaced as a
 * whole.
 */
#include "platform/value/datesettings.h"

#include <array>

namespace rt {

namespace {

struct FormatInfo {
    DateFormat format;
    const char* name;
    DateOrder order;
    char separator;
};

// The array size must equal the number of rows: a spare row would hold a null name, which the
// lookup by name would read.
constexpr std::array<FormatInfo, 11> kFormats{{
    {DateFormat::American, "AMERICAN", DateOrder::MonthDayYear, '/'},
    {DateFormat::Ansi, "ANSI", DateOrder::YearMonthDay, '.'},
    {DateFormat::British, "BRITISH", DateOrder::DayMonthYear, '/'},
    {DateFormat::French, "FRENCH", DateOrder::DayMonthYear, '/'},
    {DateFormat::German, "GERMAN", DateOrder::DayMonthYear, '.'},
    {DateFormat::Italian, "ITALIAN", DateOrder::DayMonthYear, '-'},
    {DateFormat::Japan, "JAPAN", DateOrder::YearMonthDay, '/'},
    {DateFormat::Usa, "USA", DateOrder::MonthDayYear, '-'},
    {DateFormat::Mdy, "MDY", DateOrder::MonthDayYear, '/'},
    {DateFormat::Dmy, "DMY", DateOrder::DayMonthYear, '/'},
    {DateFormat::Ymd, "YMD", DateOrder::YearMonthDay, '/'},
}};

const FormatInfo& info(DateFormat format) {
    for (const auto& f : kFormats)
        if (f.format == format) return f;
    // A format without a row is treated as AMERICAN, the first one.
    return kFormats.front();
}

DateSettings& current() {
    static DateSettings settings;
    return settings;
}

} // namespace

DateOrder DateSettings::order() const { return info(format).order; }

QChar DateSettings::separator() const {
    return mark.isNull() ? QChar(QLatin1Char(info(format).separator)) : mark;
}

int DateSettings::completeYear(int shortYear) const {
    // With centuryTo 19 and rollover 50, 50 gives 19 * 100 + 50 = 1950 and 49 gives 20 * 100 + 49
    // = 2049.
    return (shortYear >= rollover ? centuryTo : centuryTo + 1) * 100 + shortYear;
}

QString dateFormatName(DateFormat format) { return QString::fromLatin1(info(format).name); }

std::optional<DateFormat> dateFormatFromName(const QString& name) {
    const QString wanted = name.trimmed();
    for (const auto& f : kFormats)
        if (wanted.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) return f.format;
    return std::nullopt;
}

// The reference shows later changes as well; copy the value to keep a state.
const DateSettings& currentDateSettings() { return current(); }

void setCurrentDateSettings(const DateSettings& settings) { current() = settings; }

} // namespace rt
