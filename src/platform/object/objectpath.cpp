/*
 * Finds an object from a dotted path by taking the first name from the context and walking the
 * QObject tree for the rest, ignoring case.
 */
#include "platform/object/objectpath.h"

namespace rt {

// Looks at direct children only; among children of the same name the first in child order wins.
QObject* childNamed(const QObject* parent, const QString& name) {
    if (!parent || name.isEmpty())
        return nullptr;
    for (QObject* child : parent->children()) {
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return child;
    }
    return nullptr;
}

namespace {

QObject* start(const QString& name, const ObjectPathContext& context) {
    if (name.compare(QLatin1String("THIS"), Qt::CaseInsensitive) == 0)
        return context.self;
    if (name.compare(QLatin1String("THISFORM"), Qt::CaseInsensitive) == 0)
        return context.form;
    return context.named ? context.named(name) : nullptr;
}

} // namespace

QObject* resolvePath(const QString& path, const ObjectPathContext& context) {
    const QStringList names = path.split(QLatin1Char('.'));
    if (path.trimmed().isEmpty())
        return nullptr;
    QObject* object = start(names.first().trimmed(), context);
    for (int i = 1; object && i < names.size(); ++i) {
        const QString name = names.at(i).trimmed();
        if (name.isEmpty())
            return nullptr;
        // PARENT is tested before child names, so a child of that name cannot be reached. Going
        // above a top object gives null, which ends the loop and is returned.
        if (name.compare(QLatin1String("PARENT"), Qt::CaseInsensitive) == 0)
            object = object->parent();
        else
            object = childNamed(object, name);
    }
    return object;
}

} // namespace rt
