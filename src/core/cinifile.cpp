/*
 * Reads and writes settings entries by section and name. Init() sets the default file, fileOf()
 * lets a single call name another, and isMainSettingsFile() then picks between the main profile
 * functions and those that take a file.
 */
#include "core/cinifile.h"

#include "platform/profile/profile.h"

namespace {

// What the Windows profile functions hand back at most: a buffer of 256 characters with its NUL.
constexpr qsizetype longestValue = 255;

bool isMainSettingsFile(const QString& file) {
    // Only the start of the name counts, in either case: "win.ini" matches, a name with a folder
    // before it does not.
    return file.toUpper().startsWith(QStringLiteral("WIN.INI"));
}

} // namespace

bool CINIFile::Init(const std::optional<QString>& tcINIFile) {
    cinifile = tcINIFile.value_or(QStringLiteral("WIN.INI"));
    return true;
}

QString CINIFile::fileOf(const rt::Value& tcINIFile) const {
    return tcINIFile.isText() && !tcINIFile.isNull() ? tcINIFile.toString() : cinifile;
}

QString CINIFile::get(const QString& tcSection, const QString& tcEntryName,
                      const QString& tuDefault, const rt::Value& tcINIFile) {
    const QString file = fileOf(tcINIFile);
    const QString text = isMainSettingsFile(file)
                             ? rt::profile::readProfileString(tcSection, tcEntryName)
                             : rt::profile::readString(file, tcSection, tcEntryName);
    // An entry that is present but empty gives the default too, and the default is not cut to 255
    // characters.
    return text.isEmpty() ? tuDefault : text.left(longestValue);
}

bool CINIFile::set(const QString& tcSection, const QString& tcEntryName, const rt::Value& tuValue,
                   const rt::Value& tcINIFile) {
    const auto text = storedText(tuValue);
    // A value without a stored form is refused before a file is chosen or written.
    if (!text) return false;
    const QString file = fileOf(tcINIFile);
    return isMainSettingsFile(file) ? rt::profile::writeProfileString(tcSection, tcEntryName, *text)
                                    : rt::profile::writeString(file, tcSection, tcEntryName, *text);
}
