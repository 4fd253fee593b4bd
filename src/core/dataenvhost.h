#pragma once
// DataEnvHost: what the data environments read from the application object while there is one:
// its settings, its string tables and its error message, and where they report a missing
// database (goApp.getsetting, GetString, ErrorMsg, goApp.ldatabasenotfound). The application
// installs itself as the host when it starts and takes itself away when it ends; while no host
// is installed, the environments behave as they do without an application object.
//
//   class qvHost : public DataEnvHost { ... };   // the application object's side
//   DataEnvHost::install(&host);
//   DataEnvHost::application()->getsetting("Data Settings", "Use Local Data", "YES")
#include <QString>

class DataEnvHost {
public:
    virtual ~DataEnvHost() = default;

    virtual QString getsetting(const QString& section, const QString& entry,
                               const QString& defaultValue) = 0;
    // The text of a key of the strings table, or of the application constants (appincl).
    virtual QString getString(const QString& key) = 0;
    virtual QString getAppString(const QString& key) = 0;
    virtual void errorMsg(const QString& text) = 0;
    virtual void setDatabaseNotFound(bool notFound) = 0;

    // The installed host; nullptr while there is no application object.
    static DataEnvHost* application();
    static void install(DataEnvHost* host);
};
