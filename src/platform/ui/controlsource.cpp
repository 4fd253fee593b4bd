/*
 * Finds who serves a control's data by walking up its QObject parents to the first that carries a
 * dynamic property holding the sources. An absent property lets the search go on, one holding null
 * ends it with nothing, and only a search that runs out of parents reaches the default.
 */
#include "platform/ui/controlsource.h"

#include <QObject>
#include <QVariant>

namespace rt::ui {
namespace {

constexpr const char* sourcesProperty = "_rt_controlSources";
ControlSources* defaultSources = nullptr;

} // namespace

ControlSourceName ControlSourceName::parse(const QString& controlSource) {
    const QString trimmed = controlSource.trimmed();
    // Only the first dot cuts: "v_person.cname" gives "v_person" and "cname", while "a.b.c" gives
    // "a" and "b.c".
    const qsizetype dot = trimmed.indexOf(QLatin1Char('.'));
    if (dot < 0) return {QString(), trimmed};
    return {trimmed.left(dot), trimmed.mid(dot + 1)};
}

void attachControlSources(QObject* owner, ControlSources* sources) {
    // An invalid QVariant removes the property, so the search passes this owner by again.
    owner->setProperty(sourcesProperty,
                       sources ? QVariant::fromValue(static_cast<void*>(sources)) : QVariant());
}

void sealControlSources(QObject* owner) {
    owner->setProperty(sourcesProperty, QVariant::fromValue(static_cast<void*>(nullptr)));
}

ControlSources* controlSourcesFor(const QObject* control) {
    for (const QObject* o = control; o; o = o->parent()) {
        const QVariant v = o->property(sourcesProperty);
        if (v.isValid()) return static_cast<ControlSources*>(v.value<void*>());
    }
    return defaultSources;
}

void setDefaultControlSources(ControlSources* sources) { defaultSources = sources; }

std::optional<BoundField> boundField(const QObject* control, const QString& controlSource) {
    if (controlSource.trimmed().isEmpty()) return std::nullopt;
    const ControlSources* sources = controlSourcesFor(control);
    if (!sources) return std::nullopt;
    return sources->field(controlSource);
}

} // namespace rt::ui
