// The control-event adapter on the offscreen platform: the order of the focus events, refusals
// by When and Valid, interactive against programmatic changes, and clicks.
#include "platform/ui/controleventadapter.h"
#include "platform/ui/focuscoordinator.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using rt::ui::ControlEventAdapter;
using rt::ui::ControlEventHandler;

namespace {

// A line edit whose events write themselves into a shared log as "name.Event".
class LoggedEdit : public QLineEdit, public ControlEventHandler {
public:
    // events is declared before m_log and so is built first. The adapter's constructor therefore
    // must not raise an event, because note would use a log reference that is not yet bound.
    LoggedEdit(const QString& name, QStringList& log, QWidget* parent)
        : QLineEdit(parent), events(this, this), m_log(log) {
        setObjectName(name);
        // textChanged fires for typing and for setText alike. The adapter decides from its own
        // state which change event follows, or none.
        connect(this, &QLineEdit::textChanged, this, [this] { events.valueChanged(); });
    }
    // When and Valid log before they answer, so a refusal shows in the log just as a consent does.
    bool When() override { note("When"); return acceptsFocus; }
    bool Valid() override { note("Valid"); return acceptsValue; }
    void GotFocus() override { note("GotFocus"); }
    void LostFocus() override { note("LostFocus"); }
    void InteractiveChange() override { note("InteractiveChange"); }
    void ProgrammaticChange() override { note("ProgrammaticChange"); }
    // The key is logged before the answer is given, so a swallowed key still leaves its entry.
    // NoDefault keeps the line edit and the focus movement from acting on it.
    KeyHandling KeyPress(int code, int bits) override {
        note(QStringLiteral("KeyPress(%1,%2)").arg(code).arg(bits));
        return swallowKeys ? KeyHandling::NoDefault : KeyHandling::Default;
    }
    void Click() override { note("Click"); }
    void DblClick() override { note("DblClick"); }
    void RightClick() override { note("RightClick"); }

    ControlEventAdapter events;
    bool acceptsFocus = true;
    bool acceptsValue = true;
    bool swallowKeys = false;

private:
    // The name is read at the moment of the call, so the constructor must set it before the first
    // event comes.
    void note(const QString& what) { m_log.append(objectName() + "." + what); }
    // Only a reference: the log has to outlive the control.
    QStringList& m_log;
};

// Each test starts with a holding the focus and an empty log, so the expected lists hold only what
// the test itself causes. The window owns the controls; edits and plain merely point to them.
class ControlEvents : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        // Qt's tab order follows the order of creation, hence a, b, c and then the plain button.
        // The expected Tab and Backtab sequences rest on this.
        for (const char* name : {"a", "b", "c"}) {
            auto* edit = new LoggedEdit(name, log, window.get());
            layout->addWidget(edit);
            edits.append(edit);
        }
        plain = new QPushButton("plain", window.get());
        layout->addWidget(plain);
        window->show();
        window->activateWindow();
        // Qt gives a widget the focus only in the active window, so setFocus below would not take
        // effect yet without this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        a()->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), a());
        // Drops the events of a's own entry.
        log.clear();
    }
    // Destroys the controls while the log they refer to still exists.
    void TearDown() override { window.reset(); }

    LoggedEdit* a() { return edits[0]; }
    LoggedEdit* b() { return edits[1]; }
    LoggedEdit* c() { return edits[2]; }

    QStringList log;
    std::unique_ptr<QWidget> window;
    QList<LoggedEdit*> edits;
    QPushButton* plain = nullptr;
};

} // namespace

// Control a is in another window, so it is neither asked Valid nor told LostFocus when the new
// window's control is entered.
TEST_F(ControlEvents, FirstControlOfAWindowIsEnteredWithWhenThenGotFocus) {
    QWidget other;
    auto* first = new LoggedEdit("first", log, &other);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    first->setFocus();
    EXPECT_EQ(log, QStringList({"first.When", "first.GotFocus"}));
}

// By keyboard the old control is finished with before the next one is asked: the key comes first,
// then Valid and LostFocus of a, and only then When of b.
TEST_F(ControlEvents, TabLeavesWithValidAndLostFocusThenEntersWithWhenAndGotFocus) {
    QTest::keyClick(a(), Qt::Key_Tab);
    EXPECT_EQ(log, QStringList({"a.KeyPress(9,0)", "a.Valid", "a.LostFocus", "b.When", "b.GotFocus"}));
    EXPECT_EQ(QApplication::focusWidget(), b());
    EXPECT_TRUE(b()->events.hasRuntimeFocus());
    EXPECT_FALSE(a()->events.hasRuntimeFocus());
}

// The second Tab shows that a refusal leaves nothing behind: once Valid agrees, the same key makes
// the complete move.
TEST_F(ControlEvents, RefusingValidKeepsTheFocusAndTheNextControlHearsNothing) {
    a()->acceptsValue = false;
    QTest::keyClick(a(), Qt::Key_Tab);
    EXPECT_EQ(log, QStringList({"a.KeyPress(9,0)", "a.Valid"}));
    EXPECT_EQ(QApplication::focusWidget(), a());
    EXPECT_TRUE(a()->events.hasRuntimeFocus());
    log.clear();
    a()->acceptsValue = true;
    QTest::keyClick(a(), Qt::Key_Tab);
    EXPECT_EQ(log, QStringList({"a.KeyPress(9,0)", "a.Valid", "a.LostFocus", "b.When", "b.GotFocus"}));
}

// a has already had its LostFocus when b refuses, so the move cannot simply be dropped. It goes on
// past b to c, and b gets neither GotFocus nor LostFocus.
TEST_F(ControlEvents, RefusingWhenOnTheKeyboardPassesOnToTheNextControlInThatDirection) {
    b()->acceptsFocus = false;
    QTest::keyClick(a(), Qt::Key_Tab);
    EXPECT_EQ(log, QStringList({"a.KeyPress(9,0)", "a.Valid", "a.LostFocus", "b.When", "c.When",
                                "c.GotFocus"}));
    EXPECT_EQ(QApplication::focusWidget(), c());
    EXPECT_FALSE(b()->hasFocus());
    log.clear();
    // b still refuses, so going backwards from c passes over it to a. Shift+Tab reaches KeyPress
    // as code 15 with bits 1, where plain Tab is code 9 with bits 0.
    QTest::keyClick(c(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(log, QStringList({"c.KeyPress(15,1)", "c.Valid", "c.LostFocus", "b.When", "a.When",
                                "a.GotFocus"}));
    EXPECT_EQ(QApplication::focusWidget(), a());
}

TEST_F(ControlEvents, EnterMovesOnAsTabDoes) {
    QTest::keyClick(a(), Qt::Key_Return);
    EXPECT_EQ(log, QStringList({"a.KeyPress(13,0)", "a.Valid", "a.LostFocus", "b.When", "b.GotFocus"}));
    EXPECT_EQ(QApplication::focusWidget(), b());
}

// The order is the reverse of the keyboard's: b is asked When before a is asked Valid. A refusal
// by b thus costs a nothing, and the refused press raises no Click either.
TEST_F(ControlEvents, MouseAsksWhenOfTheTargetFirstAndARefusalLeavesTheFocusWhereItWas) {
    b()->acceptsFocus = false;
    QTest::mouseClick(b(), Qt::LeftButton);
    EXPECT_EQ(log, QStringList({"b.When"}));
    EXPECT_EQ(QApplication::focusWidget(), a());
    EXPECT_TRUE(a()->events.hasRuntimeFocus());
    log.clear();
    b()->acceptsFocus = true;
    QTest::mouseClick(b(), Qt::LeftButton);
    // Click comes last, after the whole move of the focus.
    EXPECT_EQ(log, QStringList({"b.When", "a.Valid", "a.LostFocus", "b.GotFocus", "b.Click"}));
}

// c agrees first, but a's refusal in Valid still stops the move, so c gets no GotFocus after its
// When.
TEST_F(ControlEvents, FocusSetFromCodeFollowsTheMouseOrder) {
    a()->acceptsValue = false;
    c()->setFocus();
    EXPECT_EQ(log, QStringList({"c.When", "a.Valid"}));
    EXPECT_EQ(QApplication::focusWidget(), a());
}

TEST_F(ControlEvents, GotFocusThatSendsTheFocusOnIsAMoveOfItsOwn) {
    struct Redirect : LoggedEdit {
        using LoggedEdit::LoggedEdit;
        // Must be set before the control gets the focus, since GotFocus uses it unchecked.
        QWidget* to = nullptr;
        // The base call comes first so that r.GotFocus is logged before the events of the move
        // that setFocus starts.
        void GotFocus() override { LoggedEdit::GotFocus(); to->setFocus(); }
    };
    auto* r = new Redirect("r", log, window.get());
    r->to = c();
    window->layout()->addWidget(r);
    // A child added to a window already on show stays hidden until shown, and a hidden widget
    // cannot take the focus.
    r->show();
    r->setFocus();
    // The entry into r is complete before the second move begins, so r is asked Valid and told
    // LostFocus like a control the user leaves.
    EXPECT_EQ(log, QStringList({"r.When", "a.Valid", "a.LostFocus", "r.GotFocus", "c.When", "r.Valid",
                                "r.LostFocus", "c.GotFocus"}));
    EXPECT_EQ(QApplication::focusWidget(), c());
}

// Qt takes the focus from a and gives it back as the windows change places. The adapter must not
// treat that as leaving or entering the control.
TEST_F(ControlEvents, AnotherWindowAndBackRaiseNothing) {
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(QApplication::focusWidget(), a());
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
}

TEST_F(ControlEvents, UserEditsAreInteractiveAndCodeIsProgrammatic) {
    QTest::keyClick(a(), Qt::Key_X);
    // The key is offered before the text changes. Code 120 is the lower-case x, as no Shift was
    // held.
    EXPECT_EQ(log, QStringList({"a.KeyPress(120,0)", "a.InteractiveChange"}));
    log.clear();
    {
        // The scope object lasts to the closing brace, and changes made while it lives count as
        // the program's.
        auto scope = a()->events.programmatic();
        a()->setText("set by code");
    }
    EXPECT_EQ(log, QStringList({"a.ProgrammaticChange"}));
    log.clear();
    {
        auto scope = a()->events.silent();
        a()->setText("refreshed");
    }
    EXPECT_TRUE(log.isEmpty());
    // Typing is interactive again, which shows that both scopes ended with their blocks.
    QTest::keyClick(a(), Qt::Key_Backspace);
    EXPECT_EQ(log, QStringList({"a.KeyPress(127,0)", "a.InteractiveChange"}));
}

// The swallowed Tab does not even reach Valid, so no move is attempted. The letters arrive as
// codes 97 and 98 and leave the text empty.
TEST_F(ControlEvents, NoDefaultSwallowsTheKey) {
    a()->swallowKeys = true;
    QTest::keyClicks(a(), "ab");
    QTest::keyClick(a(), Qt::Key_Tab);
    EXPECT_EQ(a()->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), a());
    EXPECT_EQ(log, QStringList({"a.KeyPress(97,0)", "a.KeyPress(98,0)", "a.KeyPress(9,0)"}));
}

// Only the presence of both events is checked, not their order or what else the clicks log.
TEST_F(ControlEvents, DoubleAndRightClicks) {
    QTest::mouseDClick(a(), Qt::LeftButton);
    QTest::mouseClick(a(), Qt::RightButton);
    EXPECT_TRUE(log.contains("a.DblClick"));
    EXPECT_TRUE(log.contains("a.RightClick"));
    EXPECT_FALSE(log.contains("a.When")); // a had the focus all along
}

// The button has no adapter and logs nothing, yet leaving a for it still asks a's Valid. On the
// way back there is no control to ask, so only a's entry is logged.
TEST_F(ControlEvents, PlainWidgetsTakeTheFocusWithoutEventsAndGiveItBackWithThem) {
    plain->setFocus();
    EXPECT_EQ(log, QStringList({"a.Valid", "a.LostFocus"}));
    log.clear();
    a()->setFocus();
    EXPECT_EQ(log, QStringList({"a.When", "a.GotFocus"}));
}

// r releases the control that the focus is on its way to, in the middle of the move. The target
// has agreed in When but must get no GotFocus.
TEST_F(ControlEvents, AControlReleasedByAnEventTakesNoFurtherPart) {
    struct Releasing : LoggedEdit {
        using LoggedEdit::LoggedEdit;
        QWidget* victim = nullptr;
        void LostFocus() override { LoggedEdit::LostFocus(); rt::ui::releaseWidget(victim); }
    };
    auto* r = new Releasing("r", log, window.get());
    window->layout()->addWidget(r);
    r->show();
    r->setFocus();
    // The QPointer turns null when the object is destroyed, which tells the release apart from the
    // later deletion.
    QPointer<LoggedEdit> victim = new LoggedEdit("v", log, window.get());
    window->layout()->addWidget(victim);
    victim->show();
    r->victim = victim;
    log.clear();
    victim->setFocus();
    ASSERT_FALSE(victim.isNull());
    EXPECT_EQ(victim->parent(), nullptr); // out of its container at once
    EXPECT_FALSE(victim->isVisible());
    // Carries out the deferred deletion here instead of waiting for an event loop to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(victim.isNull());
    // The focus goes on from where Qt put it when the released control went.
    QWidget* now = QApplication::focusWidget();
    ASSERT_NE(now, nullptr);
    const QString name = now->objectName();
    // The name is taken from the focused widget because Qt chooses the successor. The check still
    // needs a logging control there, as the plain button would add no entries.
    EXPECT_EQ(log, QStringList({"v.When", "r.Valid", "r.LostFocus", name + ".When", name + ".GotFocus"}));
    EXPECT_FALSE(r->events.hasRuntimeFocus());
}

// A window hidden again before the platform tells that it was activated: the focus Qt then gives
// to a control of that hidden window is no move of the run time's, and nothing is raised.
TEST(ControlEventsOfAHiddenWindow, ActivationAfterHidingRaisesNothing) {
    QStringList log;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new LoggedEdit("late", log, &window);
    layout->addWidget(edit);
    window.show();
    // Hidden before events are processed, so the activation sent below finds the window no longer
    // visible.
    window.hide();
    QApplication::processEvents();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    EXPECT_TRUE(log.isEmpty()) << log.join(" ").toStdString();
}
