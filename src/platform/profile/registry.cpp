/*
 * Turns a handle into a main key and a path, joins them into one full name and looks that up in
 * the flat JSON object. Reads parse the file anew; changes parse, edit and serialize inside the
 * updateSettingsFile callback, where returning false refuses the change. A handle stores only the
 * path, so it outlives its key in the file: queryValue then gives nullopt, while setValue makes
 * the key again.
 */
#include "platform/profile/registry.h"

#include "platform/profile/profile.h"
#include "platform/profile/settingsfile.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace rt::profile {

namespace {

// Also serves as the test for a main key. The methods below dereference its result unchecked,
// which holds because keyOf hands out only references whose mainKey passed this test.
std::optional<QString> mainKeyName(qint64 key) {
    switch (key) {
    case HKEY_CLASSES_ROOT:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER:
        return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS:
        return QStringLiteral("HKEY_USERS");
    case HKEY_CURRENT_CONFIG:
        return QStringLiteral("HKEY_CURRENT_CONFIG");
    default:
        return std::nullopt;
    }
}

QStringList pathNames(const QString& subKey) {
    // "Software\\Acme\" with its doubled and trailing backslashes gives {"Software", "Acme"}; an
    // empty text gives an empty list, meaning the key itself.
    return subKey.split(u'\\', Qt::SkipEmptyParts);
}

// The registry file's keys; nullopt when the file holds something else.
std::optional<QJsonObject> parseKeys(const QByteArray& bytes) {
    // A missing or blank file counts as an empty registry, so the first change can fill it.
    if (bytes.trimmed().isEmpty()) return QJsonObject();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    return document.object();
}

// The name under which object holds name, compared without regard to case.
std::optional<QString> storedName(const QJsonObject& object, const QString& name) {
    // The object's own lookup is case-sensitive, hence the walk over its names.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.key();
    return std::nullopt;
}

// Adds every missing key of the path; returns the stored name of the last one. Keys that exist
// keep their spelling, and the keys added below them follow it. A main key is stored only when
// it holds values itself.
QString ensureKey(QJsonObject& keys, const QString& mainKey, const QStringList& path) {
    QString key = mainKey;
    // An empty path starts at -1, so the loop runs once, for the main key alone. Otherwise, with
    // "HKEY_CURRENT_USER\SOFTWARE" stored and the path {"Software", "Acme"}, the first round takes
    // the stored spelling and the second adds "HKEY_CURRENT_USER\SOFTWARE\Acme".
    for (qsizetype i = path.isEmpty() ? -1 : 0; i < path.size(); ++i) {
        const QString wanted = i < 0 ? mainKey : key + u'\\' + path.at(i);
        const auto found = storedName(keys, wanted);
        if (!found) keys.insert(wanted, QJsonObject());
        key = found.value_or(wanted);
    }
    return key;
}

QString fullPath(const QString& mainKey, const QStringList& path) {
    return path.isEmpty() ? mainKey : mainKey + u'\\' + path.join(u'\\');
}

} // namespace

Registry::Registry(const QString& file) : m_file(file) {}

QString Registry::userFile() {
    return QDir(configFolder()).filePath(QStringLiteral("registry.json"));
}

std::optional<Registry::KeyRef> Registry::keyOf(qint64 handle) const {
    // Main keys are answered without m_handles, so closeKey cannot end them and returns false for
    // them.
    if (mainKeyName(handle)) return KeyRef{handle, {}};
    const auto it = m_handles.constFind(handle);
    if (it == m_handles.constEnd()) return std::nullopt;
    return *it;
}

qint64 Registry::addHandle(const KeyRef& key) {
    // Numbers count up from 1 and are not reused, so a closed handle does not come to mean another
    // key, and they stay apart from the negative main key numbers.
    const qint64 handle = m_nextHandle++;
    m_handles.insert(handle, key);
    return handle;
}

std::optional<qint64> Registry::openKey(qint64 key, const QString& subKey) {
    auto ref = keyOf(key);
    if (!ref) return std::nullopt;
    ref->path += pathNames(subKey);
    // A main key opens without a look at the file, since it may well not be stored there.
    if (!ref->path.isEmpty()) {
        const auto keys = parseKeys(readSettingsFile(m_file).value_or(QByteArray()));
        if (!keys || !storedName(*keys, fullPath(*mainKeyName(ref->mainKey), ref->path)))
            return std::nullopt;
    }
    return addHandle(*ref);
}

std::optional<qint64> Registry::createKey(qint64 key, const QString& subKey) {
    auto ref = keyOf(key);
    if (!ref) return std::nullopt;
    ref->path += pathNames(subKey);
    if (!ref->path.isEmpty()) {
        const bool stored = updateSettingsFile(m_file, [&](QByteArray& bytes) {
            auto keys = parseKeys(bytes);
            if (!keys) return false;
            ensureKey(*keys, *mainKeyName(ref->mainKey), ref->path);
            bytes = QJsonDocument(*keys).toJson();
            return true;
        });
        // The handle is given out only once the key is in the file.
        if (!stored) return std::nullopt;
    }
    return addHandle(*ref);
}

bool Registry::closeKey(qint64 handle) {
    return m_handles.remove(handle) > 0;
}

std::optional<QString> Registry::queryValue(qint64 key, const QString& name) const {
    const auto ref = keyOf(key);
    if (!ref) return std::nullopt;
    const auto keys = parseKeys(readSettingsFile(m_file).value_or(QByteArray()));
    if (!keys) return std::nullopt;
    const auto keyName = storedName(*keys, fullPath(*mainKeyName(ref->mainKey), ref->path));
    if (!keyName) return std::nullopt;
    const QJsonObject values = keys->value(*keyName).toObject();
    const auto valueName = storedName(values, name);
    // A value that is not text, such as a number, counts as missing.
    if (!valueName || !values.value(*valueName).isString()) return std::nullopt;
    return values.value(*valueName).toString();
}

bool Registry::setValue(qint64 key, const QString& name, const QString& text) {
    const auto ref = keyOf(key);
    if (!ref) return false;
    return updateSettingsFile(m_file, [&](QByteArray& bytes) {
        auto keys = parseKeys(bytes);
        if (!keys) return false;
        const QString keyName = ensureKey(*keys, *mainKeyName(ref->mainKey), ref->path);
        QJsonObject values = keys->value(keyName).toObject();
        // Reusing the stored spelling makes "use local data" replace "Use Local Data" instead of
        // adding a second value beside it.
        values.insert(storedName(values, name).value_or(name), text);
        // values is a copy, so without this the change would not reach keys.
        keys->insert(keyName, values);
        bytes = QJsonDocument(*keys).toJson();
        return true;
    });
}

} // namespace rt::profile
