/*
 * Runs one Python process over all the given tables and parses its standard output as a JSON
 * object, empty when the output is not one.
 */
#include "dbfreadrunner.h"

#include "support/paths.h"

#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

QJsonObject readWithDbfread(const QStringList& tables) {
    QProcess p;
    p.start("/usr/bin/python3",
            QStringList{testpaths::sourceDir() + "/tests/platform/table/xbase_compat.py", "read-many"} + tables);
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}
