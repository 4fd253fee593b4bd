// The value of the check box, option group, command group, combo box and timer: what the user
// does is an interactive change, what code does a programmatic one, and bound values go back
// to their fields.
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/cspinner.h"
#include "core/basecontrols/ccombobox.h"
#include "core/basecontrols/ccommandgroup.h"
#include "core/basecontrols/coptiongroup.h"
#include "core/app/ctimer.h"
#include "platform/ui/controlsource.h"
#include "platform/ui/scriptedcontrolsources.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using rt::Value;

namespace {

// Works for each control that has these three events. They share one list, so a test can check
// their order as well as their number. The inherited constructors let a logged control take a
// parent as usual.
template <class Control>
struct Logged : Control {
    using Control::Control;
    void InteractiveChange() override { log.append("InteractiveChange"); }
    void ProgrammaticChange() override { log.append("ProgrammaticChange"); }
    void Click() override { log.append("Click"); }
    QStringList log;
};

struct Ticking : ctimer {
    void Timer() override { ++ticks; }
    int ticks = 0;
};

} // namespace

TEST(ValueControls, CheckBoxClickedIsInteractiveThenClickAndSetFromCodeIsProgrammatic) {
    rt::ui::ScriptedControlSources sources;
    sources.addField("v_user", "lsupaccess", {rt::Type::Logical, 1, 0}, Value(false));
    QWidget form;
    rt::ui::attachControlSources(&form, &sources);
    auto* box = new Logged<cCheckBox>(&form);
    box->ControlSource = "v_user.lsupaccess";
    // The source is set first because Init reads the field; the false checked below comes from
    // there.
    box->Init();
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(box->value(), Value(false));
    QTest::mouseClick(box, Qt::LeftButton);
    // The change is reported before the click, so a Click handler already sees the new value.
    EXPECT_EQ(box->log, QStringList({"InteractiveChange", "Click"}));
    EXPECT_EQ(box->value(), Value(true));
    // Writes the value back on request, so the test needs no second control to move the focus to.
    box->storeValue();
    EXPECT_EQ(sources.read("v_user.lsupaccess"), Value(true));
    box->log.clear();
    box->setValue(Value(0));
    EXPECT_EQ(box->log, QStringList({"ProgrammaticChange"}));
    EXPECT_EQ(box->value(), Value(0)); // a number again, as it was given
}

TEST(ValueControls, OptionGroupValueIsTheNumberOfTheChosenButton) {
    Logged<coptiongroup> group;
    group.setButtonCount(3);
    group.show();
    EXPECT_EQ(group.value(), Value(0));
    EXPECT_FALSE(group.button(1)->isChecked());
    QTest::mouseClick(group.button(2), Qt::LeftButton);
    EXPECT_EQ(group.value(), Value(2));
    EXPECT_EQ(group.log, QStringList({"InteractiveChange", "Click"}));
    group.log.clear();
    // 0 means that no button is chosen. Qt does not let the checked button of an exclusive set
    // simply be switched off, so the loop below looks at each one.
    group.setValue(Value(0));
    EXPECT_EQ(group.log, QStringList({"ProgrammaticChange"}));
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(group.button(i)->isChecked());
}

TEST(ValueControls, CommandGroupClickChoosesTheButtonsNumber) {
    Logged<ccommandgroup> group;
    group.show();
    QTest::mouseClick(group.button(2), Qt::LeftButton);
    QTest::mouseClick(group.button(2), Qt::LeftButton);
    EXPECT_EQ(group.Value(), 2);
    // The group starts with two buttons and value 1. The first click moves it to 2 and is a
    // change; the second finds 2 already chosen and is only a click.
    EXPECT_EQ(group.log, QStringList({"InteractiveChange", "Click", "Click"}));
}

TEST(ValueControls, ComboBoxPicksTheRowOfTheBoundValue) {
    rt::ui::ScriptedControlSources sources;
    sources.addField("setup", "gcsetdate", {rt::Type::Character, 10, 0}, Value("GERMAN"));
    QWidget form;
    rt::ui::attachControlSources(&form, &sources);
    auto* combo = new Logged<ccombobox>(&form);
    combo->addRow({"AMERICAN", "mm/dd/yy"});
    combo->addRow({"GERMAN", "dd.mm.yy"});
    // Adding rows chooses none of them: -1 is Qt's index for no current row.
    EXPECT_EQ(combo->currentIndex(), -1);
    combo->ControlSource = "setup.gcsetdate";
    combo->Init();
    EXPECT_EQ(combo->currentIndex(), 1);
    // Picking up the bound value in Init counts neither as the user's change nor as one made by
    // code, so handlers do not run while a form is loading.
    EXPECT_TRUE(combo->log.isEmpty());
    combo->setValue(Value("AMERICAN"));
    EXPECT_EQ(combo->log, QStringList({"ProgrammaticChange"}));
    combo->storeValue();
    EXPECT_EQ(sources.read("setup.gcsetdate"), Value("AMERICAN"));
}

TEST(ValueControls, TimerFiresOnlyWhileEnabledWithAnInterval) {
    Ticking timer;
    // Unlike a plain sleep, qWait keeps the event loop running, so a timer that was active would
    // get to fire.
    QTest::qWait(30);
    EXPECT_EQ(timer.ticks, 0); // Interval 0 never fires
    timer.setInterval(5);
    // Waits until two ticks have come, with 2000 ms as the limit, because a loaded machine may
    // deliver 5 ms ticks late.
    QTRY_VERIFY_WITH_TIMEOUT(timer.ticks >= 2, 2000);
    timer.setEnabled(false);
    // Read after switching off. No events are handled between these two lines, so a tick cannot
    // slip in uncounted.
    const int ticks = timer.ticks;
    QTest::qWait(30);
    EXPECT_EQ(timer.ticks, ticks);
}

TEST(ValueControls, SpinnerAndButtonHearEachKeyOnceAndEnterPressesTheButton) {
    struct KeyedSpinner : cspinner {
        // Default lets the key go on to its normal handling after it is noted, so the spinner
        // still takes the digits.
        KeyHandling KeyPress(int code, int) override { codes.append(code); return KeyHandling::Default; }
        QList<int> codes;
    };
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* spinner = new KeyedSpinner;
    auto* button = new Logged<cCommandButton>(&form);
    // The spinner was made without a parent; adding it to the layout makes it a child of the form,
    // which then deletes it.
    layout->addWidget(spinner);
    layout->addWidget(button);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    spinner->setFocus();
    QTest::keyClicks(spinner, "1a2");
    // These are the codes of "1", "a" and "2". The letter is reported like the digits, yet the
    // value below is 12 because the spinner does not accept it.
    EXPECT_EQ(spinner->codes, QList<int>({49, 97, 50}));
    EXPECT_EQ(spinner->value(), 12);
    QTest::keyClick(spinner, Qt::Key_Return);
    // Return in the spinner acts like Tab and moves on to the button. The same key on the button
    // then presses it, once.
    ASSERT_EQ(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(button->log, QStringList({"Click"}));
}
