#pragma once
// rt::EnvironmentCredentials: the remote login from two environment variables, read at each
// login(); a variable that is not set is error 1526 naming the variable.
//
//   QV_REMOTE_UID=ann QV_REMOTE_PWD=secret
//   EnvironmentCredentials("QV_REMOTE_UID", "QV_REMOTE_PWD").login() == {"ann", "secret"}
#include "platform/data/credentialprovider.h"

namespace rt {

class EnvironmentCredentials : public CredentialProvider {
public:
    EnvironmentCredentials(const QString& idVariable, const QString& passwordVariable);
    Login login() const override;

private:
    QString m_idVariable;
    QString m_passwordVariable;
};

} // namespace rt
