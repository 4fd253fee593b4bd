#pragma once
// A small file system of the test's own: a tmpfs mounted on a temporary folder, which the test
// fills to the last byte or makes read-only, unmounted when the object goes. It shows what the
// program does on a full disk or a read-only one with the real system calls failing.
//
// Mounting needs the right to mount (the tests run as root). Where it is missing the disk is not
// available, and SKIP_WITHOUT_SMALL_DISK skips the test with the reason, except under CI=true,
// where a test that cannot run is a failure.
//
//   SmallDisk disk;
//   SKIP_WITHOUT_SMALL_DISK(disk);
//   disk.put("QV.ini", bytes);
//   disk.fill();                 // every further write fails with "No space left on device"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

class SmallDisk {
public:
    explicit SmallDisk(int kilobytes = 64) : m_options(QByteArray("size=") + QByteArray::number(kilobytes) + "k") {
        const QByteArray where = QFile::encodeName(m_dir.path());
        if (::mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, m_options.constData()) == 0)
            m_mounted = true;
        else
            m_reason = QStringLiteral("a tmpfs cannot be mounted here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    ~SmallDisk() {
        if (m_mounted) ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool available() const { return m_mounted; }
    QString reason() const { return m_reason; }
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }

    // A file written on the disk while it has room.
    void put(const QString& name, const QByteArray& bytes) const {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
        ASSERT_EQ(f.write(bytes), bytes.size());
        ASSERT_TRUE(f.flush());
    }
    QByteArray bytesOf(const QString& name) const {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }
    // Writes a filler file until the disk refuses another byte, then gives back `freePages` pages
    // of 4 KiB (one page takes a small file, such as a lock file, and nothing more).
    void fill(int freePages = 0) const {
        const int fd = ::open(QFile::encodeName(file(QStringLiteral(".filler"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const QByteArray page(4096, 'x');
        while (::write(fd, page.constData(), size_t(page.size())) > 0) {}
        while (::write(fd, "x", 1) > 0) {}
        const int error = errno;
        const off_t size = ::lseek(fd, 0, SEEK_END);
        const int cut = freePages > 0 ? ::ftruncate(fd, size - off_t(freePages) * 4096) : 0;
        ::close(fd);
        ASSERT_EQ(error, ENOSPC);
        ASSERT_EQ(cut, 0);
    }
    // The filler gone: the disk has room again.
    void makeRoom() const { QFile::remove(file(QStringLiteral(".filler"))); }
    // The disk mounted again read-only: every change fails with "Read-only file system".
    void makeReadOnly() const {
        ASSERT_EQ(::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs",
                          MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, m_options.constData()),
                  0)
            << std::strerror(errno);
    }
    // The names on the disk besides the filler: no temporary file may be left.
    QStringList names() const {
        QStringList all = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        all.removeAll(QStringLiteral(".filler"));
        return all;
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_options;
    bool m_mounted = false;
    QString m_reason;
};

#define SKIP_WITHOUT_SMALL_DISK(disk)                                                              \
    do {                                                                                           \
        if (!(disk).available()) {                                                                 \
            if (qgetenv("CI") == "true") FAIL() << (disk).reason().toStdString();                  \
            GTEST_SKIP() << (disk).reason().toStdString();                                         \
        }                                                                                          \
    } while (false)
