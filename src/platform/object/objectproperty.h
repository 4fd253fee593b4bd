#pragma once
// Properties of framework objects read and written by name.
//
// The program names properties as text ("Enabled", "cformname", "Name") and never minds their
// case. These helpers find a QObject's declared (Q_PROPERTY) or dynamic property whatever the case
// of the name, so that code holding a name as text reaches the same property the class declares:
//
//   readProperty(toolbar, "ENABLED")     // the same as toolbar->property("enabled")
//   hasProperty(form, "lallowexitonescape")
//
// "Name" and "Class" are the object's name and its class name, as in the run time.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace rt {

// The class name an object was created under: its "Class" property when it has one (classes
// registered by name may set it), otherwise the C++ class name.
QString className(const QObject* object);

// The property's real name on the object (declared first, then dynamic), empty when it has none.
QString propertyName(const QObject* object, const QString& name);
bool hasProperty(const QObject* object, const QString& name);
QVariant readProperty(const QObject* object, const QString& name);
// Writes a property the object has; false when it has none of that name or refuses the value.
bool writeProperty(QObject* object, const QString& name, const QVariant& value);
// Every readable property (declared and dynamic), with "Name" and "Class" first.
QStringList propertyNames(const QObject* object);

} // namespace rt
