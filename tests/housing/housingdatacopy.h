#pragma once
// HousingDataCopy: the base of the housing tests that open data environments over a copy of the
// run tree's housing database (DATA/TARVO.DBC) in a temporary folder of their own, where the
// settings of the test's data-environment host point. The class libraries the test names and the
// housing procedures are loaded for the test and put back after it.
//
//   class Letters : public HousingDataCopy {
//       void SetUp() override { useHousingData({"LIBS\\CORE.VCX"}); }
//   };
#include "core/testdataenvhost.h"
#include "platform/object/modulelist.h"
#include "support/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <initializer_list>

class HousingDataCopy : public ::testing::Test {
protected:
    void useHousingData(std::initializer_list<const char*> classLibraries) {
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath("TARVO.DBC");
        ASSERT_TRUE(QFile::copy(QDir(testpaths::runDir()).filePath("DATA/TARVO.DBC"), file));
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        host.settings["local databases/tarvo"] = dir.path() + "\\";
        DataEnvHost::install(&host);
        savedLibraries = libraries().text();
        savedProcedures = procedures().text();
        for (const char* library : classLibraries) ASSERT_TRUE(libraries().load(QString::fromLatin1(library)));
        ASSERT_TRUE(procedures().load("PROGS\\HINCPROG.PRG"));
    }
    void TearDown() override {
        libraries().assign(savedLibraries);
        procedures().assign(savedProcedures);
        DataEnvHost::install(nullptr);
    }
    static rt::ModuleList& libraries() { return rt::loadedModules(rt::ModuleKind::ClassLibrary); }
    static rt::ModuleList& procedures() { return rt::loadedModules(rt::ModuleKind::ProcedureFile); }

    QTemporaryDir dir;
    TestHost host;

private:
    QString savedLibraries, savedProcedures;
};
