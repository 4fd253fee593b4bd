/*
 * Saves run-time settings, applies wanted ones and later puts the saved ones back, driven by a
 * list of Setting records that a subclass owns. The subclass passes its list to declare() in its
 * constructor, which resolves the property names and indexes. Init then calls saveoldsettings()
 * and set(), and Destroy calls reset(); the overrides walk the list with save, apply and restore.
 * The values themselves live in properties of the object, so they can be changed between
 * construction and Init.
 */
#include "core/settings/cenvironment.h"

#include "core/procs/utility.h"
#include "core/strings/messages.h"
#include "platform/env/setcommand.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"

#include <QMetaProperty>

namespace {
const rt::ClassRegistration registration("core", "CEnvironment", "ccontainer",
                                         [] { return new CEnvironment; });

// Fifteen significant digits keep whole numbers plain: 1252.0 becomes "1252".
QString asText(const QVariant& v) {
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// Brings a property into the form xEmpty judges; integers become doubles so that 0 counts as
// empty.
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

// Destroy is not called here: by now a subclass's reset() can no longer be reached. A subclass has
// to call it in its own destructor.
CEnvironment::~CEnvironment() = default;

CEnvironment::Setting CEnvironment::plain(const QString& name, const QString& wanted,
                                          const QString& whenEmpty, const QVariant& classDefault) {
    return {name, wanted, classDefault, [whenEmpty] { return std::optional<QString>(whenEmpty); }};
}

// The name is worked out afresh for a Setting that never went through declare().
QByteArray CEnvironment::wantedKey(const Setting& s) {
    return s.wantedKey.isEmpty() ? s.wanted.toLatin1() : s.wantedKey;
}

QByteArray CEnvironment::oldKey(const Setting& s) {
    return s.oldKey.isEmpty() ? oldProperty(s.wanted).toLatin1() : s.oldKey;
}

// The type letter stays in front: "cdeleted" gives "colddeleted", "nmargin" gives "noldmargin".
QString CEnvironment::oldProperty(const QString& wanted) {
    return wanted.left(1) + QStringLiteral("old") + wanted.mid(1);
}

// Call this from the constructor of the class that declares the properties; in a base constructor
// metaObject() would still be the base's and the indexes would come out as -1.
void CEnvironment::declare(QList<Setting>& settings) {
    for (Setting& s : settings) {
        s.wantedKey = wantedKey(s);
        s.oldKey = oldKey(s);
        s.wantedIndex = metaObject()->indexOfProperty(s.wantedKey.constData());
        s.oldIndex = metaObject()->indexOfProperty(s.oldKey.constData());
        // Without a class default the property starts as 0 or empty text, both empty to xEmpty, so
        // whenEmpty decides until someone assigns a value.
        writeSetting(s.wantedKey, s.wantedIndex,
                     s.classDefault.isValid() ? s.classDefault
                                              : (s.wanted.startsWith(QLatin1Char('n')) ? QVariant(0)
                                                                                       : QVariant(QString())));
        // Its saved value, c old <name>, stays invalid until it is saved.
    }
}

QVariant CEnvironment::readSetting(const QByteArray& key, int index) const {
    return index >= 0 ? metaObject()->property(index).read(this) : property(key.constData());
}

void CEnvironment::writeSetting(const QByteArray& key, int index, const QVariant& value) {
    if (index >= 0)
        metaObject()->property(index).write(this, value);
    else
        setProperty(key.constData(), value);
}

std::optional<QString> CEnvironment::wantedText(const Setting& s) const {
    const QVariant v = readSetting(wantedKey(s), s.wantedIndex);
    if (xEmpty(asValue(v))) return std::nullopt;
    return asText(v);
}

void CEnvironment::save(const Setting& s) {
    writeSetting(oldKey(s), s.oldIndex, rt::env::get(s.name));
}

// A wanted 0 cannot be told from no wish: 0 in a number property applies the whenEmpty value. When
// that gives nothing either, the setting is not touched.
void CEnvironment::apply(const Setting& s) {
    std::optional<QString> value = wantedText(s);
    if (!value) value = s.whenEmpty();
    if (value) rt::env::set(s.name, *value);
}

void CEnvironment::restore(const Setting& s) {
    const QVariant old = readSetting(oldKey(s), s.oldIndex);
    // An invalid value means nothing was saved, which differs from a saved empty text; the latter
    // is written back.
    if (old.isValid()) rt::env::set(s.name, old.toString());
}

bool CEnvironment::Init() {
    if (IsAbstract(rt::className(this), QStringLiteral("CEnvironment"))) return false;
    // Outside a form the settings are always saved and put back.
    lsaveoldsettings = true;
    // Saving has to come before set(), or the values put back later would be the application's
    // own.
    if (lsaveoldsettings) saveoldsettings();
    // Raised before set(), so that if a setting is refused halfway, Destroy still puts back those
    // already changed.
    m_active = true;
    set();
    return true;
}

void CEnvironment::Destroy() {
    if (!m_active) return;
    // Cleared first, which makes a second call, such as the one from a destructor after an
    // explicit Destroy, do nothing.
    m_active = false;
    if (lsaveoldsettings) {
        rt::env::set(QStringLiteral("TALK"), QStringLiteral("OFF"));
        reset();
    }
}
