// Writing a file whole: the new bytes, or the old file untouched and the reason, on a real small
// disk that is full or read-only, and in folders that cannot take the file.
#include "platform/fs/atomicwrite.h"
#include "support/smalldisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QByteArray kOld = "[Data Settings]\r\nMaster Password=kept\r\n";

// What a failed write gave: its error number and message, or 0 when it succeeded.
std::pair<int, QString> attempt(const QString& path, const QByteArray& bytes) {
    try {
        rt::fs::writeFileAtomically(path, bytes);
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.parameter(), path);
        return {e.number(), e.message()};
    }
    return {0, QString()};
}

TEST(AtomicWrite, AFullOrReadOnlyDiskKeepsTheOldFileAndSaysWhy) {
    const struct {
        const char* name;
        bool readOnly;
        qsizetype size; // of the new bytes
        int number;
        const char* reason;
    } cases[] = {
        // One page of new text, as a settings file is.
        {"full, a small file", false, 300, rt::errc::FileWriteError, "No space left on device."},
        {"full, a large file", false, 200 * 1024, rt::errc::FileWriteError, "No space left on device."},
        {"read-only", true, 300, rt::errc::FileAccessDenied, "Read-only file system."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmallDisk disk;
        SKIP_WITHOUT_SMALL_DISK(disk);
        disk.put("QV.ini", kOld);
        if (c.readOnly) disk.makeReadOnly();
        else disk.fill();
        const auto [number, reason] = attempt(disk.file("QV.ini"), QByteArray(c.size, 'n'));
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(disk.bytesOf("QV.ini"), kOld);
        EXPECT_EQ(disk.names(), QStringList{"QV.ini"}); // no temporary file is left
    }
}

TEST(AtomicWrite, WithRoomTheNewBytesReplaceTheFileWholeAndKeepItsRights) {
    SmallDisk disk;
    SKIP_WITHOUT_SMALL_DISK(disk);
    disk.put("report.txt", "an old report that is longer than the new one");
    ASSERT_EQ(::chmod(QFile::encodeName(disk.file("report.txt")).constData(), 0640), 0);
    EXPECT_EQ(attempt(disk.file("report.txt"), "new").first, 0);
    EXPECT_EQ(disk.bytesOf("report.txt"), "new");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(disk.file("report.txt")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(attempt(disk.file("new.txt"), "").first, 0); // an empty file is a file too
    EXPECT_EQ(disk.bytesOf("new.txt"), "");
    EXPECT_EQ(disk.names(), (QStringList{"new.txt", "report.txt"}));
}

TEST(AtomicWrite, APlaceThatCannotTakeTheFileIsRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("afolder"));
    const struct {
        const char* name;
        int number;
        const char* reason;
    } cases[] = {
        {"afolder", rt::errc::FileAccessDenied, "Is a directory."},
        {"no/such/folder/x.txt", rt::errc::FileAccessDenied, "No such file or directory."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [number, reason] = attempt(dir.filePath(c.name), "text");
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(reason, c.reason);
    }
    EXPECT_TRUE(QFileInfo(dir.filePath("afolder")).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList{"afolder"});
}

TEST(AtomicWrite, ALinkKeepsPointingAtTheFileItNames) {
    QTemporaryDir dir;
    QFile target(dir.filePath("real.ini"));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write(kOld);
    target.close();
    ASSERT_TRUE(QFile::link(dir.filePath("real.ini"), dir.filePath("QV.ini")));
    EXPECT_EQ(attempt(dir.filePath("QV.ini"), "changed").first, 0);
    EXPECT_TRUE(QFileInfo(dir.filePath("QV.ini")).isSymLink());
    QFile real(dir.filePath("real.ini"));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    EXPECT_EQ(real.readAll(), "changed");
}

} // namespace
