#include "core/app/doform.h"

#include "core/app/capplication.h"
#include "platform/error.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/object/procedureregistry.h"
#include "platform/ui/form.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QWidget>
#include <memory>

namespace {

bool g_displayOnly = false;

// A variant for a procedure's value; procedures answer the run time's values.
QVariant toVariant(const rt::Value& v) {
    if (v.type() == rt::Type::Logical) return v.toBool();
    if (v.isNumber()) return v.toDouble();
    if (v.isText()) return v.toString();
    return QVariant();
}

rt::Value toValue(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool: return rt::Value(v.toBool());
    case QMetaType::Int:
    case QMetaType::Double: return rt::Value(v.toDouble());
    case QMetaType::QString: return rt::Value(v.toString());
    default: return rt::Value(true);
    }
}

const rt::ProcedureRegistration regDoForm("utility", "DoForm", [](const QList<rt::Value>& a) {
    std::optional<QVariant> parm;
    if (a.size() > 1) parm = toVariant(a[1]);
    return toValue(DoForm(a.value(0).toString(), parm));
});
const rt::ProcedureRegistration regAllowed("utility", "AllowedAccess", [](const QList<rt::Value>& a) {
    return rt::Value(AllowedAccess(a.value(0).toString(), int(a.value(1).toDouble())));
});
const rt::ProcedureRegistration regGetName("utility", "GetName", [](const QList<rt::Value>& a) {
    return rt::Value(GetName(a.value(0).toString(), a.value(1).toString()));
});

// The row of that name; names are compared exactly, as every rights check compares them.
const std::pair<QString, bool>* findExact(const RightsArray& rows, const QString& name) {
    for (const auto& row : rows)
        if (row.first == name) return &row;
    return nullptr;
}

bool listedIn(const QStringList& names, const QString& name) {
    for (const QString& n : names)
        if (n.trimmed().toUpper() == name) return true;
    return false;
}

// The user administration's forms: the class the application names and the others it lists.
bool isSecurityForm(const QString& name) {
    return name == goApp->csecurityformclass.trimmed().toUpper() ||
           listedIn(goApp->asecurityforms, name);
}

// The forms of the main window whose own class is the main toolbar.
QList<QObject*> mainToolbars() {
    QList<QObject*> bars;
    for (rt::ui::Form* form : rt::ui::Form::openForms())
        if (QWidget* w = form->formWindow(); w && rt::className(w).toUpper() == QLatin1String("MAINTOOLBAR"))
            bars << w;
    if (goApp && goApp->oMainToolbar &&
        rt::className(goApp->oMainToolbar).toUpper() == QLatin1String("MAINTOOLBAR") &&
        !bars.contains(goApp->oMainToolbar.data()))
        bars << goApp->oMainToolbar.data();
    return bars;
}

} // namespace

bool displayOnlyHandOver() { return g_displayOnly; }

bool FormAllowed(const QString& tcClassName) {
    return (goApp && !goApp->lallowsecurity) || AllowedAccess(tcClassName, 1);
}

bool FormRan(const QVariant& tuAnswer) {
    return tuAnswer.typeId() != QMetaType::Bool || tuAnswer.toBool();
}

QVariant DoForm(const QString& tcClassName, const std::optional<QVariant>& tuParm1) {
    if (!FormAllowed(tcClassName)) {
        rt::ui::messageBox(QStringLiteral("Security restriction !"), 0, QString());
        return false;
    }
    // The display-only request is taken by the form it was made for, and by no other; once a
    // form is opened it is spent either way.
    const bool displayOnly = goApp && goApp->isdisplayonlyfor(tcClassName);
    if (goApp) goApp->cleardisplayonly();
    std::unique_ptr<QObject> object;
    rt::ui::Form* form = nullptr;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Restore {
            ~Restore() {
                QApplication::restoreOverrideCursor();
                g_displayOnly = false;
            }
        } restore;
        g_displayOnly = displayOnly;
        object = rt::ClassRegistry::instance().create(tcClassName);
        form = dynamic_cast<rt::ui::Form*>(object.get());
        if (object && !form)
            throw rt::Error(rt::errc::ClassNotFound,
                            QStringLiteral("Class definition %1 is not a form.").arg(tcClassName.toUpper()),
                            tcClassName);
        if (form && !form->initForm(tuParm1)) form = nullptr;
    }
    if (!form) return false;
    const QPointer<QObject> alive(object.get());
    form->showForm();
    // A form released while it ran has been deleted already: nothing is left to own.
    if (!alive) {
        (void)object.release();
        return true;
    }
    // A form that stays open after it was shown (a non-modal one) ends itself when it is closed.
    if (QWidget* window = form->formWindow(); window && window->isVisible()) {
        object.release();
        return true;
    }
    const std::optional<QVariant> result = form->returnValue();
    return result ? *result : QVariant(true);
}

bool AllowedAccess(const QString& tcName, int tnType) {
    const QString name = tcName.trimmed().toUpper();
    if (!goApp) return tnType >= 1 && tnType <= 4;
    if (tnType < 1 || tnType > 4) return false;
    // The user administration is the master user's (a supervisor logs in as one), listed or not.
    if (tnType == 1 && isSecurityForm(name)) return goApp->lmasteruser;
    if (goApp->lnorights) {
        // A failed login left no rights: only the login again and the exit stay open.
        if (tnType == 1) return listedIn(goApp->anorightsforms, name);
        return (tnType == 3 || tnType == 4) && name == QLatin1String("\\-");
    }
    switch (tnType) {
    case 1: {
        if (goApp->isdisplayonlyfor(name)) return true;
        const auto* row = findExact(goApp->aForms, name);
        if (!row || goApp->lmasteruser) return true;
        return row->second;
    }
    case 2: {
        const auto* row = findExact(goApp->abuttons, name);
        if (!row || goApp->lmasteruser) return true;
        return row->second;
    }
    default: {
        if (name == QLatin1String("\\-")) return true;
        QString prompt = name;
        prompt.remove(QLatin1String("\\<"));
        const auto* row = findExact(tnType == 3 ? goApp->apad : goApp->abar, prompt);
        if (!row || goApp->lmasteruser) return true;
        if (tnType == 4 && prompt == goApp->csecuritybarprompt.toUpper()) return false;
        return row->second;
    }
    }
}

QString GetName(const QString& tcLevel, const QString& tcName) {
    const int level = int(tcLevel.trimmed().size());
    const QString dots = level > 2 ? QString(5 * (level - 2), QLatin1Char('.')) : QString();
    return (dots + tcName.trimmed()).leftJustified(50, QLatin1Char(' '), true);
}

void MainToolBarDisabled() {
    for (QObject* bar : mainToolbars())
        for (QWidget* control : bar->findChildren<QWidget*>())
            if (rt::hasProperty(control, QStringLiteral("lPrevStatus"))) {
                // The control's own state: a bar switched off as a whole (while a modal form
                // is open) leaves its controls' own states as they were.
                rt::writeProperty(control, QStringLiteral("lPrevStatus"),
                                  !control->testAttribute(Qt::WA_ForceDisabled));
                control->setEnabled(false);
            }
}

void MainToolBarEnabled() {
    for (QObject* bar : mainToolbars())
        for (QWidget* control : bar->findChildren<QWidget*>())
            if (rt::hasProperty(control, QStringLiteral("lPrevStatus")))
                control->setEnabled(rt::readProperty(control, QStringLiteral("lPrevStatus")).toBool());
}
