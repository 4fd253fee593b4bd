/*
 * Finds the form a button works on and runs an operation on it by name through Qt's meta-object.
 * activeanyform picks the form, formobject turns it into a QObject, callform looks up and invokes
 * the method, and callactiveform chains the three and turns "no form" or "no such operation" into
 * NothingDone. Opening a form reports its failures in a box, not to the caller as an exception.
 */
#include "forms/formcall.h"

#include "core/app/doform.h"
#include "core/strings/stringtables.h"
#include "forms/cbaseform.h"
#include "forms/recordstatus.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/object/classregistry.h"
#include "platform/ui/form.h"
#include "platform/ui/services.h"

#include <QMetaMethod>

std::optional<int> callform(QObject* form, const char* operation) {
    if (!form) return std::nullopt;
    const QMetaObject* meta = form->metaObject();
    // Qt numbers inherited methods first, so counting down finds the most derived declaration
    // before a base class's. Overloads that take parameters are passed over.
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod m = meta->method(i);
        if (m.name() != operation || m.parameterCount() != 0) continue;
        if (m.returnType() == QMetaType::Int) {
            int result = 0;
            // The direct connection runs the method before invoke returns, so result is filled by
            // the next line.
            m.invoke(form, Qt::DirectConnection, Q_RETURN_ARG(int, result));
            return result;
        }
        m.invoke(form, Qt::DirectConnection);
        return 0;
    }
    return std::nullopt;
}

rt::ui::Form* activeanyform() {
    const QList<rt::ui::Form*> forms = rt::ui::Form::openForms();
    // Walked from the back because the topmost form stands last in the list.
    for (auto it = forms.crbegin(); it != forms.crend(); ++it) {
        if ((*it)->isToolbar()) continue;
        const auto* framework = dynamic_cast<const CBaseForm*>(*it);
        if (framework && framework->isreleased()) continue;
        return *it;
    }
    return nullptr;
}

QObject* formobject(rt::ui::Form* form) { return dynamic_cast<QObject*>(form); }

int callactiveform(const char* operation) {
    return callform(formobject(activeanyform()), operation).value_or(recordstatus::NothingDone);
}

rt::DataSession& datasessionof(const QObject* form) {
    // The cast also gives null for a null form, which then gets the current session.
    if (const auto* framework = qobject_cast<const CBaseForm*>(form)) return framework->datasession();
    return rt::DataSession::current();
}

bool openformforbutton(const QString& form, const std::optional<QVariant>& parameter) {
    const QString name = form.trimmed();
    if (!rt::ClassRegistry::instance().exists(name)) {
        rt::ui::messageBox(QStringLiteral("The form %1 is not installed: it cannot be opened.").arg(name), 16, appName());
        return false;
    }
    try {
        return FormRan(DoForm(name, parameter));
    } catch (const rt::Error& e) {
        rt::ui::messageBox(QStringLiteral("The form %1 cannot be opened: %2").arg(name, e.message()), 16, appName());
        return false;
    }
}
