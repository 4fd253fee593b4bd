#pragma once
// CSystemSetting: the settings store behind goApp.getsetting and goApp.setsetting.
//
// Two stores derive from it: CINIFile (the settings file, which this program uses) and CRegistry
// (the registry). Both read and write text values by section and entry:
//
//   CSystemSetting* store = ...;                      // goApp.oSystemSetting
//   store->set("Default Setup", "glNewOnSave", "YES", file);
//   store->get("Default Setup", "glNewOnSave", "NO", file) == "YES";
//
// The fourth argument names where the value lives, each store in its own way: CINIFile takes a
// file name (any other value, or none, means its own file), CRegistry a main key number (any
// other value means HKEY_CURRENT_USER). That is how the application object calls either store
// the same way, passing false when it has no file. A missing value (rt::Value()) stands for an
// argument that was not given.
//
// A value to store is text, written as it is, or a number, written as a whole number (halves
// rounded away from zero) right-aligned in ten characters: 120 is stored as "       120". A
// number too wide for ten characters is written in full. Other values (logicals, dates, nulls,
// a missing value, not-a-number, infinities) are not stored: set returns false.
//
// The class itself cannot be created: created by name, "CSystemSetting" gives no object.
#include "core/app/ccustom.h"
#include "platform/value/value.h"

#include <QString>
#include <optional>

class CSystemSetting : public ccontainer {
    Q_OBJECT
public:
    using ccontainer::ccontainer;

    // Stores the value; false when it was not stored (no value given, a value of another type,
    // or the write failed).
    virtual bool set(const QString& tcSection, const QString& tcEntryName,
                     const rt::Value& tuValue = rt::Value(),
                     const rt::Value& tuWhere = rt::Value()) = 0;
    // The stored text, or tuDefault when there is none.
    virtual QString get(const QString& tcSection, const QString& tcEntryName,
                        const QString& tuDefault = QString(),
                        const rt::Value& tuWhere = rt::Value()) = 0;

protected:
    // The text under which a value is stored; nullopt for a value that is not stored.
    static std::optional<QString> storedText(const rt::Value& value);
};
