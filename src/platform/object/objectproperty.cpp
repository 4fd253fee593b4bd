/*
 * Finds, reads and writes a QObject's properties by names whose case may differ from the declared
 * one. propertyName() turns the caller's spelling into the real one, and reading and writing go
 * through it before they reach the property, since Qt's own lookup is case-sensitive. "Name" is
 * answered from objectName, and a read of "Class" from className(), ahead of that search. Nothing
 * is kept between calls.
 */
#include "platform/object/objectproperty.h"

#include <QMetaProperty>

namespace rt {

QString className(const QObject* object) {
    if (!object) return QString();
    const QVariant declared = object->property("Class");
    // A "Class" property that is there but empty counts as not set, and the C++ class name is
    // used.
    if (declared.isValid() && !declared.toString().isEmpty()) return declared.toString();
    return QString::fromLatin1(object->metaObject()->className());
}

QString propertyName(const QObject* object, const QString& name) {
    if (!object) return QString();
    const QMetaObject* meta = object->metaObject();
    // The declared names are compared where they lie: only the one that matches becomes a string.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QLatin1StringView candidate(meta->property(i).name());
        if (name.compare(candidate, Qt::CaseInsensitive) == 0) return QString(candidate);
    }
    // Dynamic properties come second, so a declared "enabled" wins over a dynamic "Enabled".
    for (const QByteArray& dynamic : object->dynamicPropertyNames()) {
        const QString candidate = QString::fromUtf8(dynamic);
        if (candidate.compare(name, Qt::CaseInsensitive) == 0) return candidate;
    }
    return QString();
}

bool hasProperty(const QObject* object, const QString& name) {
    if (name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("Class"), Qt::CaseInsensitive) == 0)
        return object != nullptr;
    return !propertyName(object, name).isEmpty();
}

QVariant readProperty(const QObject* object, const QString& name) {
    if (!object) return QVariant();
    if (name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) return object->objectName();
    if (name.compare(QLatin1String("Class"), Qt::CaseInsensitive) == 0) return className(object);
    const QString real = propertyName(object, name);
    if (real.isEmpty()) return QVariant();
    return object->property(real.toUtf8().constData());
}

bool writeProperty(QObject* object, const QString& name, const QVariant& value) {
    if (!object) return false;
    if (name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) {
        object->setObjectName(value.toString());
        return true;
    }
    const QString real = propertyName(object, name);
    if (real.isEmpty()) return false;
    const QByteArray key = real.toUtf8();
    const int index = object->metaObject()->indexOfProperty(key.constData());
    // The result is the write's own: false for a read-only property or a value that cannot be
    // converted.
    if (index >= 0) return object->metaObject()->property(index).write(object, value);
    // QObject::setProperty() answers false for a dynamic property even when it sets it, so its
    // result is not used. An invalid value removes the property.
    object->setProperty(key.constData(), value);
    return true;
}

QStringList propertyNames(const QObject* object) {
    QStringList names{QStringLiteral("Name"), QStringLiteral("Class")};
    if (!object) return names;
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QString n = QString::fromLatin1(meta->property(i).name());
        // "Name", already in the list, stands for objectName.
        if (n != QLatin1String("objectName")) names.append(n);
    }
    for (const QByteArray& dynamic : object->dynamicPropertyNames())
        names.append(QString::fromUtf8(dynamic));
    return names;
}

} // namespace rt
