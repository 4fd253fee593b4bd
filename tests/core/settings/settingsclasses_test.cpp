/*
 * Checks that both settings stores can be created by class name once the core class library is
 * loaded, and that their abstract base cannot.
 */
#include "core/settings/cinifile.h"
#include "core/settings/cregistry.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"

#include <gtest/gtest.h>

namespace {

// The application object creates its store by the class name it has chosen.
TEST(SettingsStoreClasses, AreCreatedByNameAndTheAbstractOneIsRefused) {
    rt::ModuleList& libs = rt::loadedModules(rt::ModuleKind::ClassLibrary);
    const bool wasLoaded = libs.isLoaded("core");
    ASSERT_TRUE(libs.load("LIBS\\CORE.VCX"));
    const auto& classes = rt::ClassRegistry::instance();

    auto ini = classes.create("cinifile");
    ASSERT_TRUE(ini);
    EXPECT_NE(qobject_cast<CINIFile*>(ini.get()), nullptr);
    // Class names match in any case: the call above used lower case, this one mixed case.
    auto registry = classes.create("CRegistry");
    ASSERT_TRUE(registry);
    EXPECT_NE(qobject_cast<CRegistry*>(registry.get()), nullptr);
    EXPECT_FALSE(classes.create("CSystemSetting"));
    EXPECT_TRUE(classes.isA("CINIFile", "csystemsetting"));
    EXPECT_TRUE(classes.isA("CRegistry", "ccontainer"));

    // The module list is shared, so the library is released only if this test loaded it.
    if (!wasLoaded) libs.release("core");
}

} // namespace
