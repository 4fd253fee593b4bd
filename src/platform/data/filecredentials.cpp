#include "platform/data/filecredentials.h"

#include "platform/error.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

// The login file opened for reading: a regular file that only its owner may read or write. It is
// opened without waiting (a FIFO or a device would keep the program waiting for ever) and then
// checked on what was opened, not on its name.
int openLoginFile(const QString& name) {
    const QByteArray path = QFile::encodeName(name);
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw Error(errc::FileNotFound, QStringLiteral("File '%1' does not exist.").arg(name),
                        name);
        throw Error(errc::FileAccessDenied, QStringLiteral("File access is denied"), name);
    }
    struct stat st {};
    QString refusal;
    if (::fstat(fd, &st) != 0)
        refusal = QStringLiteral("File access is denied");
    else if (!S_ISREG(st.st_mode))
        refusal = QStringLiteral("The login file '%1' is not a regular file.").arg(name);
    else if (st.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH))
        refusal =
            QStringLiteral("The login file '%1' may be read by others than its owner.").arg(name);
    if (!refusal.isEmpty()) {
        ::close(fd);
        throw Error(errc::FileAccessDenied, refusal, name);
    }
    // Reading a regular file does not wait; the descriptor reads as any other from here on.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

FileCredentials::FileCredentials(const QString& file) : m_file(file) {}

CredentialProvider::Login FileCredentials::login() const {
    QFile f;
    if (!f.open(openLoginFile(m_file), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        throw Error(errc::FileAccessDenied, QStringLiteral("File access is denied"), m_file);
    Login l;
    bool hasId = false, hasPassword = false;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        const int eq = int(line.indexOf(QLatin1Char('=')));
        if (eq < 0) continue;
        const QString key = line.left(eq).trimmed();
        // The value without the blanks around it (a line break of either kind among them).
        const QString value = line.mid(eq + 1).trimmed();
        if (key.compare(QLatin1String("UID"), Qt::CaseInsensitive) == 0) {
            l.id = value;
            hasId = true;
        } else if (key.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0) {
            l.password = value;
            hasPassword = true;
        }
    }
    if (!hasId || !hasPassword)
        throw Error(errc::ConnectionFailed,
                    QStringLiteral("The login file '%1' needs a UID= and a PWD= line.").arg(m_file), m_file);
    return l;
}

} // namespace rt
