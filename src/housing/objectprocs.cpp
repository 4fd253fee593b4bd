/*
 * Creates objects by class name through the class registry, runs their Init and hands them to an
 * owner. XCREATEOBJECT and ReportAddObject both go through created(), which holds the new object
 * in a unique_ptr until Init accepts it, so a refused one is destroyed there. Both are also
 * registered as hincprog procedures during static initialisation, where the first object passed is
 * the owner.
 */
#include "housing/objectprocs.h"

#include "core/app/ccustom.h"
#include "core/procs/utility.h"
#include "platform/error.h"
#include "platform/object/classregistry.h"
#include "platform/object/procedureregistry.h"

#include <QMetaObject>
#include <QWidget>

namespace {

// By name the new object needs an owner to live in: the first object handed over.
const bool registered = [] {
    auto& registry = rt::ProcedureRegistry::instance();
    registry.add("hincprog", "XCREATEOBJECT", [](const QList<QObject*>& objects, const QList<rt::Value>& a) {
        if (objects.isEmpty() || !objects.first())
            throw rt::Error(rt::errc::InvalidArgument, QStringLiteral("XCREATEOBJECT needs the object that keeps the new one."));
        std::unique_ptr<QObject> made = XCREATEOBJECT(a.value(0).toString(), a.value(1), a.value(2));
        if (!made) return rt::Value();
        // The parent is set before the pointer lets go, so the object is never without an owner.
        made->setParent(objects.first());
        made.release();
        return rt::Value(true);
    });
    registry.add("hincprog", "ReportAddObject", [](const QList<QObject*>& objects, const QList<rt::Value>& a) {
        ReportAddObject(objects.value(0), a.value(0).toString(), a.value(1).toString());
        return rt::Value(true);
    });
    return true;
}();

// Runs the object's own set-up with the creation arguments; false when it refuses the object.
bool initialise(QObject& object, const QList<rt::Value>& args) {
    if (args.isEmpty()) {
        // Without arguments only a ccustom has its Init run; an object of another kind is accepted
        // as created.
        auto* custom = qobject_cast<ccustom*>(&object);
        return !custom || custom->Init();
    }
    // Checked first because a failed invokeMethod would leave ok false, and a missing Init would
    // pass for a refusal.
    if (object.metaObject()->indexOfMethod("Init(QVariantList)") < 0)
        throw rt::Error(rt::errc::InvalidArgument,
                        QStringLiteral("Class %1 takes no creation arguments.").arg(object.objectName().toUpper()),
                        object.objectName());
    QVariantList list;
    for (const rt::Value& v : args) list << v.toVariant();
    bool ok = false;
    QMetaObject::invokeMethod(&object, "Init", Qt::DirectConnection, Q_RETURN_ARG(bool, ok), Q_ARG(QVariantList, list));
    return ok;
}

std::unique_ptr<QObject> created(const QString& tcClass, const QList<rt::Value>& args) {
    std::unique_ptr<QObject> object = rt::ClassRegistry::instance().create(tcClass.trimmed());
    if (!object || !initialise(*object, args)) return nullptr;
    return object;
}

} // namespace

std::unique_ptr<QObject> XCREATEOBJECT(const QString& tcClass, const rt::Value& tuArg1, const rt::Value& tuArg2) {
    if (tcClass.trimmed().isEmpty()) return nullptr;
    // The second argument is tested first: "" and 5 both go through, while 5 and "" give Init just
    // the 5.
    if (!xEmpty(tuArg2)) return created(tcClass, {tuArg1, tuArg2});
    if (!xEmpty(tuArg1)) return created(tcClass, {tuArg1});
    return created(tcClass, {});
}

void ReportAddObject(QObject* toForm, const QString& tcName, const QString& tcClass) {
    if (!toForm) return;
    std::unique_ptr<QObject> member = created(tcClass, {});
    if (!member) return;
    member->setObjectName(tcName.trimmed());
    auto* widget = qobject_cast<QWidget*>(member.get());
    auto* formWidget = qobject_cast<QWidget*>(toForm);
    if (widget && formWidget) {
        widget->setParent(formWidget);
        // An explicit hide keeps the member out of sight when the form itself is shown later.
        widget->hide();
    } else {
        member->setParent(toForm);
    }
    member.release();
}
