/*
 * Converts dates to and from year-month-day text, builds the server's date expression from that
 * text, and replaces null dates by empty ones. Both text conversions share yearMonthDay, so what
 * one writes the other can read.
 */
#include "core/procs/dateprocs.h"

#include "platform/value/datetext.h"

namespace {

// Year-month-day with four-digit years, keeping the current century and rollover for short years.
rt::DateSettings yearMonthDay() {
    // Works on a copy, so the changes below reach only the calls that are given it.
    rt::DateSettings s = rt::currentDateSettings();
    s.format = rt::DateFormat::Ymd;
    s.century = true;
    s.mark = QChar();
    return s;
}

} // namespace

rt::Value NVLDate(const rt::Value& tdDate) {
    return tdDate.isNull() ? rt::Value(QDate()) : tdDate;
}

rt::Value xDate(const rt::Value& tdValue) {
    switch (tdValue.type()) {
    case rt::Type::Date: return NVLDate(tdValue);
    case rt::Type::DateTime: return rt::Value(tdValue.toDate());
    default: return rt::isEmpty(tdValue) ? rt::Value(QStringLiteral(" ")) : tdValue;
    }
}

QString ConvertSQLDate(const QDate& tdDate) {
    return QStringLiteral("CONVERT(DateTime,'") + COMMDateToYMDStr(tdDate) + QStringLiteral("',120)");
}

QString COMMDateToYMDStr(const QDate& tdDate) { return rt::formatDate(tdDate, yearMonthDay()); }

QDate COMMYMDStrToDate(const QString& tcDateStr) { return rt::parseDate(tcDateStr, yearMonthDay()); }

int GetMonthDiff(const QDate& tdDt1, const QDate& tdDt2) {
    const QDate& earlier = tdDt1 <= tdDt2 ? tdDt1 : tdDt2;
    const QDate& later = tdDt1 <= tdDt2 ? tdDt2 : tdDt1;
    // Each date becomes a month count: November 2025 is 24311 and February 2026 is 24314, a
    // difference of 3.
    return (12 * later.year() + later.month()) - (12 * earlier.year() + earlier.month());
}
