/*
 * Writes the calculator's figures as new rows in cursors of the current data session.
 * s8updateaddrec fills the selected cursor, while s8calcaddinoutproration gets its share and day
 * count from s8proratedamount and fills the cursor named by alias. Both append a blank row first,
 * and put() then sets the fields the cursor has.
 */
#include "housing/s8update.h"

#include "housing/a50058.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/value/decimalvalue.h"

namespace {

// Sets a field when the row has it.
void put(rt::Cursor& c, const char* field, const rt::Value& value) {
    if (c.fieldIndex(QString::fromLatin1(field)) >= 0)
        c.setValue(QString::fromLatin1(field), value);
}

// Answers empty text when the calculator has no id and its tenant cursor is not open or lacks cid;
// the update row is still added then.
QString household(const a50058& calc) {
    if (!calc.ctenantid.trimmed().isEmpty())
        return calc.ctenantid.trimmed();
    const rt::Cursor* tenant = rt::DataSession::current().cursor(calc.ctenant);
    return tenant && tenant->fieldIndex(QStringLiteral("cid")) >= 0
               ? tenant->value(QStringLiteral("cid")).toString().trimmed()
               : QString();
}

QString leaseOf(const a50058& calc) {
    const rt::Cursor* lease = rt::DataSession::current().cursor(calc.clease);
    return lease && lease->fieldIndex(QStringLiteral("cid")) >= 0
               ? lease->value(QStringLiteral("cid")).toString().trimmed()
               : QString();
}

} // namespace

void s8updateaddrec(const a50058& calc, bool posted, const std::optional<QString>& rectype,
                    const QDate& date) {
    // The caller must select the update cursor beforehand, since its alias is not checked here.
    rt::Cursor& update = rt::DataSession::current().selected();
    update.appendBlank();
    put(update, "ctenantid", rt::Value(household(calc)));
    put(update, "cleaseid", rt::Value(leaseOf(calc)));
    if (rectype)
        put(update, "crectype", rt::Value(*rectype));
    put(update, "drenteff", rt::Value(date));
    put(update, "lposted", rt::Value(posted));
    put(update, "nttp", rt::valueOf(calc.nttp));
    put(update, "ntenrent", rt::valueOf(calc.ntenantrent));
    put(update, "nhap", rt::valueOf(calc.nhap));
    put(update, "nuap", rt::valueOf(calc.nuap));
    put(update, "ncontrent", rt::valueOf(calc.ncontractrent));
    put(update, "nutilallow", rt::valueOf(calc.nutilityallowance));
}

rt::Decimal s8proratedamount(const QDate& date, rt::Decimal amount, const QString& moveinout, int* days) {
    const QString kind = moveinout.trimmed().toUpper();
    int counted = 0;
    // The 1 counts the move-in day itself: 30 January gives 31 - 30 + 1 = 2 days.
    if (date.isValid() && kind == QLatin1String("I"))
        counted = date.daysInMonth() - date.day() + 1;
    else if (date.isValid() && kind == QLatin1String("O"))
        counted = date.day();
    if (days)
        *days = counted;
    if (counted == 0)
        return rt::Decimal();
    // Moving out on 10 February of a 28-day month, 700 gives 700 * 10 / 28 = 250.00.
    return amount.times(rt::Decimal::whole(counted), 2, date.daysInMonth());
}

void s8calcaddinoutproration(const QString& alias, const QDate& date, rt::Decimal amount,
                             const QString& moveinout, const QDate& fromto, bool transfer) {
    int days = 0;
    const rt::Decimal share = s8proratedamount(date, amount, moveinout, &days);
    // The days decide, not the share, so a zero amount still gets its row. With no days the alias
    // is not looked up, so one that is not open raises no error.
    if (days == 0)
        return;
    rt::Cursor* target = rt::DataSession::current().cursor(alias);
    if (!target)
        throw rt::Error(rt::errc::AliasNotFound, QStringLiteral("Alias '%1' is not found.").arg(alias), alias);
    target->appendBlank();
    put(*target, "ddate", rt::Value(date));
    put(*target, "dfromto", rt::Value(fromto));
    put(*target, "cmoveinout", rt::Value(moveinout.trimmed().toUpper()));
    put(*target, "ltransfer", rt::Value(transfer));
    put(*target, "ndays", rt::Value(days));
    put(*target, "namount", rt::valueOf(share));
}
