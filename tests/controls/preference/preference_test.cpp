// The preference controls over a real settings file: what they show for the stored entry, what
// a click or a choice makes of the value, what they write and which setting they apply.
#include "controls/clistpreference.h"
#include "controls/conoff.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ccombobox.h"
#include "forms/formsapp.h"
#include "platform/env/setcommand.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Runs the on/off box and the list against a settings file in a temporary folder. Init fills a
// control from the stored entry, or from the form's value when there is none, and the user's
// action changes cpreferencevalue in memory. From there writepreferencevalue() saves it to the
// file, while setpreferencevalue() applies it to the runtime setting named in csetcommand. The two
// steps are independent, and tests check each by reading the file or the setting. BELL is shared
// by the whole process, so the fixture saves and restores it.
struct Preference : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<FormsApp> env;
    QWidget form;
    // Read while the fixture is constructed, before a test can change the setting.
    QString bell = rt::env::get("BELL");

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        env = std::make_unique<FormsApp>(dir.filePath("QV.ini"));
        new QVBoxLayout(&form);
    }
    // An empty saved value is not a state to go back to, so ON is set instead.
    void TearDown() override { rt::env::set("BELL", bell.isEmpty() ? QStringLiteral("ON") : bell); }

    void store(const QString& entry, const QString& value) {
        goApp->setsetting("Default Setup", entry, rt::Value(value));
    }
    QString stored(const QString& entry) { return goApp->getsetting("Default Setup", entry, "<missing>"); }

    // Init is left to the test, since a list has to get its rows first. The form owns the control.
    template <class Control>
    Control* make(const QString& entry, const QString& initial, const QString& setcommand = {}) {
        auto* control = new Control(&form);
        form.layout()->addWidget(control);
        control->cpreferencesection = "Default Setup";
        control->cpreferencename = entry;
        control->cpreferencevalue = initial;
        control->csetcommand = setcommand;
        return control;
    }
    void showForm() {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
};

struct OnOffCase {
    const char* stored; // nullptr: no entry
    const char* initial;
    bool ticked;
    const char* afterClick;
};

TEST_F(Preference, OnOffTicksForOnOrYesAndAClickKeepsTheEntrysForm) {
    // A click answers in the word pair of the entry: "no" turns into "YES", "Off" into "ON".
    // "Noon" is in neither pair, so it shows unticked and becomes "ON". Without an entry the
    // form's value decides in the same way: "YES" is ticked and becomes "NO".
    const OnOffCase cases[] = {
        {"no", "", false, "YES"},   {"Off", "", false, "ON"},  {"yes", "", true, "NO"},
        {"on", "", true, "OFF"},    {"Noon", "", false, "ON"}, {nullptr, "", false, "ON"},
        {nullptr, "YES", true, "NO"}, {nullptr, "OFF", false, "ON"}, {nullptr, "no", false, "YES"},
    };
    int n = 0;
    for (const OnOffCase& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "(none)") + " / " + c.initial);
        // Each case has its own entry, glTest1, glTest2 and so on, because stored entries stay in
        // the file and the cases with nullptr need one that is absent.
        const QString entry = QStringLiteral("glTest%1").arg(++n);
        if (c.stored) store(entry, c.stored);
        conoff box;
        box.cpreferencesection = "Default Setup";
        box.cpreferencename = entry;
        box.cpreferencevalue = c.initial;
        ASSERT_TRUE(box.Init());
        EXPECT_EQ(box.lchkpreference, c.ticked);
        EXPECT_EQ(box.chkOnOff->isChecked(), c.ticked);
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        // A check box reacts on its mark and label, not over its full width, so the click goes
        // near the left edge instead of the default centre.
        QTest::mouseClick(box.chkOnOff, Qt::LeftButton, {}, QPoint(6, box.chkOnOff->height() / 2));
        EXPECT_EQ(box.chkOnOff->isChecked(), !c.ticked);
        EXPECT_EQ(box.cpreferencevalue, c.afterClick);
    }
}

TEST_F(Preference, NothingIsStoredUntilWriteAndAnUntouchedEntryIsWrittenAsItWas) {
    store("glBeepOnSave", "yes");
    // The form's value differs from the entry, so writing "yes" back shows that the entry won and
    // that its lower case was kept.
    auto* untouched = make<conoff>("glBeepOnSave", "NO");
    auto* clicked = make<conoff>("glMsgOnSave", "YES");
    ASSERT_TRUE(untouched->Init());
    ASSERT_TRUE(clicked->Init());
    showForm();
    QTest::mouseClick(clicked->chkOnOff, Qt::LeftButton, {}, QPoint(6, clicked->chkOnOff->height() / 2));
    EXPECT_EQ(stored("glMsgOnSave"), "<missing>");
    untouched->writepreferencevalue();
    clicked->writepreferencevalue();
    EXPECT_EQ(stored("glBeepOnSave"), "yes");
    EXPECT_EQ(stored("glMsgOnSave"), "NO");
}

TEST_F(Preference, SetPreferenceValueAppliesOnlyTheNamedSettingAndIgnoresARefusedValue) {
    // Starting from ON makes the OFF below the work of setpreferencevalue().
    rt::env::set("BELL", "ON");
    auto* beep = make<conoff>("glSetBeep", "OFF", "BELL");
    ASSERT_TRUE(beep->Init());
    beep->setpreferencevalue();
    EXPECT_FALSE(rt::env::bellOn());
    EXPECT_EQ(rt::env::get("BELL"), "OFF");

    // No setting is named here, so the value "ON" is applied to nothing and BELL stays OFF.
    auto* none = make<conoff>("glNewOnSave", "ON");
    ASSERT_TRUE(none->Init());
    none->setpreferencevalue();
    EXPECT_EQ(rt::env::get("BELL"), "OFF");

    const QString date = rt::env::get("DATE");
    auto* list = make<clistpreference>("gcSetDate", "NOSUCH", "DATE");
    ASSERT_TRUE(list->Init());
    // "NOSUCH" is no valid DATE setting: the refusal must not escape as an exception, and the old
    // setting stays.
    EXPECT_NO_THROW(list->setpreferencevalue());
    EXPECT_EQ(rt::env::get("DATE"), date);
}

TEST_F(Preference, TheListShowsTheStoredValueAndTakesTheChoiceWhenLeft) {
    store("gcSetDate", "BRITISH");
    auto* list = make<clistpreference>("gcSetDate", "GERMAN");
    for (const char* name : {"AMERICAN", "BRITISH", "GERMAN"}) list->cboList->addRow({name, "x"});
    // This list has no entry stored under its name, so it falls back to the form's value,
    // "GERMAN".
    auto* missing = make<clistpreference>("gcOther", "GERMAN");
    for (const char* name : {"AMERICAN", "GERMAN"}) missing->cboList->addRow({name, "x"});
    auto* other = new QLineEdit(&form);
    form.layout()->addWidget(other);
    ASSERT_TRUE(list->Init());
    ASSERT_TRUE(missing->Init());
    EXPECT_EQ(list->cboList->value().toString(), "BRITISH");
    EXPECT_EQ(missing->cboList->value().toString(), "GERMAN");
    showForm();
    // The list takes over its choice when it loses the focus, so it must have the focus first.
    // Until then the value is still "BRITISH", although row 0, "AMERICAN", is already current.
    list->cboList->setFocus();
    list->cboList->setCurrentIndex(0);
    EXPECT_EQ(list->cpreferencevalue, "BRITISH");
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(list->cpreferencevalue, "AMERICAN");
    list->writepreferencevalue();
    EXPECT_EQ(stored("gcSetDate"), "AMERICAN");
}

TEST_F(Preference, AChangeMarksTheFormsDataModifiedWhenItKeepsTheFlag) {
    // This fixture's form has no such property by itself; the test adds it so that there is a flag
    // to mark.
    form.setProperty("ldatamodified", false);
    auto* box = make<conoff>("glTest", "NO");
    ASSERT_TRUE(box->Init());
    showForm();
    // Init and showing the form are not changes and leave the flag alone.
    EXPECT_FALSE(form.property("ldatamodified").toBool());
    QTest::mouseClick(box->chkOnOff, Qt::LeftButton, {}, QPoint(6, box->chkOnOff->height() / 2));
    EXPECT_TRUE(form.property("ldatamodified").toBool());
}

} // namespace
