// The framework's abstract classes, made by name as the program makes its classes: each is
// refused with a beep and the notice that names it, and a class derived from it is made.
#include "core/app/ccustom.h"
#include "core/data/ccursor.h"
#include "core/data/cdataenvironment.h"
#include "core/data/crelation.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"
#include "platform/ui/scriptedui.h"

#include <gtest/gtest.h>

namespace {

// What Init answers for an object made by name; the C++ abstract classes give no object at all.
bool initAnswers(QObject* object) {
    if (auto* cursor = qobject_cast<CCursor*>(object)) return cursor->Init(nullptr);
    if (auto* relation = qobject_cast<CRelation*>(object)) return relation->Init(nullptr);
    if (auto* env = qobject_cast<CDataEnvironment*>(object)) return env->Init();
    if (auto* custom = qobject_cast<ccustom*>(object)) return custom->Init();
    return true;
}

class AbstractClasses : public ::testing::Test {
protected:
    void SetUp() override {
        wasLoaded = libs().isLoaded("core");
        ASSERT_TRUE(libs().load("LIBS\\CORE.VCX"));
    }
    void TearDown() override {
        if (!wasLoaded) libs().release("core");
    }
    static rt::ModuleList& libs() { return rt::loadedModules(rt::ModuleKind::ClassLibrary); }

    rt::ui::ScriptedUi ui;
    bool wasLoaded = false;
};

TEST_F(AbstractClasses, AreRefusedWithABeepAndTheNoticeThatNamesThem) {
    const char* const abstract[] = {
        "CCollection",      "CSystemSetting", "CEnvironment",       "CApplication",
        "CDataEnvironment", "CCursor",        "CDynamicViewCursor", "CReportDynamicViewCursor",
        "CFreeTableCursor", "CRelation",
    };
    for (const char* cls : abstract) {
        SCOPED_TRACE(cls);
        ui.beeper.forget();
        const int notices = ui.waitWindow.shown().size();
        std::unique_ptr<QObject> object = rt::ClassRegistry::instance().create(cls);
        EXPECT_TRUE(!object || !initAnswers(object.get())); // no object, or one whose Init refuses
        EXPECT_EQ(ui.beeper.beeps(), 1);
        ASSERT_EQ(ui.waitWindow.shown().size(), notices + 1);
        EXPECT_EQ(ui.waitWindow.shown().last().text,
                  QStringLiteral("Cannot instantiate class '%1' directly!").arg(cls));
        EXPECT_EQ(ui.waitWindow.shown().last().options.timeoutSeconds, 2);
    }
}

TEST_F(AbstractClasses, TheirSubclassesAreMadeWithoutANotice) {
    for (const char* cls :
         {"cchildcollection", "CReferenceCollection", "CINIFile", "CTableCursor"}) {
        SCOPED_TRACE(cls);
        std::unique_ptr<QObject> object = rt::ClassRegistry::instance().create(cls);
        ASSERT_TRUE(object);
        if (auto* table = qobject_cast<CCursor*>(object.get()))
            table->Init(nullptr); // refused only for want of a database, silently
        else
            EXPECT_TRUE(initAnswers(object.get()));
    }
    EXPECT_EQ(ui.beeper.beeps(), 0);
    EXPECT_TRUE(ui.waitWindow.shown().isEmpty());
}

} // namespace
