/*
 * Checks CRegistry, a store that addresses a value by key path, name and main key and keeps it in
 * registry.json in the config folder. The fixture redirects that folder before Init, because Init
 * binds the object to its file. The first tests drive the current key by hand through openkey,
 * createkey, closekey and Destroy, while the later ones use get and set, which open and close a
 * key themselves.
 */
#include "core/settings/cregistry.h"

#include "platform/profile/profile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using rt::profile::HKEY_CURRENT_USER;
using rt::profile::HKEY_LOCAL_MACHINE;

// Several levels deep and absent when a test starts, so createkey and set have to create the whole
// path.
constexpr const char* appKey = "Software\\Acme\\QV\\2.32\\Data Settings";

class CRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::profile::setConfigFolder(dir.path());
        ASSERT_TRUE(registry.Init());
    }
    void TearDown() override { rt::profile::setConfigFolder(QString()); }
    QTemporaryDir dir;
    CRegistry registry;
};

TEST_F(CRegistryTest, OpenkeyOpensOnlyExistingKeysUnlessAskedToCreate) {
    // A failed open leaves both the handle and the main key at 0.
    EXPECT_FALSE(registry.openkey("Software\\Acme", false, HKEY_LOCAL_MACHINE));
    EXPECT_EQ(registry.ncurrentkeyhandle, 0);
    EXPECT_EQ(registry.nmainkey, 0);

    ASSERT_TRUE(registry.openkey("Software\\Acme", true, HKEY_LOCAL_MACHINE));
    EXPECT_NE(registry.ncurrentkeyhandle, 0);
    EXPECT_EQ(registry.property("nmainkey").toLongLong(), HKEY_LOCAL_MACHINE);
    registry.closekey();
    EXPECT_EQ(registry.ncurrentkeyhandle, 0);

    // -2147483646 is 0x80000002, the Windows handle of HKEY_LOCAL_MACHINE, read as a signed 32-bit
    // number. Key names match in any case.
    ASSERT_TRUE(registry.openkey("software\\acme", false, -2147483646));
    EXPECT_FALSE(registry.openkey("Software\\Nobody", false, HKEY_LOCAL_MACHINE))
        << "the open key is closed first";
    EXPECT_EQ(registry.ncurrentkeyhandle, 0);
    // The key was created under the other main key only, and the two trees are separate.
    EXPECT_FALSE(registry.openkey("Software\\Acme", false, HKEY_CURRENT_USER));
}

TEST_F(CRegistryTest, CreatekeyCreatesAndOpens) {
    ASSERT_TRUE(registry.createkey(appKey, HKEY_CURRENT_USER));
    const qint64 first = registry.ncurrentkeyhandle;
    EXPECT_NE(first, 0);
    ASSERT_TRUE(registry.createkey(appKey, HKEY_CURRENT_USER)) << "an existing key opens";
    EXPECT_NE(registry.ncurrentkeyhandle, 0);
    registry.Destroy();
    EXPECT_EQ(registry.ncurrentkeyhandle, 0);
    // The parent key opens without the create flag because createkey made it on the way to appKey.
    EXPECT_TRUE(registry.openkey("Software\\Acme\\QV", false, HKEY_CURRENT_USER));
    EXPECT_FALSE(registry.createkey("Software", 99)) << "no such main key";
}

TEST_F(CRegistryTest, SetAndGetAddressValuesByKeyPathNameAndMainKey) {
    EXPECT_EQ(registry.get(appKey, "Use Local Data", "YES", HKEY_LOCAL_MACHINE), "YES");
    ASSERT_TRUE(registry.set(appKey, "Use Local Data", "NO", HKEY_LOCAL_MACHINE));
    EXPECT_EQ(registry.get(appKey, "use local data", "YES", HKEY_LOCAL_MACHINE), "NO");
    EXPECT_EQ(registry.ncurrentkeyhandle, 0) << "get and set close their key";

    // Without a main key (the application object passes false) the values are the user's.
    EXPECT_EQ(registry.get(appKey, "Use Local Data", "YES", rt::Value(false)), "YES");
    ASSERT_TRUE(registry.set(appKey, "Use Local Data", "Y", rt::Value(false)));
    EXPECT_EQ(registry.get(appKey, "Use Local Data", "", HKEY_CURRENT_USER), "Y");
    EXPECT_EQ(registry.get(appKey, "Use Local Data"), "Y");
    EXPECT_EQ(registry.get(appKey, "Use Local Data", "", HKEY_LOCAL_MACHINE), "NO");
}

TEST_F(CRegistryTest, ValuesAreStoredAsTheSettingsFileStoresThem) {
    ASSERT_TRUE(registry.set(appKey, "gnCenturnRollOver", 120));
    // Unlike CINIFile, get keeps the padding here, so a caller that compares text has to trim it.
    EXPECT_EQ(registry.get(appKey, "gnCenturnRollOver"), "       120");
    ASSERT_TRUE(registry.set(appKey, "gnCenturnRollOver", rt::Value(2.5, 1)));
    EXPECT_EQ(registry.get(appKey, "gnCenturnRollOver"), "         3");
    // Storing empty text succeeds, but get treats the empty value as absent and returns the
    // default.
    ASSERT_TRUE(registry.set(appKey, "Empty", ""));
    EXPECT_EQ(registry.get(appKey, "Empty", "default"), "default");
    EXPECT_FALSE(registry.set(appKey, "glNewOnSave")) << "fewer than three arguments";
    EXPECT_FALSE(registry.set(appKey, "glNewOnSave", rt::Value(true)));
    EXPECT_EQ(registry.get(appKey, "glNewOnSave", "none"), "none");
}

TEST_F(CRegistryTest, TheRegistryFileIsSharedAndBoundAtInit) {
    ASSERT_TRUE(registry.set(appKey, "Name", "first"));
    CRegistry other;
    ASSERT_TRUE(other.Init());
    EXPECT_EQ(other.get(appKey, "Name"), "first");
    EXPECT_TRUE(QFile::exists(dir.filePath("registry.json")));

    QTemporaryDir elsewhere;
    rt::profile::setConfigFolder(elsewhere.path());
    EXPECT_EQ(other.get(appKey, "Name"), "first") << "until Init, the old file";
    ASSERT_TRUE(other.Init());
    EXPECT_EQ(other.get(appKey, "Name", "none"), "none");
    ASSERT_TRUE(other.set(appKey, "Name", "second"));
    EXPECT_TRUE(QFile::exists(elsewhere.filePath("registry.json")));
    // This object never ran Init again, so it still reads the first file while other has moved to
    // the second.
    EXPECT_EQ(registry.get(appKey, "Name"), "first");
}

} // namespace
