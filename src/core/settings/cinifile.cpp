/*
 * Reads and writes entries in the sections of an INI file. Each call first settles which file it
 * means, the caller's or the one kept in cinifile, and then takes the main settings route or the
 * one that needs a path. cinifile is empty until Init or an assignment fills it, so that must come
 * before calls that name no file.
 */
#include "core/settings/cinifile.h"

#include "platform/object/classregistry.h"
#include "platform/profile/profile.h"

namespace {

// What the Windows profile functions hand back at most: a buffer of 256 characters with its NUL.
constexpr qsizetype longestValue = 255;

const rt::ClassRegistration registration("core", "CINIFile", "CSystemSetting",
                                         [] { return new CINIFile; });

// Only the start of the name counts, ignoring case: "win.ini" and "WIN.INI.OLD" match,
// "/etc/win.ini" does not.
bool isMainSettingsFile(const QString& file) {
    return file.toUpper().startsWith(QStringLiteral("WIN.INI"));
}

} // namespace

bool CINIFile::Init() {
    return Init(QStringLiteral("WIN.INI"));
}

bool CINIFile::Init(const QString& tcINIFile) {
    cinifile = tcINIFile;
    return true;
}

// An empty text that is not null still counts as the caller's choice and does not fall back to
// cinifile.
QString CINIFile::fileOf(const rt::Value& tcINIFile) const {
    return tcINIFile.isText() && !tcINIFile.isNull() ? tcINIFile.toString() : cinifile;
}

QString CINIFile::get(const QString& tcSection, const QString& tcEntryName,
                      const QString& tuDefault, const rt::Value& tcINIFile) {
    const QString file = fileOf(tcINIFile);
    const QString text = isMainSettingsFile(file)
                             ? rt::profile::readProfileString(tcSection, tcEntryName)
                             : rt::profile::readString(file, tcSection, tcEntryName);
    return text.isEmpty() ? tuDefault : text.left(longestValue);
}

bool CINIFile::set(const QString& tcSection, const QString& tcEntryName, const rt::Value& tuValue,
                   const rt::Value& tcINIFile) {
    const auto text = storedText(tuValue);
    if (!text) return false;
    const QString file = fileOf(tcINIFile);
    return isMainSettingsFile(file) ? rt::profile::writeProfileString(tcSection, tcEntryName, *text)
                                    : rt::profile::writeString(file, tcSection, tcEntryName, *text);
}
