/*
 * Answers the data environment's questions from public fields and records its calls in others: a
 * test fills settings and flags, runs the code under test, then reads errors, logged and the
 * flags.
 */
#pragma once
// The application's side of the data environments, as the tests set it and read it back.
#include "core/data/dataenvhost.h"

#include <QMap>
#include <QStringList>

class TestHost : public DataEnvHost {
public:
    QString getsetting(const QString& section, const QString& entry, const QString& def) override {
        // Keys are lower case, as in "data settings/use local data"; a key inserted with capitals
        // is never found and the default comes back.
        return settings.value(section.toLower() + "/" + entry.toLower(), def);
    }
    QString getString(const QString& key) override { return "<" + key + ">"; }
    QString getAppString(const QString& key) override {
        if (key == "APPNAME_LOC") return "QV";
        return key == "DBCLOCATION_LOCALKEY" ? "Local Databases" : "Remote Databases";
    }
    void errorMsg(const QString& text) override { errors << text; }
    void setDatabaseNotFound(bool notFound) override { notFoundFlag = notFound; }
    bool databaseNotFound() override { return notFoundFlag; }
    bool keepLogTrack() override { return logTrack; }
    void logError(int number, const QString& message, const QString& program) override {
        // Passing both texts to one arg call keeps a %3 inside the message from being replaced.
        logged << QStringLiteral("%1|%2|%3").arg(number).arg(message, program);
    }
    void setPromptOnExit(bool prompt) override { promptOnExit = prompt; }
    void cancelProgram() override { cancelled = true; }

    QMap<QString, QString> settings;
    QStringList errors;
    QStringList logged;
    bool notFoundFlag = false;
    bool logTrack = false;
    bool promptOnExit = true;
    bool cancelled = false;
};
