/*
 * Shows message boxes and notices through rt::ui, and registers ErrorMsg and YesNo as procedures
 * that take a list of values. YesNo fills in the message, title, type and beep that its arguments
 * leave out. The class name for messages comes from a replaceable callback, with a fixed name when
 * that gives none.
 */
#include "core/strings/messages.h"

#include "core/strings/stringtables.h"
#include "platform/object/procedureregistry.h"
#include "platform/ui/services.h"
#include "platform/value/textcompare.h"

namespace {

// A static inside the function is built on first use, so a source can be set during static
// start-up whatever the order of initialization.
std::function<QString()>& messageClassSource() {
    static std::function<QString()> source;
    return source;
}

const rt::ProcedureRegistration regErrorMsg("utility", "ErrorMsg", [](const QList<rt::Value>& a) {
    ErrorMsg(a.value(0).toString());
    return rt::Value(true);
});
// An argument that is missing or of the wrong type stays unset, and YesNo applies its own default
// for it.
const rt::ProcedureRegistration regYesNo("utility", "YesNo", [](const QList<rt::Value>& a) {
    YesNoArgs args;
    if (a.size() > 0 && a[0].isText()) args.tcMessage = a[0].toString();
    if (a.size() > 1 && a[1].isNumber()) args.tnDialogType = int(a[1].toDouble());
    if (a.size() > 2 && a[2].isText()) args.tcTitleText = a[2].toString();
    if (a.size() > 3 && a[3].isNumber()) args.tnDefaultButton = int(a[3].toDouble());
    if (a.size() > 4 && a[4].type() == rt::Type::Logical) args.tlBeep = a[4].toBool();
    return rt::Value(YesNo(args));
});

} // namespace

void ErrorMsg(const QString& tcMessage, int tnOptions, const std::optional<QString>& tcTitle) {
    rt::ui::beep();
    rt::ui::messageBox(tcMessage, tnOptions, tcTitle ? *tcTitle : appName());
}

bool YesNo(const YesNoArgs& args) {
    const bool beep = args.tlBeep.value_or(true);
    const QString message =
        args.tcMessage ? *args.tcMessage : GetString(QStringLiteral("AREYOUSURE_LOC"));
    int type = args.tnDialogType.value_or(32);
    // Replaces the button part, the remainder by 16, with 4 for Yes and No and keeps the rest: 35
    // becomes 35 - 3 + 4 = 36.
    type = type - (type % 16) + 4;
    if (args.tnDefaultButton.value_or(0) == 1) type += 256;
    const QString title = args.tcTitleText ? *args.tcTitleText : appName();
    if (beep) rt::ui::beep();
    // Only 6, the answer of the Yes button, gives true.
    return rt::ui::messageBox(message, type, title) == 6;
}

bool YesNo(const QString& tcMessage, int tnDialogType) {
    return YesNo(YesNoArgs{.tcMessage = tcMessage, .tnDialogType = tnDialogType, .tlBeep = true});
}

bool IsAbstract(const QString& tcClass, const QString& tcClassName) {
    if (!rt::textEquals(tcClass.toUpper(), tcClassName.toUpper(), rt::Exact::Off)) return false;
    abstractNotice(tcClass);
    return true;
}

void abstractNotice(const QString& tcClass) {
    rt::ui::beep();
    rt::ui::waitWindow(QStringLiteral("Cannot instantiate class '") + tcClass.trimmed() +
                           QStringLiteral("' directly!"),
                       {.timeoutSeconds = 2});
}

QString GetMessageClass() {
    const QString named = messageClassSource() ? messageClassSource()() : QString();
    return named.isEmpty() ? QStringLiteral("CMessage") : named;
}

void setMessageClassSource(std::function<QString()> source) {
    messageClassSource() = std::move(source);
}
