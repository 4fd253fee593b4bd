#pragma once
// rt::profile: the Windows profile functions on INI files.
//
// readString, writeString, entryNames and sectionNames do what GetPrivateProfileString and
// WritePrivateProfileString do with a named file; readProfileString and writeProfileString do what
// GetProfileString and WriteProfileString do with the Windows main settings file, whose stand-in
// is WIN.INI in the configuration folder. The rules of the file's text (what a section and an
// entry are, how values come back, where new lines go) are those of IniDocument.
//
//   QV.ini before:        [Default Setup]
//                         ; data entry
//                         glNewOnSave = NO
//
//                         [On Off Settings]
//                         SET BELL=OFF
//
//   writeString(f, "default setup", "GLNEWONSAVE", "YES");    // names match in any case
//   writeString(f, "On Off Settings", "SET BELL", std::nullopt); // removes the entry
//   writeString(f, "Window Sizes", "Main", "1,2");             // a new section at the end
//
//   QV.ini after:         [Default Setup]
//                         ; data entry
//                         glNewOnSave =YES
//
//                         [On Off Settings]
//                         [Window Sizes]
//                         Main=1,2
//
//   readString(f, "On Off Settings", "SET BELL", "ON") == "ON" now, the entry being gone.
//
// Reading:
// - A missing file, section or entry gives the default, with blanks at its end removed (the
//   Windows function cuts them off too). An entry that is present with an empty value gives "".
//   Values are not cut to any buffer size.
// Writing:
// - The file is read afresh, changed and replaced in one step (see settingsfile.h); a missing
//   file, section or entry is created. A missing folder is not created (false).
// - A null value removes the entry, a null entry removes the whole section, as the Windows
//   function does with null arguments; removing what is not there succeeds and creates nothing.
// - Names and values that could not be read back are refused with false and nothing written:
//   line breaks, a blank section or entry name, an entry name with "=" or beginning with ";",
//   "[" or a byte-order mark.
// File names may be written the Windows way: they go through rt::fs::resolve, so backslashes
// separate folders, names match in any case, and a relative name is taken from the current folder.
#include <QString>
#include <QStringList>
#include <optional>

namespace rt::profile {

// The folder of the stand-ins for the Windows main settings file and the registry: the user's
// configuration folder of this program, or the folder set with setConfigFolder.
QString configFolder();
// Tests point the stand-ins at a folder of their own; an empty text goes back to the user's.
void setConfigFolder(const QString& folder);
// The stand-in for WIN.INI.
QString mainSettingsFile();

QString readString(const QString& file, const QString& section, const QString& entry,
                   const QString& defaultValue = QString());
QStringList entryNames(const QString& file, const QString& section);
QStringList sectionNames(const QString& file);
bool writeString(const QString& file, const QString& section, const std::optional<QString>& entry,
                 const std::optional<QString>& value);

QString readProfileString(const QString& section, const QString& entry,
                          const QString& defaultValue = QString());
bool writeProfileString(const QString& section, const std::optional<QString>& entry,
                        const std::optional<QString>& value);

} // namespace rt::profile
