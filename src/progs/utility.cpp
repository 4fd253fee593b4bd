/*
 * Small helpers that other code calls directly from C++ or by name through the procedure registry.
 * The registration objects are built at program load and turn a list of values into typed
 * arguments before calling the same functions. The message helpers take their default texts from
 * the string tables, so those must be readable. Several functions look at goApp or at the active
 * form on each call and have a fallback for when there is none, which lets them run during
 * start-up too.
 */
#include "progs/utility.h"

#include "core/app/capplication.h"
#include "platform/fs/paths.h"
#include "platform/fs/searchpath.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/object/procedureregistry.h"
#include "platform/ui/form.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/services.h"
#include "platform/value/textcompare.h"
#include "progs/startup.h"

#include <QMetaObject>
#include <QWidget>

namespace {

bool isBlankChar(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\n');
}

// QList::value gives a default value when the index is out of range, so a call by name without
// arguments does not read past the list.
const rt::ProcedureRegistration regXEmpty("utility", "xEmpty", [](const QList<rt::Value>& a) {
    return rt::Value(xEmpty(a.value(0)));
});
const rt::ProcedureRegistration regErrorMsg("utility", "ErrorMsg", [](const QList<rt::Value>& a) {
    ErrorMsg(a.value(0).toString());
    return rt::Value(true);
});
// An argument that is missing or of the wrong type leaves its field unset, and YesNo then applies
// its default. To give the third argument alone, a caller passes something that is not text first
// and not a number second.
const rt::ProcedureRegistration regYesNo("utility", "YesNo", [](const QList<rt::Value>& a) {
    YesNoArgs args;
    if (a.size() > 0 && a[0].isText()) args.tcMessage = a[0].toString();
    if (a.size() > 1 && a[1].isNumber()) args.tnDialogType = int(a[1].toDouble());
    if (a.size() > 2 && a[2].isText()) args.tcTitleText = a[2].toString();
    if (a.size() > 3 && a[3].isNumber()) args.tnDefaultButton = int(a[3].toDouble());
    if (a.size() > 4 && a[4].type() == rt::Type::Logical) args.tlBeep = a[4].toBool();
    return rt::Value(YesNo(args));
});
const rt::ProcedureRegistration regMastDoc("utility", "SetCheckMastDocPath",
                                           [](const QList<rt::Value>&) {
                                               SetCheckMastDocPath();
                                               return rt::Value(true);
                                           });

} // namespace

// Reads the string table on every call and can therefore raise rt::Error, which is why ErrorProc
// wraps it in a try.
QString appName() { return GetString(QStringLiteral("APPNAME_LOC"), QStringLiteral("appincl")); }

bool fileOnPathExists(const QString& name) { return !rt::fs::findOnPath(name).isEmpty(); }

bool xEmpty(const rt::Value& v) {
    // Null is settled before the type tests and counts as empty.
    if (v.isNull()) return true;
    if (v.isText()) return std::all_of(v.toString().cbegin(), v.toString().cend(), isBlankChar);
    if (v.isNumber()) return v.toDouble() == 0;
    return rt::isEmpty(v);
}

// Returns true when creation is to be refused, after telling the user; the caller has to act on
// it. Case does not matter in the comparison.
bool IsAbstract(const QString& tcClass, const QString& tcClassName) {
    if (!rt::textEquals(tcClass.toUpper(), tcClassName.toUpper(), rt::Exact::Off)) return false;
    rt::ui::beep();
    rt::ui::waitWindow(QStringLiteral("Cannot instantiate class '") + tcClass.trimmed() +
                           QStringLiteral("' directly!"),
                       {.timeoutSeconds = 2});
    return true;
}

void ErrorMsg(const QString& tcMessage, int tnOptions, const std::optional<QString>& tcTitle) {
    rt::ui::beep();
    rt::ui::messageBox(tcMessage, tnOptions, tcTitle ? *tcTitle : appName());
}

// The fallback serves calls made before goApp exists and applications that name no message class.
QString GetMessageClass() {
    if (goApp && !goApp->cMessageClass.isEmpty()) return goApp->cMessageClass;
    return QStringLiteral("CMessage");
}

bool YesNo(const YesNoArgs& args) {
    const bool beep = args.tlBeep.value_or(true);
    const QString message = args.tcMessage ? *args.tcMessage
                                           : GetString(QStringLiteral("AREYOUSURE_LOC"));
    int type = args.tnDialogType.value_or(32);
    // The button set is the remainder by 16; it is replaced by 4, Yes and No, while the icon
    // stays: 32 gives 36, and 19 gives 19 - 3 + 4 = 20.
    type = type - (type % 16) + 4;
    // Adding 256 makes the second button, No, the default: 36 becomes 292.
    if (args.tnDefaultButton.value_or(0) == 1) type += 256;
    const QString title = args.tcTitleText ? *args.tcTitleText : appName();
    if (beep) rt::ui::beep();
    // 6 is the message box's code for Yes. Closing the box any other way counts as no.
    return rt::ui::messageBox(message, type, title) == 6;
}

bool YesNo(const QString& tcMessage, int tnDialogType) {
    return YesNo(YesNoArgs{.tcMessage = tcMessage, .tnDialogType = tnDialogType, .tlBeep = true});
}

// A lock and its release have to come while the same form is active, because the target is looked
// up anew on each call. With a form active the main window is left alone, even when the form has
// no window.
void LockScreen(bool tlValue) {
    if (FormIsObject()) {
        if (QWidget* w = rt::ui::Form::activeForm()->formWindow()) w->setUpdatesEnabled(!tlValue);
        return;
    }
    if (auto* window = rt::ui::MainWindow::instance()) window->setRedrawLocked(tlValue);
}

bool IsA(const QObject* toObject, const QString& tcClass) {
    if (!toObject) return false;
    const QString wanted = tcClass.toUpper();
    // The registered ancestry first, then the C++ classes, which cover framework bases that are
    // not created by name.
    for (const QString& name : rt::ClassRegistry::instance().ancestry(rt::className(toObject)))
        if (name.toUpper() == wanted) return true;
    // Starts at the object's own class and climbs to QObject, so a class matches itself as well as
    // its bases.
    for (const QMetaObject* m = toObject->metaObject(); m; m = m->superClass())
        if (QString::fromLatin1(m->className()).toUpper() == wanted) return true;
    return false;
}

bool FormIsObject() {
    return rt::ui::MainWindow::instance() && rt::ui::Form::activeForm() != nullptr;
}

void SetCheckMastDocPath() {
    if (!goApp) return;
    goApp->cmastlettdirwithpath = goApp->getsetting(QStringLiteral("Master Documents"),
                                                    QStringLiteral("PATH"),
                                                    QStringLiteral("..\\MASTLETT\\"));
    if (!rt::fs::isFolder(rt::fs::resolve(goApp->cmastlettdirwithpath, rt::fs::programFolder())))
        rt::ui::messageBox(QStringLiteral("Master Document Path Is Invalid. Please Go To User "
                                          "Preferences Form And Specify It."),
                           16, appName());
}
