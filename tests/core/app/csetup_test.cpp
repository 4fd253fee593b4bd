// The user set-up object reads "Default Setup" of the program's settings file.
#include "core/settings/csetup.h"
#include "support/appfixture.h"
#include "support/qt_print.h"

namespace {

struct CSetupTest : AppFixture {
    // Writes the entry but does not touch goSetup: its members change at the next
    // refreshsetupvalue, which each test must call itself.
    void store(const char* entry, const char* text) {
        ASSERT_TRUE(goApp->setsetting("Default Setup", entry, rt::Value(text)));
    }
};

TEST_F(CSetupTest, WithoutTheSectionEveryMemberHasItsDefault) {
    ASSERT_NE(goSetup, nullptr);
    for (bool flag : {goSetup->lAllowForceUpdates, goSetup->lNewOnSave, goSetup->lNewOnEntry,
                      goSetup->lBeepOnSave, goSetup->lMsgOnSave, goSetup->lMsgOnDelete,
                      goSetup->lBeepOnDelete, goSetup->lExitOnSave, goSetup->lPromptOnExit,
                      goSetup->lListForm, goSetup->lLargeButton})
        EXPECT_FALSE(flag);
    // These members have defaults other than false or empty, so they are checked one by one and
    // not in the loop.
    EXPECT_TRUE(goSetup->lcentury);
    EXPECT_EQ(goSetup->csetdate, "AMERICAN");
    EXPECT_EQ(goSetup->cformposition, "");
    EXPECT_EQ(goSetup->ncenturyto, 19);
    EXPECT_EQ(goSetup->ncenturyrollover, 5);
}

TEST_F(CSetupTest, LogicalEntriesAreTrueForYesOrOnInAnyCase) {
    // Blanks around the word are ignored, but the whole word must match: neither Y nor YESTERDAY
    // counts as yes, and an empty entry is false.
    const struct {
        const char* text;
        bool value;
    } cases[] = {{"YES", true},  {"ON", true},  {"yes", true},  {"on", true},       {" Yes ", true},
                 {"NO", false},  {"OFF", false}, {"Y", false},  {"YESTERDAY", false}, {"", false}};
    for (const auto& c : cases) {
        store("glMsgOnSave", c.text);
        store("glLargeButton", c.text);
        goSetup->refreshsetupvalue();
        EXPECT_EQ(goSetup->lMsgOnSave, c.value) << c.text;
        EXPECT_EQ(goSetup->lLargeButton, c.value) << c.text;
    }
}

// Leading blanks are skipped and reading stops at the first character that is no digit, so 30years
// gives 30. Text without a number gives 0, while an empty entry gives the default 5.
TEST_F(CSetupTest, RolloverIsTheNumberTheTextBeginsWith) {
    const struct {
        const char* text;
        int rollover;
    } cases[] = {{"25", 25}, {"  25 ", 25}, {"", 5}, {"30years", 30}, {"abc", 0}};
    for (const auto& c : cases) {
        store("gnCenturnRollOver", c.text);
        goSetup->refreshsetupvalue();
        EXPECT_EQ(goSetup->ncenturyrollover, c.rollover) << c.text;
    }
}

TEST_F(CSetupTest, TextEntriesAndTheCenturyThatIsNeverRead) {
    store("glCentury", "OFF");
    store("gcSetDate", "BRITISH");
    store("gcFormPosition", "3");
    goSetup->refreshsetupvalue();
    // The stored OFF has no effect, while the two text entries stored with it do arrive, so the
    // refresh itself did run.
    EXPECT_TRUE(goSetup->lcentury);
    EXPECT_EQ(goSetup->csetdate, "BRITISH");
    EXPECT_EQ(goSetup->cformposition, "3");
}

TEST_F(CSetupTest, ARefreshPutsThePromptBackToTheStoredPreference) {
    goSetup->lPromptOnExit = true;
    // No entry is stored for the prompt, so the refresh falls back to false and a value set in
    // memory is lost.
    goSetup->refreshsetupvalue();
    EXPECT_FALSE(goSetup->lPromptOnExit);
}

} // namespace
