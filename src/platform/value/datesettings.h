#pragma once
// rt::DateSettings: how dates are written and read, the run time's date switches in one value.
//
// - format: the order and separator of day, month and year, by the names the program offers:
//     AMERICAN mm/dd/yy   ANSI yy.mm.dd    BRITISH dd/mm/yy   FRENCH dd/mm/yy   GERMAN dd.mm.yy
//     ITALIAN dd-mm-yy    JAPAN yy/mm/dd   USA mm-dd-yy       MDY mm/dd/yy      DMY dd/mm/yy
//     YMD yy/mm/dd
// - century: four-digit years when on (yyyy in place of yy), two-digit years when off.
// - centuryTo and rollover: how a year read with one or two digits is completed. A two-digit year
//   at or above the rollover lies in the century centuryTo, one below it in the next century. With
//   the defaults (19, rollover 5) "04" reads as 2004 and "05" as 1905; with rollover 25, "24" reads
//   as 2024 and "25" as 1925.
// - mark: the separator written between the parts; a null character means the format's own.
// - hours (12 or 24) and seconds: the time part of a date-time text.
//
// The defaults are the program's own start-up values: AMERICAN, no century, 19 with rollover 5.
// Each data session keeps its own copy; procedures that work "with the current setting" read the
// process-wide one through currentDateSettings(), which the SET environment keeps up to date.
//
//   rt::DateSettings s;                       // AMERICAN, 2-digit years
//   s.format = *rt::dateFormatFromName("german");
//   s.century = true;                         // rt::formatDate(QDate(2026, 12, 27), s) == "27.12.2026"
#include <QChar>
#include <QString>
#include <optional>

namespace rt {

enum class DateFormat { American, Ansi, British, French, German, Italian, Japan, Usa, Mdy, Dmy, Ymd };

// The order in which a format writes the parts of a date.
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

struct DateSettings {
    DateFormat format = DateFormat::American;
    bool century = false;
    int centuryTo = 19;
    int rollover = 5;
    QChar mark;
    int hours = 12;
    bool seconds = true;

    DateOrder order() const;
    // The separator in use: the mark when one is set, else the format's own.
    QChar separator() const;
    // A year read with one or two digits, completed by centuryTo and rollover.
    int completeYear(int shortYear) const;

    bool operator==(const DateSettings&) const = default;
};

// "AMERICAN", "ANSI", ... as the program names the formats.
QString dateFormatName(DateFormat format);
// The format of a name, without regard to case or surrounding blanks; nothing for an unknown name.
std::optional<DateFormat> dateFormatFromName(const QString& name);

// The process-wide current settings, for procedures that use "the current" date format.
const DateSettings& currentDateSettings();
void setCurrentDateSettings(const DateSettings& settings);

} // namespace rt
