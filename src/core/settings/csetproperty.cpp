/*
 * Swaps a property's value and restores it at destruction, finding the object from its path on
 * both occasions. Init and the destructor share target, which splits the path, resolves the object
 * part and checks that the property exists; m_set keeps the destructor idle until an Init has
 * succeeded.
 */
#include "core/settings/csetproperty.h"

#include "core/app/capplication.h"
#include "core/settings/csetup.h"
#include "core/strings/messages.h"
#include "platform/object/objectproperty.h"

QObject* publicObject(const QString& name) {
    const QString n = name.trimmed().toUpper();
    if (n == QLatin1String("GOAPP")) return goApp;
    if (n == QLatin1String("GOSETUP")) return goSetup;
    return nullptr;
}

CSetProperty::CSetProperty(rt::ObjectPathContext context, QObject* parent)
    : ccustom(parent), m_self(context.self), m_form(context.form),
      m_named(context.named ? context.named : publicObject) {}

CSetProperty::~CSetProperty() {
    if (!m_set) return;
    const auto [object, property] = target(cobjectproperty);
    if (object) rt::writeProperty(object, property, uOldSetting);
}

std::pair<QObject*, QString> CSetProperty::target(const QString& path) const {
    // The last dot splits the path: THISFORM.MousePointer gives THISFORM and MousePointer. A path
    // with no dot, or with its only dot in first place, names nothing.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0) return {nullptr, QString()};
    const QString property = path.mid(dot + 1).trimmed();
    const rt::ObjectPathContext context{m_self.data(), m_form.data(), m_named};
    QObject* object = rt::resolvePath(path.left(dot), context);
    if (!object || !rt::hasProperty(object, property)) return {nullptr, property};
    return {object, property};
}

bool CSetProperty::Init(const QString& path, const QVariant& newValue) {
    const auto [object, property] = target(path);
    const QVariant current = object ? rt::readProperty(object, property) : QVariant();
    if (!object || !current.isValid()) {
        ErrorMsg(QStringLiteral("Invalid Object / Property Passed"));
        return false;
    }
    // Path and old value are kept only after the checks, so a refused path does not change what
    // the destructor will write.
    cobjectproperty = path;
    uOldSetting = current;
    rt::writeProperty(object, property, newValue);
    m_set = true;
    return true;
}
