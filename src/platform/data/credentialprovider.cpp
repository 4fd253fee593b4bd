/*
 * Picks the kind of login source from the prefix of the trimmed setting and builds its provider; a
 * text that fits none of the forms reaches the throw at the end.
 */
#include "platform/data/credentialprovider.h"

#include "platform/data/environmentcredentials.h"
#include "platform/data/filecredentials.h"
#include "platform/error.h"
#include "platform/fs/paths.h"

#include <QStringList>

namespace rt {

std::unique_ptr<CredentialProvider> CredentialProvider::fromSetting(const QString& setting) {
    const QString s = setting.trimmed();
    if (s.isEmpty())
        return std::make_unique<EnvironmentCredentials>(QStringLiteral("QV_REMOTE_UID"),
                                                        QStringLiteral("QV_REMOTE_PWD"));
    if (s.startsWith(QLatin1String("env:"), Qt::CaseInsensitive)) {
        // Both names must be there once trimmed: "env:A, B" gives A and B, while "env:A" splits
        // into one piece and "env:A,B,C" into three, so both end in the error.
        const QStringList names = s.mid(4).split(QLatin1Char(','));
        if (names.size() == 2 && !names[0].trimmed().isEmpty() && !names[1].trimmed().isEmpty())
            return std::make_unique<EnvironmentCredentials>(names[0].trimmed(), names[1].trimmed());
    } else if (s.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) && s.size() > 5) {
        return std::make_unique<FileCredentials>(fs::resolve(s.mid(5).trimmed()));
    }
    throw Error(errc::InvalidArgument,
                QStringLiteral("The remote login setting '%1' names no login source.").arg(s), s);
}

} // namespace rt
