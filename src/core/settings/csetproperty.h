#pragma once
// CSetProperty: holds a property at a temporary value while the object lives. The property is
// named by an object path ("goApp.lmodelform", "THISFORM.MousePointer"); the path is followed
// again when the object goes, and the old value is put back only when it still leads somewhere.
//
//   CSetProperty busy(ctx);
//   if (busy.Init("THISFORM.MousePointer", 11)) { ... }   // the old pointer comes back at the end
//   busy.Init("THISFORM.nothere", 1) == false             // "Invalid Object / Property Passed"
#include "core/app/ccustom.h"
#include "platform/object/objectpath.h"

#include <QPointer>
#include <QVariant>

class CSetProperty : public ccustom {
    Q_OBJECT
    Q_PROPERTY(QString cobjectproperty MEMBER cobjectproperty)
public:
    // Paths begin at the context's THIS or THISFORM, or at a public object (goApp, goSetup).
    explicit CSetProperty(rt::ObjectPathContext context = {}, QObject* parent = nullptr);
    ~CSetProperty() override;
    bool Init(const QString& path, const QVariant& newValue);

    QString cobjectproperty;
    QVariant uOldSetting;

private:
    // The object and property a path names; the object is null when it names nothing.
    std::pair<QObject*, QString> target(const QString& path) const;
    // THIS and THISFORM are watched: an object that went away leaves the path naming nothing.
    QPointer<QObject> m_self, m_form;
    std::function<QObject*(const QString&)> m_named;
    bool m_set = false;
};

// The program's public objects by name, for object paths.
QObject* publicObject(const QString& name);
