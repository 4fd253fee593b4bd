#include "platform/data/filecredentials.h"

#include "platform/error.h"

#include <QFile>

namespace rt {

FileCredentials::FileCredentials(const QString& file) : m_file(file) {}

CredentialProvider::Login FileCredentials::login() const {
    QFile f(m_file);
    if (!f.exists())
        throw Error(errc::FileNotFound, QStringLiteral("File '%1' does not exist.").arg(m_file), m_file);
    const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                        QFileDevice::WriteOther;
    if (f.permissions() & others)
        throw Error(errc::FileAccessDenied,
                    QStringLiteral("The login file '%1' may be read by others than its owner.").arg(m_file),
                    m_file);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(errc::FileAccessDenied, QStringLiteral("File access is denied"), m_file);
    Login l;
    bool hasId = false, hasPassword = false;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        QString line = QString::fromUtf8(raw);
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const int eq = int(line.indexOf(QLatin1Char('=')));
        if (eq < 0) continue;
        const QString key = line.left(eq).trimmed();
        if (key.compare(QLatin1String("UID"), Qt::CaseInsensitive) == 0) {
            l.id = line.mid(eq + 1);
            hasId = true;
        } else if (key.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0) {
            l.password = line.mid(eq + 1);
            hasPassword = true;
        }
    }
    if (!hasId || !hasPassword)
        throw Error(errc::ConnectionFailed,
                    QStringLiteral("The login file '%1' needs a UID= and a PWD= line.").arg(m_file), m_file);
    return l;
}

} // namespace rt
