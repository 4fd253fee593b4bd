#include "core/settings/cinifile.h"

#include "support/paths.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The settings file of a fresh installation, as the build puts it into the run tree.
TEST(ShippedSettingsFile, SelectsTheLocalDatabasesInTheDataFolder) {
    const QString file = QDir(testpaths::runDir()).filePath("QV.ini");
    ASSERT_TRUE(QFile::exists(file));
    CINIFile ini;
    ASSERT_TRUE(ini.Init(file));
    EXPECT_EQ(ini.get("Data Settings", "Use Local Data", "").toUpper(), "YES")
        << "read with an empty default too, so it must be there";
    EXPECT_EQ(ini.get("DBC Locations - Local", "BELTDAT"), "DATA\\");
    EXPECT_EQ(ini.get("DBC Locations - Local", "TARVO"), "DATA\\");
}

} // namespace
