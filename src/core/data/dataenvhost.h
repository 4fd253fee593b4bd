#pragma once
// DataEnvHost: what the data environments and their loader need from the application object
// while there is one: its settings, its string tables and its error message, the missing-database
// flag (goApp.getsetting, GetString, ErrorMsg, goApp.ldatabasenotfound), whether the change log
// is kept (goApp.lkeeplogtrack), and the end of the program after a fatal error (the error log
// row, no exit question, the program cancelled, as the global error handler does). The application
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
    virtual bool databaseNotFound() = 0;
    virtual bool keepLogTrack() = 0;
    // Appends the error to Errors.dbf when that table can be found.
    virtual void logError(int number, const QString& message, const QString& program) = 0;
    virtual void setPromptOnExit(bool prompt) = 0;
    // Ends the program at once.
    virtual void cancelProgram() = 0;

    // The installed host; nullptr while there is no application object.
    static DataEnvHost* application();
    static void install(DataEnvHost* host);
};
