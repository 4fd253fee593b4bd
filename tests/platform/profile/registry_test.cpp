/*
 * Runs Registry against a JSON file in a temporary directory that each test gets anew, so no state
 * passes between tests. The tests go through the handles that createKey and openKey return, and
 * look at the file itself where its exact content matters. A refusal is expected as an empty
 * optional or false, not as an exception. A second Registry on the same path stands for another
 * program sharing the file.
 */
#include "platform/profile/registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using rt::profile::HKEY_CURRENT_USER;
using rt::profile::HKEY_LOCAL_MACHINE;
using rt::profile::Registry;

namespace {

class RegistryFile : public ::testing::Test {
protected:
    QString path() const { return dir.filePath("registry.json"); }
    // Opens the file afresh on each call, so a test sees what is on disk at that moment. A file
    // that cannot be opened gives the same empty array as an empty one.
    QByteArray bytes() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Must stand before registry: members are initialized in order of declaration, and registry's
    // initializer calls path(), which reads dir.
    QTemporaryDir dir;
    Registry registry{path()};
};

TEST_F(RegistryFile, AMissingKeyDoesNotOpenAndCreatingMakesEveryKeyOfThePath) {
    EXPECT_FALSE(registry.openKey(HKEY_LOCAL_MACHINE, "Software\\Acme\\QV"));
    auto created = registry.createKey(HKEY_LOCAL_MACHINE, "Software\\Acme\\QV\\2.32");
    ASSERT_TRUE(created);
    EXPECT_TRUE(registry.closeKey(*created));
    const char* opens[] = {"Software", "software\\ACME", "\\Software\\\\Acme\\QV\\",
                           "SOFTWARE\\acme\\qv\\2.32", ""};
    for (const char* subKey : opens) {
        auto key = registry.openKey(HKEY_LOCAL_MACHINE, subKey);
        EXPECT_TRUE(key) << subKey;
        // A failed open is only an EXPECT above, so the loop goes on and must not dereference an
        // empty optional.
        if (key) registry.closeKey(*key);
    }
    EXPECT_FALSE(registry.openKey(HKEY_CURRENT_USER, "Software\\Acme")) << "main keys are apart";
    EXPECT_FALSE(registry.openKey(HKEY_LOCAL_MACHINE, "Software\\Acme\\QV\\2.33"));
}

TEST_F(RegistryFile, ValuesAreNamedTextsMatchedInAnyCase) {
    auto key = registry.createKey(HKEY_CURRENT_USER, "Software\\Acme\\QV");
    ASSERT_TRUE(key);
    EXPECT_EQ(registry.queryValue(*key, "Use Local Data"), std::nullopt);
    ASSERT_TRUE(registry.setValue(*key, "Use Local Data", "YES"));
    ASSERT_TRUE(registry.setValue(*key, "Path", "  C:\\Q V  "));
    // Differs from the first name only in case, so it replaces "YES" instead of adding a second
    // value beside it.
    ASSERT_TRUE(registry.setValue(*key, "use local data", "NO"));
    EXPECT_EQ(registry.queryValue(*key, "USE LOCAL DATA"), "NO");
    EXPECT_EQ(registry.queryValue(*key, "Path"), "  C:\\Q V  ") << "texts are kept exactly";
    EXPECT_TRUE(bytes().contains("\"Use Local Data\"")) << "the first spelling is kept";
    // The main key constants serve as handles directly, without an open before.
    EXPECT_TRUE(registry.setValue(HKEY_CURRENT_USER, "Top", "on the main key"));
    EXPECT_EQ(registry.queryValue(HKEY_CURRENT_USER, "top"), "on the main key");
}

TEST_F(RegistryFile, KeysOpenBelowOpenKeysAndClosedHandlesAreGone) {
    auto software = registry.createKey(HKEY_CURRENT_USER, "Software");
    ASSERT_TRUE(software);
    // The path is relative to the handle given, so this makes Software\Acme\QV, which the open
    // from the main key then finds.
    auto app = registry.createKey(*software, "Acme\\QV");
    ASSERT_TRUE(app);
    ASSERT_TRUE(registry.setValue(*app, "Version", "2.32"));
    auto again = registry.openKey(HKEY_CURRENT_USER, "software\\acme\\qv");
    ASSERT_TRUE(again);
    EXPECT_EQ(registry.queryValue(*again, "Version"), "2.32");

    EXPECT_TRUE(registry.closeKey(*app));
    // The number of a closed handle stays unusable: a second close, a query, a write and an open
    // below it must each report failure.
    EXPECT_FALSE(registry.closeKey(*app));
    EXPECT_EQ(registry.queryValue(*app, "Version"), std::nullopt);
    EXPECT_FALSE(registry.setValue(*app, "Version", "3"));
    EXPECT_FALSE(registry.openKey(*app, "Below"));
    EXPECT_FALSE(registry.closeKey(HKEY_CURRENT_USER)) << "main keys stay open";
    EXPECT_FALSE(registry.openKey(12345, "Software")) << "no such handle";
    EXPECT_FALSE(registry.createKey(-5, "Software")) << "no such main key";
}

TEST_F(RegistryFile, ValuesLiveInTheFileAndAreSeenByOtherRegistries) {
    auto key = registry.createKey(HKEY_LOCAL_MACHINE, "Software\\Acme");
    ASSERT_TRUE(key);
    Registry other(path());
    auto seen = other.openKey(HKEY_LOCAL_MACHINE, "Software\\Acme");
    ASSERT_TRUE(seen);
    // Written after the other registry opened its key, so that registry can answer "first" only by
    // taking in the changed file, not from a copy made at the start.
    ASSERT_TRUE(registry.setValue(*key, "Name", "first"));
    EXPECT_EQ(other.queryValue(*seen, "Name"), "first");
    ASSERT_TRUE(other.setValue(*seen, "Other", "second"));
    // The other registry's write must add to the file and keep what was there; writing back an old
    // picture of it would lose "Name".
    EXPECT_EQ(registry.queryValue(*key, "Name"), "first");
    EXPECT_EQ(registry.queryValue(*key, "Other"), "second");
}

TEST_F(RegistryFile, AFileThatIsNoRegistryIsNeverOverwritten) {
    // The first content is no JSON at all, the second is valid JSON with an array at the top. Both
    // must be refused.
    const QByteArray foreign[] = {"not json at all", "[1, 2]"};
    for (const QByteArray& content : foreign) {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        // Closing flushes the content, so the registry and bytes() find it on disk.
        file.close();
        EXPECT_FALSE(registry.createKey(HKEY_CURRENT_USER, "Software")) << content.constData();
        EXPECT_FALSE(registry.setValue(HKEY_CURRENT_USER, "Name", "x")) << content.constData();
        EXPECT_EQ(registry.queryValue(HKEY_CURRENT_USER, "Name"), std::nullopt);
        EXPECT_EQ(bytes(), content);
    }
}

} // namespace
