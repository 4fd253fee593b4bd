// The date box, the calendar button and the calendars on a test form: the date box's hot keys
// and menu, the month the calendar lays out, what a choice writes and where the focus goes, and
// the button's faults of design.
#include "controls/ccalander.h"
#include "controls/ccalbutton.h"
#include "controls/cdatetextbox.h"
#include "controls/cdatetextcal.h"
#include "controls/csmallcalander.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/ccontainerwidget.h"
#include "core/basecontrols/clabel.h"
#include "forms/formsapp.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"
#include "platform/ui/keyboardbuffer.h"
#include "platform/ui/scriptedcontrolsources.h"
#include "platform/ui/scriptedui.h"
#include "platform/value/datetext.h"

#include <QApplication>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A button that counts the calls of its hook and notes the date it had then.
class CountingCalButton : public ccalbutton {
public:
    using ccalbutton::ccalbutton;
    // Takes a copy of dDate at the moment of the call, so a test can prove that the button's date
    // is already set when the hook runs and not just afterwards.
    void MyCode() override {
        ++calls;
        seen = dDate;
    }
    // Counts over the whole life of the button and is not reset between openings, so a test that
    // chooses twice must expect the sum.
    int calls = 0;
    // Stays an invalid date until the hook has run once.
    QDate seen;
};

// The form owns the box and the button as child widgets, so the two raw pointers are never deleted
// here. Members are destroyed in reverse order: the form goes first, while the scripted UI, the
// application object and its directory still exist. Keep that order when adding members.
struct Calendar : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<FormsApp> env;
    rt::ui::ScriptedUi ui;
    std::unique_ptr<QWidget> form;
    cDateTextBox* box = nullptr;
    CountingCalButton* button = nullptr;

    // Runs before each test, so every test starts with a new form, an empty date box at (40, 150)
    // and a button at (150, 150) linked to it by name. The positions matter: the placement tests
    // calculate with them.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        env = std::make_unique<FormsApp>(dir.filePath("QV.ini"));
        form = std::make_unique<QWidget>();
        form->setObjectName("frmTest");
        form->resize(400, 400);
        box = dateBox(form.get(), "txtDate", QPoint(40, 150));
        button = calButton(form.get(), "cmdCal", "THISFORM.txtDate", QPoint(150, 150));
    }
    // The keyboard buffer is one object for the whole process. A key left in it by a failed test
    // would otherwise be delivered to the box of the next one.
    void TearDown() override { rt::ui::KeyboardBuffer::instance().clear(); }

    // The parent takes ownership. Init is called by hand, once the name and geometry are set; the
    // height of 22 is part of the expected calendar positions.
    static cDateTextBox* dateBox(QWidget* parent, const char* name, QPoint at) {
        auto* b = new cDateTextBox(parent);
        b->setObjectName(name);
        b->setGeometry(QRect(at, QSize(100, 22)));
        b->Init();
        return b;
    }
    // The link is plain text and is looked up on the click, not here. A test may therefore change
    // cdatetextbox later, or name an object that does not exist.
    static CountingCalButton* calButton(QWidget* parent, const char* name, const char* link,
                                        QPoint at) {
        auto* b = new CountingCalButton(parent);
        b->setObjectName(name);
        b->cdatetextbox = link;
        b->setGeometry(QRect(at, QSize(22, 22)));
        return b;
    }
    // Keyboard focus needs an active window; without the wait QApplication::focusWidget() could
    // still be null. A failed ASSERT in a helper like this leaves only the helper, and the test
    // itself runs on.
    void showForm() {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // The box has the focus, holding that date.
    void focusBox(cDateTextBox* b, const QDate& date) {
        // An invalid QDate is allowed and leaves the box empty. The value goes in before the
        // focus, so the box already holds it when a key or click follows.
        b->setValue(rt::Value(date));
        b->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), b);
    }
    // Clicks the button as a user would, then finds the calendar by its object name among the
    // form's direct children. The result is null if none was ever made, but a calendar hidden
    // after an earlier choice is found too, so callers check isVisible() where it matters.
    ccalander* openCalendar(ccalbutton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        return form->findChild<ccalander*>(b->lsmallcalander ? "oCalanderSmall" : "oCalander",
                                           Qt::FindDirectChildrenOnly);
    }
    // Searches by text because the cell of a day depends on the weekday of the 1st: 20 is in cell
    // 22 in December 2026, where the 1st is in cell 3. Cells count from 1. A day the month does
    // not have gives null.
    static cdatetextcal* cellOfDay(ccalander* cal, int day) {
        for (int n = 1; n <= ccalander::kCells; ++n)
            if (cal->cell(n)->text() == QString::number(day)) return cal->cell(n);
        return nullptr;
    }
    static QDate dateOf(const ctextbox* b) { return b->value().toDate(); }
    // Returns the texts of all notices since the last forget(), oldest first, so comparing the
    // list also proves that no further notice appeared.
    QStringList notices() const {
        QStringList texts;
        for (const auto& w : ui.waitWindow.shown())
            texts << w.text;
        return texts;
    }
};

} // namespace

// H and R go to the end of the month and year, M and Y to their start, + and = a day on, - and _ a
// day back, T to today; the letters work in either case. A date already at its target stays, as 31
// March does with H. On an empty box only T has an effect.
TEST_F(Calendar, HotKeysMoveTheDateAndAreNotTyped) {
    const QDate today = QDate::currentDate();
    const struct {
        QDate from;
        char key;
        QDate to;
    } cases[] = {
        {{2024, 1, 30}, 'H', {2024, 1, 31}},
        {{2024, 2, 10}, 'h', {2024, 2, 29}},
        {{2024, 3, 31}, 'H', {2024, 3, 31}},
        {{2023, 2, 10}, 'H', {2023, 2, 28}},
        {{2024, 4, 30}, 'R', {2024, 12, 31}},
        {{2024, 12, 31}, 'y', {2024, 1, 1}},
        {{2024, 12, 31}, '+', {2025, 1, 1}},
        {{2024, 12, 31}, '=', {2025, 1, 1}},
        {{2024, 3, 1}, '-', {2024, 2, 29}},
        {{2025, 1, 1}, '_', {2024, 12, 31}},
        {{2024, 5, 17}, 'm', {2024, 5, 1}},
        {{2024, 5, 17}, 'T', today},
        {{2024, 5, 17}, 't', today},
        {QDate(), 'T', today},
        {QDate(), 'H', QDate()},
        {QDate(), '+', QDate()},
        {QDate(), 'r', QDate()},
    };
    showForm();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString() + " " + c.key);
        focusBox(box, c.from);
        QTest::keyClick(box, c.key);
        EXPECT_EQ(dateOf(box), c.to);
        // The date alone would not show a stray character. The text must be exactly the formatted
        // date, which proves the key was taken and not typed.
        EXPECT_EQ(box->text(), rt::formatDate(c.to, rt::currentDateSettings()));
    }
}

TEST_F(Calendar, OtherKeysAreTypedAndAReadOnlyBoxStays) {
    showForm();
    focusBox(box, QDate(2024, 5, 17));
    const QString shown = box->text();
    // Puts the cursor behind the last character, so the typed 1 must land at the end of the shown
    // date.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, '1');
    EXPECT_EQ(box->text(), shown + "1");
    // A read-only box neither moves nor takes the key.
    focusBox(box, QDate(2024, 5, 17));
    // Set after focusBox has put the date back, which also removes the 1 typed above.
    box->setReadOnly(true);
    QTest::keyClick(box, '+');
    QTest::keyClick(box, 'T');
    EXPECT_EQ(dateOf(box), QDate(2024, 5, 17));
    EXPECT_EQ(box->text(), shown);
}

// Separators count as bars: the menu has ten entries with lines at 2, 5 and 8, which is why those
// numbers are missing from the table.
TEST_F(Calendar, EachMenuBarMakesTheMoveOfItsKey) {
    const struct {
        int bar;
        char key;
    } cases[] = {{1, 'T'}, {3, '-'}, {4, '+'}, {6, 'M'}, {7, 'H'}, {9, 'Y'}, {10, 'R'}};
    showForm();
    const QDate start(2024, 2, 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bar);
        focusBox(box, start);
        ui.shortcutMenu.queueChoice(c.bar);
        QTest::mouseClick(box, Qt::RightButton);
        // A choice reaches the box as a key waiting in the keyboard buffer, and nothing moves
        // until it is delivered. The right click alone would leave the date at the start value.
        rt::ui::KeyboardBuffer::instance().deliver();
        // The expected date comes from the same function the keys use, so this checks only which
        // key a bar stands for: bar 7 is H and turns 10 February 2024 into the 29th. The dates
        // themselves are pinned in the hot key test.
        EXPECT_EQ(dateOf(box), cDateTextBox::hotkeydate(c.key, start));
    }
    // Stops here on an empty list, since first() below must not be called on one.
    ASSERT_FALSE(ui.shortcutMenu.shown().isEmpty());
    EXPECT_EQ(
        ui.shortcutMenu.shown().first().prompts,
        (QStringList{"Today's Date", "\\-", "Previous Day", "Next Day", "\\-", "First Day of Month",
                     "Last Day of Month", "\\-", "First Day of Year", "Last Day of Year"}));
    // Closed without a choice: nothing moves.
    focusBox(box, start);
    // No choice is queued this time, so the menu closes with nothing chosen.
    QTest::mouseClick(box, Qt::RightButton);
    rt::ui::KeyboardBuffer::instance().deliver();
    EXPECT_EQ(dateOf(box), start);
}

// A control source wins over lgetdefaultdate: the third case asks for today's date, yet shows the
// 2 March 2004 held in the field.
TEST_F(Calendar, ADefaultDateOnlyForABoxWithoutControlSource) {
    rt::ui::ScriptedControlSources sources;
    sources.addField("v_bug", "bugdate", {rt::Type::Date, 8, 0}, rt::Value(QDate(2004, 3, 2)));
    rt::ui::attachControlSources(form.get(), &sources);
    const struct {
        bool lgetdefaultdate;
        const char* source;
        QDate shown;
    } cases[] = {
        {false, "", QDate()},
        {true, "", QDate::currentDate()},
        {true, "v_bug.bugdate", QDate(2004, 3, 2)},
        {false, "v_bug.bugdate", QDate(2004, 3, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + (c.lgetdefaultdate ? " default" : ""));
        // Lives on the stack although it has a parent; it is destroyed at the end of each round
        // and takes itself off the form. Both properties are set before Init, which decides on the
        // date to show.
        cDateTextBox b(form.get());
        b.lgetdefaultdate = c.lgetdefaultdate;
        b.setControlSource(c.source);
        ASSERT_TRUE(b.Init());
        EXPECT_EQ(dateOf(&b), c.shown);
    }
    // Showing a date must not write one: after all four boxes the field still has its first value.
    EXPECT_EQ(sources.read("v_bug.bugdate").toDate(), QDate(2004, 3, 2));
    // The sources are local to this test while the form lives until the fixture is destroyed, so
    // the form must let go of them first.
    rt::ui::attachControlSources(form.get(), nullptr);
}

// Weeks start on Sunday, so the cell of the 1st is its weekday counted from Sunday as 1.
// refresharray returns that cell, and the later days follow one by one.
TEST_F(Calendar, TheMonthGoesIntoTheCellsFromItsFirstWeekday) {
    const struct {
        QDate date;
        int firstCell;
        int days;
    } cases[] = {
        {{2015, 2, 14}, 1, 28},  // starts on a Sunday
        {{2020, 8, 3}, 7, 31},   // starts on a Saturday: the longest spread
        {{2026, 12, 27}, 3, 31}, // a Tuesday
        {{2024, 2, 29}, 5, 29},  // a Thursday, leap year
    };
    // One calendar serves all the cases on purpose: August 2020 fills cells 7 to 37 and December
    // 2026 only 3 to 33, so cells 34 to 37 must have been emptied again.
    ccalander cal;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(cal.refresharray(c.date), c.firstCell);
        for (int n = 1; n <= ccalander::kCells; ++n) {
            // Turns a cell into its day. With the 1st in cell 7, cell 7 gives 1, cell 37 gives 31
            // and cell 1 gives -5, which is outside the month and so expects an empty text.
            const int day = n - c.firstCell + 1;
            const QString expected = day >= 1 && day <= c.days ? QString::number(day) : QString();
            // The array counts from 0 and the cells from 1, hence the n - 1. Both must hold the
            // same text.
            EXPECT_EQ(cal.acalander.at(n - 1), expected) << "cell " << n;
            EXPECT_EQ(cal.cell(n)->text(), expected) << "cell " << n;
        }
        // csetfocusobj is the cell of the date itself: 3 August 2020 is 7 + 3 - 1 = 9.
        EXPECT_EQ(cal.csetfocusobj, c.firstCell + c.date.day() - 1);
    }
}

TEST_F(Calendar, ADateTextIsReadAndANonDateGivesMinusOne) {
    rt::DateSettings american;
    const rt::DateSettings kept = rt::currentDateSettings();
    // The date settings are global. They are fixed here because the text below is read as month,
    // day, year, and put back at the end for the tests that follow.
    rt::setCurrentDateSettings(american);
    ccalander cal;
    EXPECT_EQ(cal.refresharray(QString("12/27/2026")), 3);
    // The 1st is in cell 3, so the 27th is in 3 + 27 - 1 = 29.
    EXPECT_EQ(cal.csetfocusobj, 29);
    EXPECT_TRUE(notices().isEmpty());
    const QStringList before = cal.acalander;
    EXPECT_EQ(cal.refresharray(QString("not a date")), -1);
    EXPECT_EQ(cal.refresharray(QDate()), -1);
    EXPECT_EQ(notices(), (QStringList{"returned -1", "returned -1"}));
    // A rejected date leaves the month laid out before untouched.
    EXPECT_EQ(cal.acalander, before);
    rt::setCurrentDateSettings(kept);
}

// The steps build on each other, so their order matters. A day the new month lacks is cut to its
// last day, and the cut day stays: 31 January becomes 29 February, a year on 28 February, and a
// month back 28 January, not the 31st.
TEST_F(Calendar, StepButtonsMoveByMonthsAndTheFocusedCellFollows) {
    showForm();
    focusBox(box, QDate(2024, 1, 31));
    ccalander* cal = openCalendar(button);
    ASSERT_TRUE(cal);
    const struct {
        // A pointer to the member, so the table can name a button before the loop applies it to
        // the open calendar with ->*.
        cCommandButton* ccalander::*step;
        QDate to;
        const char* month;
        int year;
    } steps[] = {
        {&ccalander::cmdNextMonth, {2024, 2, 29}, "February", 2024},
        {&ccalander::cmdNextYear, {2025, 2, 28}, "February", 2025},
        {&ccalander::cmdPrevMonth, {2025, 1, 28}, "January", 2025},
        {&ccalander::cmdPrevYear, {2024, 1, 28}, "January", 2024},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.to.toString(Qt::ISODate).toStdString());
        QTest::mouseClick(cal->*s.step, Qt::LeftButton);
        EXPECT_EQ(cal->dcurrentdate, s.to);
        EXPECT_EQ(cal->txtMonth->text(), s.month);
        EXPECT_EQ(cal->txtYear->text(), QString::number(s.year));
        EXPECT_EQ(QApplication::focusWidget(), cellOfDay(cal, s.to.day()));
    }
    EXPECT_EQ(dateOf(box), QDate(2024, 1, 31)); // nothing reaches the box before a choice
    EXPECT_EQ(cal->cmdPrevYear->text(), "<<");
    EXPECT_EQ(cal->cmdNextYear->text(), ">>");
}

// Follows one choice from the opening click to the end: the date goes into the box and the button,
// the hook runs once, the calendar hides and the focus returns to the box.
TEST_F(Calendar, AClickOpensOnTheBoxsDateAndADoubleClickChoosesADay) {
    showForm();
    focusBox(box, QDate(2026, 12, 15));
    ccalander* cal = openCalendar(button);
    ASSERT_TRUE(cal);
    EXPECT_TRUE(cal->isVisible());
    EXPECT_EQ(cal->dcurrentdate, QDate(2026, 12, 15));
    EXPECT_EQ(cal->txtMonth->text(), "December");
    EXPECT_EQ(cal->cdatetextbox, "THISFORM.txtDate");
    EXPECT_EQ(cal->cputwhere, "THISFORM.cmdCal");
    EXPECT_EQ(cal->pos(), QPoint(40, 150 + 22 + 2)); // under the box, on its left edge
    // 1 December 2026 is in cell 3, so the 15th is in 3 + 15 - 1 = 17.
    cdatetextcal* fifteenth = cal->cell(17);
    EXPECT_EQ(QApplication::focusWidget(), fifteenth);
    EXPECT_TRUE(fifteenth->caretHidden());
    // The caret is hidden through the cell's style, which reports a cursor width of 0 while the
    // cell has the focus and a positive one after it has lost it.
    EXPECT_EQ(fifteenth->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, fifteenth), 0);
    EXPECT_EQ(fifteenth->palette().color(QPalette::Base),
              fifteenth->palette().color(QPalette::Highlight));

    cdatetextcal* twentieth = cellOfDay(cal, 20);
    QTest::mouseDClick(twentieth, Qt::LeftButton);
    EXPECT_EQ(dateOf(box), QDate(2026, 12, 20));
    EXPECT_EQ(button->dDate, QDate(2026, 12, 20));
    EXPECT_EQ(button->calls, 1);
    // The hook already saw the chosen date, so dDate must be written before MyCode is called.
    EXPECT_EQ(button->seen, QDate(2026, 12, 20));
    EXPECT_FALSE(cal->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box);
    // The focus went from the 15th to the 20th and then to the box. Both cells must have dropped
    // the look of the focused cell, or a reopened calendar would show several days as current.
    EXPECT_FALSE(fifteenth->caretHidden());
    EXPECT_FALSE(twentieth->caretHidden());
    EXPECT_GT(twentieth->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, twentieth), 0);
    EXPECT_EQ(twentieth->palette().color(QPalette::Base), twentieth->coldbackcolor);
    // Without this the colour check above would prove nothing, as the normal and the highlighted
    // background could be equal.
    EXPECT_NE(twentieth->coldbackcolor, twentieth->palette().color(QPalette::Highlight));
}

// For an empty box the opening click itself writes today into the box, before any day is chosen.
// With a date in the box, opening and stepping write nothing.
TEST_F(Calendar, AnEmptyBoxIsGivenTodayFirst) {
    showForm();
    focusBox(box, QDate());
    ccalander* cal = openCalendar(button);
    ASSERT_TRUE(cal);
    EXPECT_EQ(dateOf(box), QDate::currentDate());
    EXPECT_EQ(cal->dcurrentdate, QDate::currentDate());
    EXPECT_EQ(QApplication::focusWidget(), cellOfDay(cal, QDate::currentDate().day()));
}

// Up and Down move by seven cells if the target holds a day: the 15th in cell 17 goes to cell 24,
// the 22nd. From the 29th in cell 31 the target would be cell 38, which is empty, so the focus
// stays. With Shift or Ctrl held the arrows move nothing.
TEST_F(Calendar, DayCellKeys) {
    // December 2026: "1" in cell 3, "31" in cell 33. March 2024: "1" in cell 6, "31" in cell 36.
    const struct {
        QDate date;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int focusedDay; // the day whose cell has the focus afterwards
    } cases[] = {
        {{2026, 12, 15}, Qt::Key_Down, {}, 22},
        {{2026, 12, 15}, Qt::Key_Up, {}, 8},
        {{2026, 12, 8}, Qt::Key_Up, {}, 1},
        {{2026, 12, 1}, Qt::Key_Up, {}, 1},     // first week: ordinary handling
        {{2026, 12, 29}, Qt::Key_Down, {}, 29}, // a week on is past the month's end
        {{2024, 3, 30}, Qt::Key_Down, {}, 30},  // cell 35: cell 42 is always empty
        {{2024, 3, 31}, Qt::Key_Down, {}, 31},  // cell 36: ordinary handling
        {{2026, 12, 15}, Qt::Key_Down, Qt::ShiftModifier, 15},
        {{2026, 12, 15}, Qt::Key_Up, Qt::ControlModifier, 15},
    };
    showForm();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString() + " key " + std::to_string(c.key));
        focusBox(box, c.date);
        ccalander* cal = openCalendar(button);
        ASSERT_TRUE(cal);
        // The key goes to whatever has the focus, which after opening is the cell of the box's
        // date.
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), cellOfDay(cal, c.focusedDay));
        EXPECT_EQ(cal->dcurrentdate, QDate(c.date.year(), c.date.month(), c.focusedDay));
        // Moving changes only the calendar's own date; the box keeps the old one until Enter.
        EXPECT_EQ(dateOf(box), c.date);
        // Chooses the focused day with the keypad Enter and hides the calendar, so the next case
        // opens it afresh. The main Return key is covered in the next test.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        EXPECT_EQ(dateOf(box), QDate(c.date.year(), c.date.month(), c.focusedDay));
        EXPECT_FALSE(cal->isVisible());
    }
}

// December 2026 fills cells 3 to 33, so cell 40 is empty and a double click there must neither
// choose nor close.
TEST_F(Calendar, EnterChoosesTypingChangesNothingAndEmptyCellsTakeNothing) {
    showForm();
    focusBox(box, QDate(2026, 12, 15));
    ccalander* cal = openCalendar(button);
    ASSERT_TRUE(cal);
    cdatetextcal* cell = cal->cell(17);
    QTest::keyClick(cell, '7');
    QTest::keyClick(cell, Qt::Key_Backspace);
    EXPECT_EQ(cell->text(), "15");
    // An empty cell takes neither the focus nor a double click.
    QTest::mouseDClick(cal->cell(40), Qt::LeftButton);
    EXPECT_TRUE(cal->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), cell);
    EXPECT_EQ(dateOf(box), QDate(2026, 12, 15));
    // Choosing the date the box already has is still a choice: it sets dDate and closes the
    // calendar.
    QTest::keyClick(cell, Qt::Key_Return);
    EXPECT_EQ(dateOf(box), QDate(2026, 12, 15));
    EXPECT_EQ(button->dDate, QDate(2026, 12, 15));
    EXPECT_FALSE(cal->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box);
}

// The form keeps one calendar per size. Each opening fills it anew with the date, link and path of
// the button clicked, so a choice goes to the box of the last button that opened it.
TEST_F(Calendar, ButtonsOfOneFormShareOneCalendarOfEachSize) {
    cDateTextBox* other = dateBox(form.get(), "txtOther", QPoint(40, 300));
    CountingCalButton* second =
        calButton(form.get(), "cmdOther", "THISFORM.txtOther", QPoint(150, 300));
    // False puts the calendar above the box, and lalignment false lines up the right edges. The
    // first button keeps the defaults: below the box, on its left edge.
    second->lupordown = false;
    second->lalignment = false;
    second->nhorizontal = 5;
    second->nvertical = -3;
    CountingCalButton* small =
        calButton(form.get(), "cmdSmall", "THISFORM.txtOther", QPoint(180, 300));
    small->lsmallcalander = true;
    showForm();
    focusBox(box, QDate(2026, 12, 15));
    ccalander* first = openCalendar(button);
    ASSERT_TRUE(first);
    focusBox(other, QDate(2020, 8, 3));
    ccalander* again = openCalendar(second);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->dcurrentdate, QDate(2020, 8, 3));
    EXPECT_EQ(again->cdatetextbox, "THISFORM.txtOther");
    EXPECT_EQ(again->cputwhere, "THISFORM.cmdOther");
    // Above the box, its right edge on the button's right edge, then the offsets.
    EXPECT_EQ(again->pos(), QPoint(150 + 22 - again->width() + 5, 300 - 2 - again->height() - 3));

    QTest::mouseDClick(cellOfDay(again, 9), Qt::LeftButton);
    EXPECT_EQ(dateOf(other), QDate(2020, 8, 9));
    EXPECT_EQ(dateOf(box), QDate(2026, 12, 15));
    EXPECT_EQ(second->dDate, QDate(2020, 8, 9));
    EXPECT_FALSE(button->dDate.isValid()); // the first button's calendar was never chosen from

    focusBox(other, QDate(2015, 2, 14));
    ccalander* smaller = openCalendar(small);
    ASSERT_TRUE(smaller);
    EXPECT_NE(smaller, first);
    EXPECT_TRUE(dynamic_cast<csmallcalander*>(smaller));
    EXPECT_LT(smaller->width(), first->width());
    EXPECT_LT(smaller->height(), first->height());
    EXPECT_EQ(smaller->acalander.at(0), "1"); // February 2015, from a Sunday
    // February 2015 starts in cell 1, so the 14th is in cell 14.
    EXPECT_EQ(QApplication::focusWidget(), smaller->cell(14));
    // The small calendar is itself a ccalander and is counted here: two in all after three
    // openings, one large and one small.
    EXPECT_EQ(form->findChildren<ccalander*>().size(), 2);
}

// The link starts from the button, whose parent is the container. Opening replaces it with the
// full path from the form, which still names the box for the calendar, a child of the form and not
// of the container.
TEST_F(Calendar, ARelativeLinkIsRewrittenAsThePathFromTheForm) {
    auto* dates = new ccontainerwidget(form.get());
    dates->setObjectName("cntDates");
    dates->setGeometry(20, 40, 300, 60);
    cDateTextBox* inner = dateBox(dates, "txtValue1", QPoint(10, 10));
    CountingCalButton* b = calButton(dates, "cmdPick", "this.Parent.txtValue1", QPoint(120, 10));
    showForm();
    focusBox(inner, QDate(2026, 12, 15));
    ccalander* cal = openCalendar(b);
    ASSERT_TRUE(cal);
    EXPECT_EQ(b->cdatetextbox, "THISFORM.cntDates.txtValue1");
    EXPECT_EQ(b->getpath(), "THISFORM.cntDates.cmdPick");
    EXPECT_EQ(cal->cputwhere, "THISFORM.cntDates.cmdPick");
    EXPECT_EQ(cal->parentWidget(), form.get());
    EXPECT_EQ(b->caddwhere, form.get());
    EXPECT_EQ(cal->pos(), QPoint(20 + 10, 40 + 10 + 22 + 2)); // in the form's coordinates
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(dateOf(inner), QDate(2026, 12, 22));
    EXPECT_EQ(b->dDate, QDate(2026, 12, 22));
    EXPECT_EQ(QApplication::focusWidget(), inner);
}

// All three links fail before anything is changed. The label case shows that an existing object is
// not enough; it must be a text box.
TEST_F(Calendar, AMissingOrWrongLinkIsToldAndOpensNothing) {
    const QString missing = "A text box is not linked with this button for date.\n"
                            "Please enter the textbox to link with this button in\"cDateTextBox\" "
                            "property.";
    const QString invalid =
        "The object entered in \"cDateTextBox\" property is not a valid object.\n"
        "Either the object does not exist or its base class is not textbox.";
    auto* label = new cLabel(form.get());
    label->setObjectName("lblDate");
    const struct {
        const char* link;
        QString told;
    } cases[] = {
        {"", missing},
        {"THISFORM.txtNothere", invalid},
        {"this.Parent.lblDate", invalid}, // there, but no text box
    };
    showForm();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        ui.waitWindow.forget();
        button->cdatetextbox = c.link;
        // Null proves that nothing opened only because no calendar was made earlier in this test;
        // a hidden one would be found here.
        EXPECT_EQ(openCalendar(button), nullptr);
        EXPECT_EQ(notices(), QStringList{c.told});
        EXPECT_FALSE(ui.waitWindow.shown().first().options.noWait); // it waits for a key
    }
    EXPECT_FALSE(dateOf(box).isValid()); // the box was not given today either
}

// Disabling the form also notifies its children, and the calendar hides on that. Enabling the form
// again does not bring it back.
TEST_F(Calendar, TheEnableNotificationHidesAnOpenCalendarWritingNothing) {
    showForm();
    focusBox(box, QDate(2026, 12, 15));
    ccalander* cal = openCalendar(button);
    ASSERT_TRUE(cal);
    // Moves the calendar to the 22nd first, so the checks below show that the unfinished move is
    // dropped: the box keeps the 15th and the hook is not called.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    form->setEnabled(false);
    EXPECT_FALSE(cal->isVisible());
    form->setEnabled(true);
    EXPECT_FALSE(cal->isVisible());
    EXPECT_EQ(dateOf(box), QDate(2026, 12, 15));
    EXPECT_EQ(button->calls, 0);
}

TEST_F(Calendar, TheClassesAreMadeByNameFromTheControlsLibrary) {
    // The library is loaded before its classes are asked for by name.
    rt::loadedModules(rt::ModuleKind::ClassLibrary).load(QStringLiteral("libs\\controls.vcx"));
    const struct {
        const char* name;
        const char* ancestor;
    } cases[] = {
        {"cDateTextBox", "ctextbox"}, {"ccalbutton", "cCommandButton"},
        {"ccalander", "ccontainer"},  {"csmallcalander", "ccontainer"},
        {"cdatetextcal", "textbox"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QObject> made = rt::ClassRegistry::instance().create(c.name);
        ASSERT_TRUE(made);
        // The ancestor may be further up than the direct base: csmallcalander is a ccalander, and
        // is a ccontainer through it.
        EXPECT_TRUE(rt::ClassRegistry::instance().isA(c.name, c.ancestor));
    }
    // Written in capitals to show that class names are found regardless of case.
    std::unique_ptr<QObject> made = rt::ClassRegistry::instance().create("CCALANDER");
    auto* cal = dynamic_cast<ccalander*>(made.get());
    ASSERT_TRUE(cal);
    EXPECT_FALSE(cal->isVisible());
    EXPECT_EQ(cal->dcurrentdate, QDate::currentDate()); // Init stands on today
    // The cells are the first members, in tab order; the header takes no focus.
    const QList<QWidget*> members = cal->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (int n = 1; n <= ccalander::kCells; ++n) {
        // Children are listed in the order they were added, so this fails if a widget is created
        // before the cells.
        EXPECT_EQ(members.at(n - 1)->objectName(), QString("txtCal%1").arg(n));
        if (n > 1) {
            EXPECT_EQ(cal->cell(n - 1)->nextInFocusChain(), cal->cell(n));
        }
    }
    // The casts give the list one element type, since text boxes and buttons are different pointer
    // types and the loop could not deduce one.
    for (QWidget* w : {static_cast<QWidget*>(cal->txtYear), static_cast<QWidget*>(cal->txtMonth),
                       static_cast<QWidget*>(cal->cmdNextMonth)})
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << w->objectName().toStdString();
}
