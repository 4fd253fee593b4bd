/*
 * Validates masked entry in two layers: Valid, shared by the boxes, passes the held text to the
 * subclass's check, then writes back a changed value, shows the message if there is one and
 * returns the verdict. The checks are const and work on the string alone, so the rules stay apart
 * from the box and the form. Each constructor fixes the mask and whether a prototype form exempts
 * the box.
 */
#include "controls/htxtphone.h"

#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/ui/services.h"
#include "platform/value/textcompare.h"

namespace {

const rt::ClassRegistration regPhone("controls", "htxtphone", "atextbox", [] { return new htxtphone; });
const rt::ClassRegistration regZip("controls", "htxtzipcode", "atextbox", [] { return new htxtzipcode; });
const rt::ClassRegistration regSsno("controls", "htxtssno", "atextbox", [] { return new htxtssno; });

const QString kPhoneMessage = QStringLiteral("Phone # Format must be (999)999-9999 ");

MaskedCheck refused(const QString& value, const QString& message) { return {false, value, message}; }

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

htxtmaskedbox::htxtmaskedbox(const QString& mask, bool prototypeexempt, QWidget* parent)
    : atextbox(parent), m_prototypeexempt(prototypeexempt) {
    setInputMask(mask);
}

bool htxtmaskedbox::Valid() {
    // An exempt box leaves before check runs, so its text is not trimmed or written back either.
    if (m_prototypeexempt && rt::readProperty(window(), QStringLiteral("lPrototypeForm")).toBool()) return true;
    // The value as the mask holds it: an untouched box holds its mask's literals among blanks.
    const QString held = text();
    const MaskedCheck result = check(held);
    // Written back on a refusal too, and before the message, so the box already shows the trimmed
    // text when the message appears.
    if (result.value != held) setValue(rt::Value(result.value));
    if (!result.message.isEmpty()) rt::ui::messageBox(result.message);
    return result.accepted;
}

htxtphone::htxtphone(QWidget* parent) : htxtmaskedbox(QStringLiteral("(999)999-9999"), true, parent) {}

MaskedCheck htxtphone::check(const QString& value) const {
    // Compared before trimming, which would cut the empty mask to the 9 characters "(   )   -" and
    // have the length test refuse it.
    if (value == QStringLiteral("(   )   -    ")) return {true, value, {}};
    const QString v = rt::trimBlanks(value);
    // The length test also makes the fixed positions below, up to 12, valid to index. A gap inside
    // the number keeps the length at 13 and is caught by the digit loop: "(614)5 5-0100" fails at
    // position 6.
    if (v.size() != 13) return refused(v, kPhoneMessage);
    const auto bracket = [&](int pos) { return v[pos] == QLatin1Char('(') || v[pos] == QLatin1Char(')'); };
    if (!bracket(0) || !bracket(4) || v[8] != QLatin1Char('-')) return refused(v, kPhoneMessage);
    // The area code may be left blank; the number itself is all digits.
    for (int pos : {5, 6, 7, 9, 10, 11, 12})
        if (!isDigit(v[pos])) return refused(v, kPhoneMessage);
    return {true, v, {}};
}

htxtzipcode::htxtzipcode(QWidget* parent) : htxtmaskedbox(QStringLiteral("XXXXXXXXXX"), false, parent) {}

MaskedCheck htxtzipcode::check(const QString& value) const {
    const QString v = rt::trimBlanks(value);
    // A zip code left empty is taken: refusing it would hold the user in the box without a word.
    if (v.isEmpty()) return {true, v, {}};
    // In "43215 6789" the blank at position 5 lies outside both parts. "43215 67" is refused
    // because its last four characters are "5 67". A text shorter than a part is tested whole.
    if (v.left(5).contains(QLatin1Char(' ')) || v.right(4).contains(QLatin1Char(' ')))
        return refused(v, QStringLiteral("Invalid Zip Code"));
    return {true, v, {}};
}

htxtssno::htxtssno(QWidget* parent) : htxtmaskedbox(QStringLiteral("999-99-9999"), true, parent) {}

MaskedCheck htxtssno::check(const QString& value) const {
    // Only this copy loses its hyphens and blanks; the value is returned as it came, so Valid
    // never rewrites this box. An empty mask leaves no digits and passes, while "123-45-678"
    // leaves 8 and is refused.
    QString digits = rt::trimBlanks(value);
    digits.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    if (!digits.isEmpty() && digits.size() < 9)
        return refused(value, QStringLiteral("Social Security No. Format is 999-99-9999"));
    return {true, value, {}};
}
