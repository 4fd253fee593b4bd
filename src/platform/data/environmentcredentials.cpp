/*
 * Only the variables' names are kept in the object; login() looks up both values through one
 * helper, which throws before a Login exists.
 */
#include "platform/data/environmentcredentials.h"

#include "platform/error.h"

namespace rt {

namespace {

QString variable(const QString& name) {
    const QByteArray key = name.toLocal8Bit();
    // A variable that is set but empty passes and gives an empty text.
    if (!qEnvironmentVariableIsSet(key.constData()))
        throw Error(errc::ConnectionFailed,
                    QStringLiteral("The remote login is not set: the variable %1 is missing.").arg(name),
                    name);
    return qEnvironmentVariable(key.constData());
}

} // namespace

EnvironmentCredentials::EnvironmentCredentials(const QString& idVariable, const QString& passwordVariable)
    : m_idVariable(idVariable), m_passwordVariable(passwordVariable) {}

CredentialProvider::Login EnvironmentCredentials::login() const {
    return Login{variable(m_idVariable), variable(m_passwordVariable)};
}

} // namespace rt
