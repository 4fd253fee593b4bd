#pragma once
// The update records the 50058 calculator hands its results to: the household's update record
// (one row of v_s8update) and the prorated move-in or move-out record.
//
// s8updateaddrec adds a row to the selected data, the update records (v_s8update): the
// household (ctenantid: the calculator's ctenantid, else the tenant data's cid), its lease
// (cleaseid: the lease data's cid), the record type (crectype, left blank when none is given),
// the date (drenteff), the posted flag (lposted) and the figures: nttp, ntenrent the tenant rent,
// nhap, nuap, ncontrent the contract rent, nutilallow the utility allowance. A field the data
// does not have is left out.
//
// s8calcaddinoutproration adds to the data named `alias` the part of a monthly amount that falls
// to the household in the month of `date`: moving in ("I"), the days from the date to the end of
// its month; moving out ("O"), the days from the first of the month to the date, each day counted
// once, in cents, halves away from zero. Moving in on 16 June, 600 a month: 15 days of 30, 300.00.
// The row takes ddate, dfromto, cmoveinout, ltransfer, ndays and namount where it has them.
// Another indicator adds nothing.
#include "platform/value/decimal.h"

#include <QDate>
#include <QString>
#include <optional>

class a50058;

void s8updateaddrec(const a50058& calc, bool posted, const std::optional<QString>& rectype,
                    const QDate& date);
// The prorated amount alone, as the record holds it; the days counted come back in `days`.
rt::Decimal s8proratedamount(const QDate& date, rt::Decimal amount, const QString& moveinout,
                             int* days = nullptr);
void s8calcaddinoutproration(const QString& alias, const QDate& date, rt::Decimal amount,
                             const QString& moveinout, const QDate& fromto, bool transfer);
