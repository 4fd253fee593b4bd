#pragma once
// AppDataEnvHost: the application object's side of DataEnvHost, through which the data
// environments and their loader reach goApp's settings, the string tables, the error message and
// log, and the end of the program. CApplication installs one while it lives.
#include "core/data/dataenvhost.h"

class CApplication;

class AppDataEnvHost : public DataEnvHost {
public:
    explicit AppDataEnvHost(CApplication& app) : m_app(app) {}

    QString getsetting(const QString& section, const QString& entry,
                       const QString& defaultValue) override;
    QString getString(const QString& key) override;
    QString getAppString(const QString& key) override;
    void errorMsg(const QString& text) override;
    void setDatabaseNotFound(bool notFound) override;
    bool databaseNotFound() override;
    bool keepLogTrack() override;
    void logError(int number, const QString& message, const QString& program) override;
    void setPromptOnExit(bool prompt) override;
    void cancelProgram() override;

private:
    CApplication& m_app;
};
