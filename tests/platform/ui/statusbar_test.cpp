// The main window's status bar and its clock follow the settings STATUS BAR and CLOCK.
#include "platform/env/setcommand.h"
#include "platform/error.h"
#include "platform/ui/mainwindow.h"

#include <QLabel>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTime>
#include <gtest/gtest.h>

namespace {

// Puts the settings a test changes back as they were.
class StatusBarSettings : public ::testing::Test {
protected:
    // The settings outlive a single test, so changes left in place would reach the tests that
    // follow.
    void TearDown() override {
        for (auto it = saved.cbegin(); it != saved.cend(); ++it)
            rt::env::set(it.key(), it.value());
    }
    // Filled when the fixture is built, before the test body runs, and so holds the values from
    // before any change.
    const QMap<QString, QString> saved = {{"CLOCK", rt::env::get("CLOCK")},
                                          {"STATUSBAR", rt::env::get("STATUSBAR")},
                                          {"HOURS", rt::env::get("HOURS")}};

    // isVisibleTo asks whether the bar would show if the window did, so these checks work on a
    // window that was never shown. For the clock, a hidden bar around it counts as hidden too.
    static bool barShown(const rt::ui::MainWindow& w) { return w.statusBar()->isVisibleTo(&w); }
    static bool clockShown(const rt::ui::MainWindow& w) { return w.statusClock()->isVisibleTo(&w); }
};

TEST_F(StatusBarSettings, TheBarAndItsClockFollowEverySetAtOnce) {
    rt::env::set("STATUSBAR", "ON");
    rt::env::set("CLOCK", "OFF");
    rt::ui::MainWindow window;
    // The steps build on each other. The third one sets only the bar, yet the clock returns,
    // because CLOCK is still STATUS from the first step.
    const struct {
        const char* name;
        const char* value;
        bool bar, clock;
    } steps[] = {
        {"CLOCK", "STATUS", true, true},
        {"STATUS BAR", "OFF", false, false}, // the clock goes with its bar
        {"Status Bar", "on", true, true},    // and comes back with it
        {"clock", "off", true, false},
        {"CLOCK", "ON", true, true}, // a clock that is on shows in the status bar too
    };

    for (const auto& s : steps) {
        SCOPED_TRACE(QStringLiteral("SET %1 %2").arg(s.name, s.value).toStdString());
        rt::env::set(s.name, s.value);
        // Checked straight after set, with no event loop run in between, so the window has to
        // react within the call.
        EXPECT_EQ(barShown(window), s.bar);
        EXPECT_EQ(clockShown(window), s.clock);
    }
    // Both spellings name one setting, and the value given as "on" reads back in capitals.
    EXPECT_EQ(rt::env::get("STATUS BAR"), "ON");
    EXPECT_EQ(rt::env::get("STATUSBAR"), "ON");
}

TEST_F(StatusBarSettings, TheClockShowsTheTimeAsTheHoursSettingWritesIt) {
    rt::env::set("HOURS", "24");
    rt::env::set("CLOCK", "STATUS");
    rt::ui::MainWindow window;
    // Copied once, so that the pattern and the time comparison look at the same text even if the
    // clock moves on.
    const QString shown = window.statusClock()->text();
    ASSERT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(shown).hasMatch())
        << shown.toStdString();
    // Two seconds of slack cover the time between writing the label and reading the system clock.
    EXPECT_LE(std::abs(QTime::fromString(shown, "HH:mm:ss").secsTo(QTime::currentTime())), 2);
    rt::env::set("HOURS", "12");
    // CLOCK is set again after HOURS before the label is read, so this test does not show whether
    // HOURS alone rewrites the text.
    rt::env::set("CLOCK", "STATUS");
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d (AM|PM)$")
                    .match(window.statusClock()->text())
                    .hasMatch());
}

TEST_F(StatusBarSettings, AWindowMadeWhileTheBarIsOffStartsWithoutIt) {
    rt::env::set("STATUS BAR", "OFF");
    rt::env::set("CLOCK", "OFF");
    rt::ui::MainWindow window;
    // isVisible, unlike isVisibleTo, is true only in a window that is shown, so the window must be
    // shown before the checks below mean anything.
    window.show();
    EXPECT_FALSE(window.statusBar()->isVisible());
    rt::env::set("STATUS BAR", "ON");
    EXPECT_TRUE(window.statusBar()->isVisible());
    EXPECT_FALSE(window.statusClock()->isVisible());
}

TEST_F(StatusBarSettings, AValueTheSettingsDoNotTakeIsRefusedAndChangesNothing) {
    // Known values to compare with at the end: after three refusals both must read back unchanged.
    rt::env::set("CLOCK", "STATUS");
    rt::env::set("STATUSBAR", "ON");
    for (const auto& [name, value] :
         {std::pair{"CLOCK", "SOMETIMES"}, {"CLOCK", ""}, {"STATUS BAR", "HALF"}}) {
        SCOPED_TRACE(name);
        try {
            rt::env::set(name, value);
            // Reached only if set accepted the value. The failure is noted and the loop goes on to
            // the next pair.
            ADD_FAILURE() << "taken: " << value;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), rt::errc::InvalidArgument);
        }
    }
    EXPECT_EQ(rt::env::get("CLOCK"), "STATUS");
    EXPECT_EQ(rt::env::get("STATUSBAR"), "ON");
}

} // namespace
