#include "core/settings/cenvironment.h"

#include "core/procs/utility.h"
#include "core/strings/messages.h"
#include "platform/env/setcommand.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"

namespace {
const rt::ClassRegistration registration("core", "CEnvironment", "ccontainer",
                                         [] { return new CEnvironment; });

QString asText(const QVariant& v) {
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

rt::Value asValue(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return rt::Value(v.toDouble());
    case QMetaType::Bool: return rt::Value(v.toBool());
    case QMetaType::QString: return rt::Value(v.toString());
    default: return rt::Value();
    }
}
} // namespace

CEnvironment::~CEnvironment() = default;

CEnvironment::Setting CEnvironment::plain(const QString& name, const QString& wanted,
                                          const QString& whenEmpty, const QVariant& classDefault) {
    return {name, wanted, classDefault, [whenEmpty] { return std::optional<QString>(whenEmpty); },
            wanted.toLatin1(), oldProperty(wanted).toLatin1()};
}

QByteArray CEnvironment::wantedKey(const Setting& s) {
    return s.wantedKey.isEmpty() ? s.wanted.toLatin1() : s.wantedKey;
}

QByteArray CEnvironment::oldKey(const Setting& s) {
    return s.oldKey.isEmpty() ? oldProperty(s.wanted).toLatin1() : s.oldKey;
}

QString CEnvironment::oldProperty(const QString& wanted) {
    return wanted.left(1) + QStringLiteral("old") + wanted.mid(1);
}

void CEnvironment::declare(const QList<Setting>& settings) {
    for (const Setting& s : settings) {
        setProperty(wantedKey(s).constData(),
                    s.classDefault.isValid() ? s.classDefault
                                             : (s.wanted.startsWith(QLatin1Char('n')) ? QVariant(0)
                                                                                      : QVariant(QString())));
        // Its saved value, c old <name>, comes into being when it is saved.
    }
}

std::optional<QString> CEnvironment::wantedText(const Setting& s) const {
    const QVariant v = property(wantedKey(s).constData());
    if (xEmpty(asValue(v))) return std::nullopt;
    return asText(v);
}

void CEnvironment::save(const Setting& s) {
    setProperty(oldKey(s).constData(), rt::env::get(s.name));
}

void CEnvironment::apply(const Setting& s) {
    std::optional<QString> value = wantedText(s);
    if (!value) value = s.whenEmpty();
    if (value) rt::env::set(s.name, *value);
}

void CEnvironment::restore(const Setting& s) {
    const QVariant old = property(oldKey(s).constData());
    if (old.isValid()) rt::env::set(s.name, old.toString());
}

bool CEnvironment::Init() {
    if (IsAbstract(rt::className(this), QStringLiteral("CEnvironment"))) return false;
    // Outside a form the settings are always saved and put back.
    lsaveoldsettings = true;
    if (lsaveoldsettings) saveoldsettings();
    m_active = true;
    set();
    return true;
}

void CEnvironment::Destroy() {
    if (!m_active) return;
    m_active = false;
    if (lsaveoldsettings) {
        rt::env::set(QStringLiteral("TALK"), QStringLiteral("OFF"));
        reset();
    }
}
