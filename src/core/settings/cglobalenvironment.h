#pragma once
// CGlobalEnvironment: the application-wide SET settings (beep, clock, help, libraries, the status
// bar and the plain ones such as hours, seconds, first day of the week), plus the folder, the
// search path, the class libraries and the procedure files that the start-up program found before
// it changed them. Its member oSessionEnvironment covers the default data session.
//
// Only the application object makes one, as its child oEnvironment, during start-up: the values
// to put back come from the start-up's gcOld... variables. When the object goes it restores its
// own settings first (the folder before the search path, the search path before the procedure
// files; a class-library list longer than 200 characters is not restored but releases every
// class library), then its member restores the session's.
//
// Debug mode (a DEBUG.TXT in the current folder or on the search path) switches DEBUG,
// DEVELOPMENT, ESCAPE and LOGERRORS on; without it they are off. With the application object as
// parent, the beep and the clock come from its settings ("On Off Settings": "SET BELL" default
// "ON", "SET CLOCK" default "STATUS", where "ON" means "STATUS").
#include "core/settings/cenvironment.h"

#include <optional>

class CSessionEnvironment;

// Settings the start-up program found before it changed anything (command echo, folder, search
// path, class libraries, procedure files); the environment takes them over while the application
// object is being created, and the start-up releases them as soon as that object exists.
extern std::optional<QString> gcOldTalk, gcOldDir, gcOldPath, gcOldClassLib, gcOldProcedure;

class CGlobalEnvironment : public CEnvironment {
    Q_OBJECT
public:
    explicit CGlobalEnvironment(QObject* parent = nullptr);
    ~CGlobalEnvironment() override;

    bool Init() override;
    void saveoldsettings() override;
    void set() override;
    void reset() override;

    CSessionEnvironment* oSessionEnvironment = nullptr;

private:
    QString fromParent(const QString& entry, const QString& defaultValue) const;
    QList<Setting> m_settings;
    bool m_debug = false;
};
