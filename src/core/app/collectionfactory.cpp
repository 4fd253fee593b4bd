// The collections create their members by class name through the class registry. A class that
// is not there, or whose Init refuses, cannot be created: the collection gets no object.
#include "core/app/ccollection.h"
#include "core/strings/messages.h"
#include "platform/error.h"
#include "platform/object/classregistry.h"

namespace {
QObject* createByName(const QString& className) {
    try {
        std::unique_ptr<QObject> object = rt::ClassRegistry::instance().create(className);
        if (object && CCollection::creationParent()) object->setParent(CCollection::creationParent());
        if (auto* custom = qobject_cast<ccustom*>(object.get()); custom && !custom->Init())
            return nullptr;
        return object.release();
    } catch (const rt::Error& e) {
        if (e.number() == rt::errc::ClassNotFound) return nullptr;
        throw;
    }
}

// CCollection itself is abstract: created by name it gives no object, with the beep and notice.
const rt::ClassRegistration regCollection("core", "CCollection", "ccontainer", []() -> QObject* {
    abstractNotice(QStringLiteral("CCollection"));
    return nullptr;
});
const rt::ClassRegistration regChildren("core", "cchildcollection", "CCollection",
                                        [] { return new cchildcollection; });
const rt::ClassRegistration regReferences("core", "CReferenceCollection", "CCollection",
                                          [] { return new CReferenceCollection; });
const rt::ClassRegistration regToolbars("core", "CToolbarCollection", "CReferenceCollection",
                                        [] { return new CToolbarCollection; });

const bool installed = [] {
    CCollection::setFactory(createByName);
    return true;
}();
} // namespace
