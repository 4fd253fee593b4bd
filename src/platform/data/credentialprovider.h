#pragma once
// rt::CredentialProvider: where the login of the remote connection comes from.
//
// The login id and password of the remote server are never kept in the settings file: the
// settings name only where they are to be found, and a provider reads them from there each time
// a connection is made. fromSetting() makes the provider a setting names:
//   "env:UIDVAR,PWDVAR"   the two environment variables (rt::EnvironmentCredentials)
//   "file:PATH"           a file of "UID=" and "PWD=" lines that only its owner may read
//                         (rt::FileCredentials); PATH is resolved as the program's paths are
//   ""                    the default, "env:QV_REMOTE_UID,QV_REMOTE_PWD"
// A provider that cannot give a login throws rt::Error; its message never holds the password.
//
//   auto p = rt::CredentialProvider::fromSetting("env:QV_REMOTE_UID,QV_REMOTE_PWD");
//   rt::CredentialProvider::Login l = p->login();   // {id, password}
#include <QString>
#include <memory>

namespace rt {

class CredentialProvider {
public:
    struct Login {
        QString id;
        QString password;
    };

    virtual ~CredentialProvider() = default;
    virtual Login login() const = 0;

    // Error 11 for a setting of another form.
    static std::unique_ptr<CredentialProvider> fromSetting(const QString& setting);
};

} // namespace rt
