/*
 * Checks the reading and writing of settings in INI files, each case in a temporary folder of its
 * own. Most cases put exact bytes on disk, call the functions under test, and compare the values
 * returned or the bytes left behind. What cannot be seen in the bytes, such as remembered
 * contents, locking and replacement, is observed through file times, a lock file, an inode number
 * and a second link. The cases of the main settings file depend on a configuration folder kept
 * outside the fixture, which is set before each of them and cleared afterwards.
 */
#include "platform/profile/profile.h"
#include "support/filetimes.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using rt::profile::entryNames;
using rt::profile::readString;
using rt::profile::sectionNames;
using rt::profile::writeString;

namespace {

// While it lives, this thread reads and searches files by their modes even as the super-user:
// the two capabilities that pass over the modes leave the thread's effective set. They stay
// permitted, so that they come back when it ends. Anyone else needs nothing: holds() is true.
class FileModesHold {
public:
    FileModesHold() {
        if (::geteuid() != 0) {
            m_holds = true;
            return;
        }
        // If the capabilities cannot be read, nothing has changed: holds() stays false and the
        // destructor has nothing to put back.
        if (::syscall(SYS_capget, &m_header, m_saved) != 0) return;
        // Version 3 of the interface spreads the capabilities over two words of 32 bits, so the
        // kernel reads and writes two of these.
        __user_cap_data_struct lowered[2];
        std::memcpy(lowered, m_saved, sizeof lowered);
        // The number of a capability picks the word by division and the bit by remainder:
        // CAP_DAC_OVERRIDE is 1, so it is bit 1 of word 0. Only the effective set is touched; a
        // bit taken from the permitted set could not be raised again.
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        // Both flags follow from the one call. m_lowered tells the destructor to restore, while
        // m_holds alone is also true for an ordinary user, who has nothing to restore.
        m_lowered = m_holds = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~FileModesHold() {
        if (m_lowered) ::syscall(SYS_capset, &m_header, m_saved);
    }
    // A copy would give the capabilities back at its own end, while the first object still
    // promised that they were lowered.
    FileModesHold(const FileModesHold&) = delete;
    FileModesHold& operator=(const FileModesHold&) = delete;
    // To be asked before relying on file modes: the constructor reports its failure in no other
    // way.
    bool holds() const { return m_holds; }

private:
    // Process number 0 stands for the calling thread, so other threads keep their capabilities.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_lowered = false;
    bool m_holds = false;
};

class ProfileFile : public ::testing::Test {
protected:
    QString path() const { return dir.filePath("QV.ini"); }
    // Opening for writing empties the file and fills it in place, so it stays the same file on
    // disk. The cases about changes made in place count on that.
    void put(const QByteArray& bytes) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The word in brackets stands for a file that cannot be opened, so that the tables below can
    // expect a missing file like any other content.
    QByteArray bytes() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Hidden files are listed too, so that a temporary or lock file left behind would show.
    QStringList folderEntries() const {
        return QDir(dir.path())
            .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    QTemporaryDir dir;
};

// A byte-order mark as a character (QString::fromUtf16 would take it for the text's byte order).
const QString kBom = QString(QChar(0xFEFF));

// "[Broken" lacks its closing bracket and is no header, so InBroken still belongs to Window Sizes.
// "[data settings]" repeats an earlier name in another case, and Stray comes before any header:
// neither Second nor Stray can be read.
const QByteArray sample = "; settings of QV\n"
                          "Stray=before any section\n"
                          "[Data Settings]\n"
                          "Use Local Data =  YES  \n"
                          "Path=\"  C:\\Q V  \"\n"
                          "Single='x'\n"
                          "Open=\"abc\n"
                          "Lone=\"\n"
                          "Pair=\"\"\n"
                          "Inner=\"a\" x \"b\"\n"
                          "Formula=a=b\n"
                          "Empty=\n"
                          "; Hidden=comment\n"
                          "NoEquals\n"
                          "Twice=first\n"
                          "TWICE=second\n"
                          "  [ Window Sizes ]  trailing text\n"
                          "Main Form=300,400\n"
                          "[Broken\n"
                          "InBroken=still Window Sizes\n"
                          "[data settings]\n"
                          "Second=from the second copy\n"
                          "[Unicode]\n"
                          "Name=Zovave Daz \xC3\xBC\n";

// Blanks around a value go first, then one pair of quotes around the whole of it, so Path keeps
// the blanks inside its quotes and Open, with a single quote, keeps that quote. An entry that is
// there but empty gives an empty string, not the default. A default loses its trailing blanks.
TEST_F(ProfileFile, ReadsEntriesAsTheWindowsFunctionDoes) {
    put(sample);
    struct Case {
        const char* section;
        const char* entry;
        const char* defaultValue;
        QString expected;
    } cases[] = {
        {"Data Settings", "Use Local Data", "", "YES"},
        {"DATA SETTINGS", "use local data", "", "YES"},
        {"  Data Settings ", " Use Local Data\t", "", "YES"},
        {"Data Settings", "Path", "", "  C:\\Q V  "},
        {"Data Settings", "Single", "", "x"},
        {"Data Settings", "Open", "", "\"abc"},
        {"Data Settings", "Lone", "", "\""},
        {"Data Settings", "Pair", "d", ""},
        {"Data Settings", "Inner", "", "a\" x \"b"},
        {"Data Settings", "Formula", "", "a=b"},
        {"Data Settings", "Empty", "default", ""},
        {"Data Settings", "Missing", "default", "default"},
        {"Data Settings", "Missing", "default  \t", "default"},
        {"Data Settings", "; Hidden", "no", "no"},
        {"Data Settings", "NoEquals", "no", "no"},
        {"Data Settings", "Twice", "", "first"},
        {"Data Settings", "Second", "no", "no"},
        {"Data Settings", "Stray", "no", "no"},
        {"Window Sizes", "Main Form", "", "300,400"},
        {"Window Sizes", "InBroken", "", "still Window Sizes"},
        {"Broken", "InBroken", "no", "no"},
        {"Missing Section", "Main Form", "d", "d"},
        {"Unicode", "Name", "", QString::fromUtf8("Zovave Daz \xC3\xBC")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readString(path(), c.section, c.entry, c.defaultValue), c.expected)
            << c.section << " / " << c.entry;
}

TEST_F(ProfileFile, ReadsCrLfFilesAndFilesWithAByteOrderMark) {
    // Were the mark not dropped, the first line would not begin with a bracket and its section
    // would not be found. NO is followed by a blank and a CR, and both must go.
    put("\xEF\xBB\xBF[Default Setup]\r\nglNewOnSave=YES\r\nglBeepOnSave = NO \r\n");
    EXPECT_EQ(readString(path(), "Default Setup", "glNewOnSave"), "YES");
    EXPECT_EQ(readString(path(), "Default Setup", "glBeepOnSave"), "NO");
    EXPECT_EQ(sectionNames(path()), QStringList{"Default Setup"});
}

TEST_F(ProfileFile, MissingFileGivesTheDefaultAndNoNames) {
    EXPECT_EQ(readString(path(), "Data Settings", "Use Local Data", "YES"), "YES");
    // Without a default, a missing entry gives an empty string.
    EXPECT_EQ(readString(path(), "Data Settings", "Use Local Data"), "");
    EXPECT_TRUE(sectionNames(path()).isEmpty());
    EXPECT_TRUE(entryNames(path(), "Data Settings").isEmpty());
}

TEST_F(ProfileFile, ListsSectionsAndTheEntriesOfTheFirstSectionOfAName) {
    put(sample);
    // Each header is listed as it is spelt, the repeated one included.
    EXPECT_EQ(sectionNames(path()),
              (QStringList{"Data Settings", "Window Sizes", "data settings", "Unicode"}));
    // The names come from the first copy of the section only, so Second is absent. Twice and TWICE
    // are both listed, although reading either gives the value of the first.
    EXPECT_EQ(entryNames(path(), "DATA SETTINGS"),
              (QStringList{"Use Local Data", "Path", "Single", "Open", "Lone", "Pair", "Inner",
                           "Formula", "Empty", "Twice", "TWICE"}));
    EXPECT_EQ(entryNames(path(), "window sizes"), (QStringList{"Main Form", "InBroken"}));
    EXPECT_TRUE(entryNames(path(), "Nowhere").isEmpty());
}

TEST_F(ProfileFile, WritesChangeOnlyTheLinesTheyAreAbout) {
    struct Case {
        const char* name;
        QByteArray before;
        const char* section;
        // No entry at all removes the whole section; an entry without a value removes just that
        // entry.
        std::optional<QString> entry;
        std::optional<QString> value;
        // The whole file, byte for byte. A replaced value takes everything after the equals sign
        // with it, a trailing "; old" too. A new entry goes right after the section's last entry,
        // so that comments above the next header stay with that header, and a removed section ends
        // at the next header.
        QByteArray after;
    } cases[] = {
        {"new file", "<missing>", "Window Sizes", "Main", "1,2", "[Window Sizes]\nMain=1,2\n"},
        {"replace keeps the text up to the equals sign",
         "; top\n[Data Settings]\n  Use Local Data = NO ; old\nPath=x\n", "data settings",
         "USE LOCAL DATA", "YES", "; top\n[Data Settings]\n  Use Local Data =YES\nPath=x\n"},
        {"replace a value that began with blanks", "[A]\nx=   1\n", "A", "x", "  2",
         "[A]\nx=  2\n"},
        {"new entry after the section's last entry", "[A]\nx=1\n; about y\n\n; about B\n[B]\ny=2\n",
         "a", "New", "v", "[A]\nx=1\nNew=v\n; about y\n\n; about B\n[B]\ny=2\n"},
        {"new entry in a section without entries", "[A]\n; nothing yet\n\n[B]\n", "A", "e", "v",
         "[A]\ne=v\n; nothing yet\n\n[B]\n"},
        {"new section at the end of a file without a last line break", "[A]\nx=1", "B", "e", "v",
         "[A]\nx=1\n[B]\ne=v\n"},
        {"line ends of the file are kept and used", "[A]\r\nx=1\r\n", "A", "y", "2",
         "[A]\r\nx=1\r\ny=2\r\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[A]\r\nx=1\r\n", "a", "X", "2",
         "\xEF\xBB\xBF[A]\r\nx=2\r\n"},
        {"first of two equal entries changes", "[A]\nx=1\nX=2\n", "A", "x", "3", "[A]\nx=3\nX=2\n"},
        {"value written as given", "[A]\n", "A", "e", "  \"q\" ", "[A]\ne=  \"q\" \n"},
        {"names written trimmed", "", " New ", " e ", "v", "[New]\ne=v\n"},
        {"remove an entry", "[A]\nx=1\ny=2\n[B]\nx=3\n", "A", "X", std::nullopt,
         "[A]\ny=2\n[B]\nx=3\n"},
        {"remove a section up to the next header", "[A]\nx=1\n\n; B\n[B]\ny=2\n[C]\nz=3\n", "b",
         std::nullopt, std::nullopt, "[A]\nx=1\n\n; B\n[C]\nz=3\n"},
        {"remove the last section", "[A]\nx=1\n[B]\ny=2", "B", std::nullopt, std::nullopt,
         "[A]\nx=1\n"},
        {"remove a missing entry", "[A]\nx=1\n", "A", "y", std::nullopt, "[A]\nx=1\n"},
        {"remove a missing section", "[A]\nx=1\n", "Z", std::nullopt, std::nullopt, "[A]\nx=1\n"},
        {"remove from a missing file", "<missing>", "A", "x", std::nullopt, "<missing>"},
        {"bytes of other lines kept", "[A]\n\xFF\xFE odd=\xC0\n  x\t=1\n", "A", "y", "2",
         "[A]\n\xFF\xFE odd=\xC0\n  x\t=1\ny=2\n"},
    };
    for (const auto& c : cases) {
        // Each row starts from its own content, or from no file where it says so.
        QFile::remove(path());
        if (c.before != "<missing>") put(c.before);
        EXPECT_TRUE(writeString(path(), c.section, c.entry, c.value)) << c.name;
        EXPECT_EQ(bytes(), c.after) << c.name;
    }
}

TEST_F(ProfileFile, WhatIsWrittenReadsBack) {
    ASSERT_TRUE(writeString(path(), "Window Positions", "Data Entry Setup", "120,80"));
    ASSERT_TRUE(writeString(path(), "Window Positions", "Main Toolbar", "1"));
    // The same entry in other letters: the value changes, but the line keeps its first spelling,
    // and so the list of names below has two entries and not three.
    ASSERT_TRUE(writeString(path(), "Window Positions", "data entry setup", "MAXIMIZED"));
    ASSERT_TRUE(writeString(path(), "Name]With]Brackets", "Caption", "v"));
    EXPECT_EQ(readString(path(), "Window Positions", "Data Entry Setup"), "MAXIMIZED");
    EXPECT_EQ(readString(path(), "Window Positions", "Main Toolbar"), "1");
    // The name must come back whole, which it would not if the header ended at its first closing
    // bracket.
    EXPECT_EQ(readString(path(), "Name]With]Brackets", "Caption"), "v");
    EXPECT_EQ(entryNames(path(), "Window Positions"),
              (QStringList{"Data Entry Setup", "Main Toolbar"}));
    // Names out of the ordinary are found again by the next write, which adds no second line.
    const QString names[] = {" Padded Name ", "a" + kBom + "b", QString::fromUtf16(u"Zovave \u00FC\u00A0Daz"),
                             "x]y", "a b=", "\t Tab"};
    for (const QString& name : names) {
        // An equals sign cannot be part of a name, so it is taken out: "a b=" is written as "a b".
        const QString trimmed = name.trimmed().remove('=');
        // A refused name is reported and passed over, so that the others are still tried.
        if (!writeString(path(), "Odd", trimmed, "1")) { ADD_FAILURE() << trimmed.toStdString(); continue; }
        ASSERT_TRUE(writeString(path(), "Odd", name.trimmed().remove('='), "2"));
        EXPECT_EQ(readString(path(), "Odd", trimmed), "2") << trimmed.toStdString();
    }
    // Six names, each written twice, must leave six lines: a name not recognised the second time
    // would have added another.
    EXPECT_EQ(entryNames(path(), "Odd").size(), std::size(names));
    ASSERT_TRUE(writeString(path(), " " + kBom + "Section", "Key", "v"));
    // The name above has a blank before the mark, which the writer cuts off, so both writes must
    // meet in one section.
    ASSERT_TRUE(writeString(path(), kBom + "Section", "Key", "w"));
    EXPECT_EQ(readString(path(), kBom + "Section", "Key"), "w");
    EXPECT_EQ(sectionNames(path()).count(kBom + "Section"), 1);
}

// Each row would come back as something else. A line break would split the line, ";" would make it
// a comment and "[" a header. An entry "k=v" with the value "v" would give the line "k=v=v", which
// reads as k with the value "v=v". Half a surrogate pair has no form in UTF-8.
TEST_F(ProfileFile, RefusesWhatCouldNotBeReadBack) {
    put("[A]\nx=1\n");
    struct Case {
        const char* section;
        std::optional<QString> entry;
        std::optional<QString> value;
    } cases[] = {
        {"A", "x", "two\nlines"},
        {"A", "x", "cr\rhere"},
        {"A\nB", "x", "v"},
        {"A", "a\nb", "v"},
        {"A", "", "v"},
        {"A", "  ", "v"},
        {"", "x", "v"},
        {"A", "k=v", "v"},
        {"A", ";x", "v"},
        {"A", "[x", "v"},
        {"A", kBom + "name", "v"},   // the reading drops a leading mark
        {"A", "  " + kBom + "name", "v"}, // after the blanks the writer cuts off
        {"A", QString(QChar(0xD800)) + "x", "v"},         // half a surrogate pair
        {" ", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(writeString(path(), c.section, c.entry, c.value))
            << c.section << " / " << c.entry.value_or("<null>").toStdString();
    // A refusal must come before anything is written.
    EXPECT_EQ(bytes(), "[A]\nx=1\n");
}

// The settings file read last is not read again while it is unchanged; a change made in its
// place, even one that keeps its size, is read.
TEST_F(ProfileFile, ASettledFileIsReadAgainOnceItChangesInPlace) {
    put("[Data Settings]\nPath=one\n");
    ASSERT_TRUE(filetimes::settle(path()));
    EXPECT_EQ(readString(path(), "Data Settings", "Path", "none"), "one");
    EXPECT_EQ(readString(path(), "Data Settings", "Path", "none"), "one");
    // "two" is as long as "one", so the size does not give the change away.
    put("[Data Settings]\nPath=two\n");
    EXPECT_EQ(readString(path(), "Data Settings", "Path", "none"), "two");
    ASSERT_TRUE(QFile::remove(path()));
    // Once the file is gone the default comes back, not the value remembered from it.
    EXPECT_EQ(readString(path(), "Data Settings", "Path", "none"), "none");
}

// A file changed just before it was read may be changed again in the same tick of the file
// system's clock, its size and time staying as they were: it is read each time.
TEST_F(ProfileFile, AFileChangedJustBeforeItWasReadIsReadAgainThoughItsTimeStaysTheSame) {
    put("[Data Settings]\nPath=one\n");
    const timespec changed = filetimes::changedAt(path());
    EXPECT_EQ(readString(path(), "Data Settings", "Path", "none"), "one");
    put("[Data Settings]\nPath=two\n");
    // With the first time put back and the size equal, nothing about the file's size or time tells
    // the two contents apart; only a fresh reading gives "two".
    ASSERT_TRUE(filetimes::setChangedAt(path(), changed));
    EXPECT_EQ(readString(path(), "Data Settings", "Path", "none"), "two");
}

TEST_F(ProfileFile, FileNamesMayBeWrittenTheWindowsWay) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("Data"));
    const QString real = dir.filePath("Data/QV.ini");
    // The same file with backslashes and its last two names in other letters: Data/QV.ini becomes
    // \DATA\qv.INI. On a file system that tells case apart, it is found only by comparing names
    // without regard to case.
    const QString windows =
        QDir::toNativeSeparators(dir.path()).replace('/', '\\') + "\\DATA\\qv.INI";
    ASSERT_TRUE(writeString(real, "A", "x", "1"));
    EXPECT_EQ(readString(windows, "A", "x"), "1");
    ASSERT_TRUE(writeString(windows, "A", "y", "2"));
    EXPECT_EQ(readString(real, "A", "y"), "2");
    // The write through the other spelling must change the file that is there, not make a second
    // one beside it.
    EXPECT_EQ(QDir(dir.filePath("Data")).entryList(QDir::Files), QStringList{"QV.ini"});
    // An empty file name is no error: reading gives the default, and writing reports failure.
    EXPECT_EQ(readString("", "A", "x", "none"), "none");
    EXPECT_FALSE(writeString("", "A", "x", "1"));
}

TEST_F(ProfileFile, WriteIntoAMissingFolderFails) {
    const QString file = dir.filePath("no/such/folder/QV.ini");
    // The folders on the way are not made for the caller.
    EXPECT_FALSE(writeString(file, "A", "x", "1"));
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(ProfileFile, WriteReplacesTheFileInOneStepAndLeavesNothingBehind) {
    put("[A]\nx=1\n");
    // A second name for the old file: an in-place rewrite would change what it shows.
    const QString link = dir.filePath("old.ini");
    // A hard link is a second name for the same file on disk. If the write puts a new file in its
    // place, this name keeps the old one with x=1.
    ASSERT_EQ(::link(QFile::encodeName(path()).constData(), QFile::encodeName(link).constData()),
              0);
    ASSERT_TRUE(writeString(path(), "A", "x", "2"));
    EXPECT_EQ(bytes(), "[A]\nx=2\n");
    QFile old(link);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "[A]\nx=1\n");
    // Neither a temporary file nor the lock may remain.
    EXPECT_EQ(folderEntries(), (QStringList{"QV.ini", "old.ini"}));
}

TEST_F(ProfileFile, WriteWaitsForAnotherWritersLockAndFailsWhenItStays) {
    put("[A]\nx=1\n");
    QLockFile otherWriter(path() + ".lock");
    // The lock is held by this very case, so the write cannot get it and must give up in the end
    // instead of waiting for ever.
    ASSERT_TRUE(otherWriter.tryLock(0));
    EXPECT_FALSE(writeString(path(), "A", "x", "2"));
    EXPECT_EQ(bytes(), "[A]\nx=1\n");
}

TEST_F(ProfileFile, AWriteOfWhatIsThereAlreadyLeavesTheFileAsItIsEvenWhileAnotherWrites) {
    put("[A]\nx=1\n");
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &before), 0);
    QLockFile otherWriter(path() + ".lock");
    ASSERT_TRUE(otherWriter.tryLock(0));
    // It succeeds although the lock is taken, because nothing needs writing: the entry is found
    // and its value is already 1.
    EXPECT_TRUE(writeString(path(), "a", "X", "1")); // the same entry, told in another case
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &after), 0);
    // A replaced file would have another inode number, even with the same bytes.
    EXPECT_EQ(after.st_ino, before.st_ino); // not replaced
    EXPECT_EQ(bytes(), "[A]\nx=1\n");
    otherWriter.unlock();
    // With the lock released a real change goes through, so it was not some other fault that left
    // the file alone.
    EXPECT_TRUE(writeString(path(), "A", "x", "2"));
    EXPECT_EQ(bytes(), "[A]\nx=2\n");
}

TEST_F(ProfileFile, AnUnreadableFileIsNeverReplaced) {
    put("[A]\nx=1\n");
    // Only the right to write is left. Replacing a file needs rights on its folder and not on the
    // file itself, so a writer that took an unreadable file for an empty one could lose the entry
    // x.
    QFile::setPermissions(path(), QFile::WriteOwner);
    {
        const FileModesHold modes; // the super-user, as CI runs, would read it all the same
        // If the capabilities could not be lowered, the file would be readable and the next check
        // would say nothing.
        ASSERT_TRUE(modes.holds());
        EXPECT_FALSE(writeString(path(), "A", "y", "2"));
    }
    // The right to read comes back, so that bytes() can look at the content.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(bytes(), "[A]\nx=1\n");
}

class MainSettingsFile : public ::testing::Test {
protected:
    void SetUp() override { rt::profile::setConfigFolder(dir.filePath("config/qv")); }
    // The folder is not part of the fixture, so it is cleared here; a later case would otherwise
    // use a temporary folder that is gone.
    void TearDown() override { rt::profile::setConfigFolder(QString()); }
    QTemporaryDir dir;
};

TEST_F(MainSettingsFile, LivesInTheConfigurationFolder) {
    EXPECT_EQ(rt::profile::mainSettingsFile(), dir.filePath("config/qv/WIN.INI"));
    EXPECT_EQ(rt::profile::readProfileString("Desktop", "Wallpaper", "none"), "none");
    // The fixture makes no config/qv folder, yet this write must succeed, whereas writeString
    // fails in a missing folder, as a case above shows.
    ASSERT_TRUE(rt::profile::writeProfileString("Desktop", "Wallpaper", "velkar.bmp"));
    EXPECT_EQ(rt::profile::readProfileString("desktop", "WALLPAPER", "none"), "velkar.bmp");
    // Read once more by the file's full path, to show that the value went into that file.
    EXPECT_EQ(readString(dir.filePath("config/qv/WIN.INI"), "Desktop", "Wallpaper"), "velkar.bmp");
    // With neither entry nor value the section goes, and as it was the only one, no names are
    // left.
    ASSERT_TRUE(rt::profile::writeProfileString("Desktop", std::nullopt, std::nullopt));
    EXPECT_TRUE(sectionNames(rt::profile::mainSettingsFile()).isEmpty());
}

TEST_F(MainSettingsFile, DefaultsToTheUsersConfigurationFolder) {
    // An empty name goes back to the default folder. The case only asks for its path and writes
    // nothing there, so the user's own settings stay untouched.
    rt::profile::setConfigFolder(QString());
    EXPECT_EQ(rt::profile::configFolder(),
              QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

} // namespace
