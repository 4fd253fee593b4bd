#pragma once
// rt::profile::Registry: a stand-in for the Windows registry, kept in one file.
//
// The registry is a tree of keys under the main keys (HKEY_CURRENT_USER and the others, given by
// their Windows numbers). A key has sub-keys and named text values. Key and value names are
// matched without regard to case and keep the spelling they were created with. A key path is a
// list of names joined by backslashes ("Software\Acme\QV\2.32"); empty names are skipped.
//
// As with the Windows functions, a key is used through a handle: openKey and createKey give one
// for a key below a main key or below another open key, closeKey ends it. A main key is itself a
// handle that is always open. createKey makes every missing key of the path. Handles belong to
// this object; the keys and values live in the file and are read afresh by every call, so that
// other objects and other users working on the same file see each other's values.
//
//   rt::profile::Registry registry(rt::profile::Registry::userFile());
//   auto key = registry.createKey(rt::profile::HKEY_CURRENT_USER, "Software\\Acme\\QV");
//   registry.setValue(*key, "Use Local Data", "YES");
//   registry.queryValue(*key, "use local data") == "YES";
//   registry.closeKey(*key);
//   registry.openKey(rt::profile::HKEY_CURRENT_USER, "Software\\Nobody") == std::nullopt;
//
// The file is JSON: an object whose names are the full key paths, main key first
// ("HKEY_CURRENT_USER\Software\Acme\QV"), each holding an object of the key's values. It is
// replaced in one step on every change (see settingsfile.h). A file that is not such an object
// reads as an empty registry and is never overwritten: every change is refused.
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace rt::profile {

// The Windows registry's main keys, by their numbers.
constexpr qint64 HKEY_CLASSES_ROOT = -2147483647LL - 1; // 0x80000000
constexpr qint64 HKEY_CURRENT_USER = -2147483647LL;     // 0x80000001
constexpr qint64 HKEY_LOCAL_MACHINE = -2147483646LL;    // 0x80000002
constexpr qint64 HKEY_USERS = -2147483645LL;            // 0x80000003
constexpr qint64 HKEY_CURRENT_CONFIG = -2147483643LL;   // 0x80000005

class Registry {
public:
    explicit Registry(const QString& file);

    // The user's registry file in the configuration folder (profile.h).
    static QString userFile();

    // A handle of the existing key subKey below key; nullopt when key is no open handle or main
    // key, or when the key does not exist.
    std::optional<qint64> openKey(qint64 key, const QString& subKey);
    // The same, making the key and every missing key above it first; nullopt when key is no
    // handle or the file cannot be written.
    std::optional<qint64> createKey(qint64 key, const QString& subKey);
    // Ends a handle; false when it was not open. Main keys stay open.
    bool closeKey(qint64 handle);

    // The text of the named value of an open key; nullopt when the handle, the key or the value
    // is missing.
    std::optional<QString> queryValue(qint64 key, const QString& name) const;
    // Stores the named value of an open key; false when the handle is not open or the file
    // cannot be written.
    bool setValue(qint64 key, const QString& name, const QString& text);

private:
    struct KeyRef {
        qint64 mainKey;
        QStringList path;
    };
    std::optional<KeyRef> keyOf(qint64 handle) const;
    qint64 addHandle(const KeyRef& key);

    QString m_file;
    QHash<qint64, KeyRef> m_handles;
    qint64 m_nextHandle = 1;
};

} // namespace rt::profile
