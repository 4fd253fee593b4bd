/*
 * Changes a run-time setting through rt::env for the life of an object and then puts the old
 * values back. Init records the current values before it calls set, and the destructor passes them
 * to restore if Init succeeded and restoring was not switched off. An rt::Error raised on the way
 * is caught in set or restore and ends as lerror and a false answer.
 */
#include "core/settings/cset.h"

#include "platform/env/setcommand.h"
#include "platform/error.h"
#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("core", "cset", "ccustom", [] { return new cset; });

// Zero and empty text count as given; an invalid or null variant and false do not.
bool given(const QVariant& v) {
    return v.isValid() && !v.isNull() && !(v.typeId() == QMetaType::Bool && !v.toBool());
}

// A value as the setting takes it: text as it is, a number as a whole number.
QString asSetting(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) throw rt::Error(rt::errc::DataTypeMismatch, "Data type mismatch");
    if (v.typeId() == QMetaType::QString) return v.toString();
    const double n = v.toDouble();
    if (n <= -1e9 || n >= 1e9) throw rt::Error(rt::errc::NumericOverflow, "Numeric overflow. Data was lost");
    // The cast drops the fraction toward zero, so 19.9 is stored as "19".
    return QString::number(qint64(n));
}
} // namespace

cset::~cset() {
    if (m_created && !lnorestore) restore();
}

QString cset::target() const {
    static const QStringList withTo = {"ALTERNATE", "CENTURY", "CURRENCY", "DELIMITERS",
                                       "DOHISTORY", "FIELDS",  "PRINTER"};
    return withTo.contains(csetcommand) ? csetcommand + QStringLiteral("TO") : csetcommand;
}

QString cset::third() const {
    return csetcommand == QLatin1String("CENTURY") ? QStringLiteral("ROLLOVER") : QString();
}

QString cset::get() const { return rt::env::get(csetcommand); }

bool cset::Init(const QVariant& setting, const QVariant& value1, const QVariant& value2, bool norestore) {
    if (setting.typeId() != QMetaType::QString || setting.toString().trimmed().isEmpty()) return false;
    lerror = false;
    // target() and third() compare with names in capitals, so " century " has to become CENTURY
    // before either is called.
    csetcommand = setting.toString().trimmed().toUpper();
    uoldvalue = checkvalue(rt::env::get(csetcommand));
    if (target() != csetcommand) uoldvalue1 = rt::env::get(target());
    if (!third().isEmpty()) uoldvalue2 = rt::env::get(third());
    if ((given(value1) || given(value2)) && !set(value1, value2, norestore)) return false;
    m_created = true;
    return true;
}

bool cset::set(const QVariant& value1, const QVariant& value2, bool norestore) {
    if (!value1.isValid() && !value2.isValid()) return false;
    try {
        // value2 goes first, so a numeric value1, bound for the same target, replaces it: for
        // CENTURY, 20 and 19 leave CENTURYTO at 20.
        if (given(value2)) rt::env::set(target(), asSetting(value2));
        if (value1.typeId() == QMetaType::Bool && value1.toBool()) asSetting(value1);
        if (given(value1))
            rt::env::set(value1.typeId() == QMetaType::QString ? csetcommand : target(), asSetting(value1));
    } catch (const rt::Error&) {
        Error();
        return false;
    }
    if (norestore) disablerestore();
    return true;
}

bool cset::restore() {
    try {
        rt::env::set(csetcommand, uoldvalue.toString());
        // Invalid here means that Init found no separate target, as for EXACT.
        if (uoldvalue1.isValid()) rt::env::set(target(), uoldvalue1.toString());
        if (uoldvalue2.isValid()) rt::env::set(third(), uoldvalue2.toString());
    } catch (const rt::Error&) {
        Error();
        return false;
    }
    return true;
}
