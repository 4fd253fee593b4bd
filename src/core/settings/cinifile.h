#pragma once
// CINIFile: the settings store on an INI file, through the profile functions (rt::profile).
//
// cinifile is the file used when a call names none: the file given to Init, else "WIN.INI". A
// file name whose upper case begins with "WIN.INI" means the Windows main settings file (its
// stand-in in the configuration folder); any other name is a file path.
//
//   CINIFile ini;
//   ini.Init("/opt/qv/QV.ini");
//   ini.set("Default Setup", "gnCenturnRollOver", 25);        // stored as "        25"
//   ini.get("Default Setup", "gnCenturnRollOver", "5") == "25"; // blanks are dropped on reading
//   ini.get("Default Setup", "gcSetDate") == "";             // missing, no default given
//   ini.get("Data Settings", "Use Local Data", "YES", "/tmp/other.ini"); // another file
//
// get returns the default both for a missing entry and for an entry with an empty value, and
// gives at most the first 255 characters of a longer value.
#include "core/settings/csystemsetting.h"

#include <QString>

class CINIFile : public CSystemSetting {
    Q_OBJECT
    Q_PROPERTY(QString cinifile MEMBER cinifile)
public:
    explicit CINIFile(QObject* parent = nullptr) : CSystemSetting(parent) {}

    // The file that get and set use when the caller names none.
    QString cinifile;

    // cinifile := "WIN.INI", or the file given.
    bool Init() override;
    bool Init(const QString& tcINIFile);

    // tcINIFile: the file when it is text; otherwise cinifile.
    bool set(const QString& tcSection, const QString& tcEntryName,
             const rt::Value& tuValue = rt::Value(),
             const rt::Value& tcINIFile = rt::Value()) override;
    QString get(const QString& tcSection, const QString& tcEntryName,
                const QString& tuDefault = QString(),
                const rt::Value& tcINIFile = rt::Value()) override;

private:
    QString fileOf(const rt::Value& tcINIFile) const;
};
