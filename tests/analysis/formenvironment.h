#pragma once
// FormEnvironment: a data environment opened as a wizard form opens it: in a private data session
// of its own, through the form's loader (CDELoader), with the module ANALYSIS loaded and the run
// tree as the current folder. The application's side (RunTreeHost) answers from the run tree's
// settings file and the string tables' sources, so the environment finds its database the way
// the program does; a test can put a setting of its own in front of the file's.
//
//   FormEnvironment form("QVVelkarEnvironment");
//   ASSERT_TRUE(form.loaded);
//   velkarcalc calc(form.views());   // reads the views open in form.session
#include "analysis/environmentreferenceviews.h"
#include "core/data/cdeloader.h"
#include "core/data/dataenvhost.h"
#include "platform/data/datasession.h"

#include <QMap>
#include <QStringList>
#include <memory>

class RunTreeHost : public DataEnvHost {
public:
    QString getsetting(const QString& section, const QString& entry, const QString& def) override;
    QString getString(const QString& key) override;
    QString getAppString(const QString& key) override;
    void errorMsg(const QString& text) override { errors << text; }
    void setDatabaseNotFound(bool notFound) override { notFoundFlag = notFound; }
    bool databaseNotFound() override { return notFoundFlag; }
    bool keepLogTrack() override { return false; }
    void logError(int, const QString& message, const QString&) override { errors << message; }
    void setPromptOnExit(bool) override {}
    void cancelProgram() override { cancelled = true; }

    // "section/entry" -> value, read before the settings file.
    QMap<QString, QString> overrides;
    QStringList errors;
    bool notFoundFlag = false;
    bool cancelled = false;
};

class FormEnvironment {
public:
    // Opens the environment at once; `overrides` are settings read before the settings file.
    explicit FormEnvironment(const QString& environmentClass,
                             const QMap<QString, QString>& overrides = {});
    ~FormEnvironment();
    FormEnvironment(const FormEnvironment&) = delete;
    FormEnvironment& operator=(const FormEnvironment&) = delete;

    CDataEnvironment& env() const { return *loader.oDataEnvironment; }
    EnvironmentReferenceViews& views();

    RunTreeHost host;
    rt::DataSession session;
    CDELoader loader;
    bool loaded = false;

private:
    QString m_folder;
    QString m_modules;
    std::unique_ptr<EnvironmentReferenceViews> m_views;
};
