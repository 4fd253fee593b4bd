#pragma once
// CRegistry: the settings store on the registry (rt::profile::Registry, the user's registry file).
//
// It holds at most one open key, whose handle is ncurrentkeyhandle (0: none) and whose main key is
// nmainkey (0: none). get and set address a value by key path and value name under a main key
// (the fourth argument, a number; otherwise HKEY_CURRENT_USER); each opens the key, reads or
// writes, and closes it again.
//
//   CRegistry registry;
//   registry.Init();
//   registry.set("Software\\Acme\\QV\\2.32\\Data Settings", "Use Local Data", "YES");
//   registry.get("Software\\Acme\\QV\\2.32\\Data Settings", "Use Local Data", "NO") == "YES";
//   registry.openkey("Software\\Nobody", false, rt::profile::HKEY_LOCAL_MACHINE) == false;
//
// As with the settings file, get returns the default for a value that is missing or empty.
#include "core/settings/csystemsetting.h"
#include "platform/profile/registry.h"

#include <QString>
#include <optional>

class CRegistry : public CSystemSetting {
    Q_OBJECT
    Q_PROPERTY(qint64 nmainkey MEMBER nmainkey)
    Q_PROPERTY(qint64 ncurrentkeyhandle MEMBER ncurrentkeyhandle)
public:
    explicit CRegistry(QObject* parent = nullptr);
    ~CRegistry() override;

    qint64 nmainkey = 0;
    qint64 ncurrentkeyhandle = 0;

    // Works on the registry file of the configuration folder as it is at this call.
    bool Init() override;
    // Closes an open key.
    void Destroy();

    // Opens tcSubKey under tnMainKey (with tlCreateKey: creates it first), closing the key that
    // was open. True when the key is open.
    bool openkey(const QString& tcSubKey, bool tlCreateKey, qint64 tnMainKey);
    bool createkey(const QString& tcSubKey, qint64 tnMainKey);
    void closekey();

    // tnMainKey: the main key when it is a number; otherwise HKEY_CURRENT_USER.
    bool set(const QString& tcSection, const QString& tcEntryName,
             const rt::Value& tuValue = rt::Value(),
             const rt::Value& tnMainKey = rt::Value()) override;
    QString get(const QString& tcSection, const QString& tcEntryName,
                const QString& tuDefault = QString(),
                const rt::Value& tnMainKey = rt::Value()) override;

private:
    bool keepOpen(const std::optional<qint64>& handle, qint64 mainKey);

    rt::profile::Registry m_registry;
};
