/*
 * Gives the rest of the program small tests and screen helpers, some of them also callable by name
 * through the procedure registry. FormIsObject decides for LockScreen whether the active form or
 * the main window is meant. IsA combines the registered class names with Qt's own class
 * information. SetCheckMastDocPath works on the application object goApp and does nothing until
 * that exists.
 */
#include "core/procs/utility.h"

#include "core/app/capplication.h"
#include "core/strings/stringtables.h"
#include "platform/fs/paths.h"
#include "platform/fs/searchpath.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/object/procedureregistry.h"
#include "platform/ui/form.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/services.h"
#include "platform/value/textcompare.h"

#include <QMetaObject>
#include <QWidget>

namespace {

bool isBlankChar(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\n');
}

// Registered during static initialization. A call by name without arguments hands xEmpty a default
// value, since value(0) never reads past the list.
const rt::ProcedureRegistration regXEmpty("utility", "xEmpty", [](const QList<rt::Value>& a) {
    return rt::Value(xEmpty(a.value(0)));
});
const rt::ProcedureRegistration regMastDoc("utility", "SetCheckMastDocPath",
                                           [](const QList<rt::Value>&) {
                                               SetCheckMastDocPath();
                                               return rt::Value(true);
                                           });

} // namespace

bool fileOnPathExists(const QString& name) { return !rt::fs::findOnPath(name).isEmpty(); }

// Null is tested first, so the type tests below see real values only. A number is empty at exactly
// 0, so 0.001 is not; types that are neither text nor number are left to rt::isEmpty.
bool xEmpty(const rt::Value& v) {
    if (v.isNull()) return true;
    if (v.isText()) return std::all_of(v.toString().cbegin(), v.toString().cend(), isBlankChar);
    if (v.isNumber()) return v.toDouble() == 0;
    return rt::isEmpty(v);
}

// The target is looked up on each call, so a lock and its release reach the same window only if
// the active form has not changed between them. With an active form the main window is left alone,
// even when that form has no window yet.
void LockScreen(bool tlValue) {
    if (FormIsObject()) {
        if (QWidget* w = rt::ui::Form::activeForm()->formWindow()) w->setUpdatesEnabled(!tlValue);
        return;
    }
    if (auto* window = rt::ui::MainWindow::instance()) window->setRedrawLocked(tlValue);
}

// Names are compared without regard to case, and a null object belongs to no class.
bool IsA(const QObject* toObject, const QString& tcClass) {
    if (!toObject) return false;
    const QString wanted = tcClass.toUpper();
    // The registered ancestry first, then the C++ classes, which cover framework bases that are
    // not created by name.
    for (const QString& name : rt::ClassRegistry::instance().ancestry(rt::className(toObject)))
        if (name.toUpper() == wanted) return true;
    for (const QMetaObject* m = toObject->metaObject(); m; m = m->superClass())
        if (QString::fromLatin1(m->className()).toUpper() == wanted) return true;
    return false;
}

bool FormIsObject() {
    return rt::ui::MainWindow::instance() && rt::ui::Form::activeForm() != nullptr;
}

void SetCheckMastDocPath() {
    if (!goApp) return;
    // The path is stored as read, still relative if it was so, and is kept even when the check
    // fails. Only the check resolves it, against the program folder and not the current one.
    goApp->cmastlettdirwithpath = goApp->getsetting(QStringLiteral("Master Documents"),
                                                    QStringLiteral("PATH"),
                                                    QStringLiteral("..\\MASTLETT\\"));
    if (!rt::fs::isFolder(rt::fs::resolve(goApp->cmastlettdirwithpath, rt::fs::programFolder())))
        rt::ui::messageBox(QStringLiteral("Master Document Path Is Invalid. Please Go To User "
                                          "Preferences Form And Specify It."),
                           16, appName());
}
