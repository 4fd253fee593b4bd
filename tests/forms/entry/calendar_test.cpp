// Esc on a record form while its calendar is open closes only the calendar: on the BUGS entry
// form, whose date box is bound to the bug's date, and on a bare record form, where the key
// reaches the form after the day cell.
#include "controls/ccalander.h"
#include "controls/ccalbutton.h"
#include "controls/cdatetextbox.h"
#include "controls/cdatetextcal.h"
#include "forms/entry/bugsentryform.h"
#include "platform/ui/sessioncontrolsources.h"

#include <QApplication>
#include <QTest>

using namespace bugstest;

namespace {

// Adds a date box and its calendar button to a form that is already open. The helper hands them
// back through members because gtest's ASSERT macros need a function returning void.
class RecordFormCalendar : public EntryFormTest {
protected:
    // A date box over `source` and its calendar button on the form, the form active and the box
    // focused.
    void addDateBox(CBaseForm* f, const QString& source) {
        sources = std::make_unique<rt::ui::SessionControlSources>(f->datasession());
        // The form is handed a plain pointer and the fixture keeps ownership. TearDown closes the
        // forms before the fixture's members are destroyed, so the sources outlive the box that
        // uses them.
        rt::ui::attachControlSources(f, sources.get());
        box = new cDateTextBox(f);
        box->setObjectName("txtBugDate");
        box->setControlSource(source);
        box->setGeometry(10, 10, 100, 22);
        box->Init();
        box->setVisible(true);
        button = new ccalbutton(f);
        button->setObjectName("cmdBugDate");
        // The button is told its box by a path, so the last part must match the object name given
        // to the box above.
        button->cdatetextbox = "THISFORM.txtBugDate";
        button->setGeometry(112, 10, 22, 22);
        button->show();
        // The focus widget belongs to the active window, so the form has to be active before the
        // focus can be checked.
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        box->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), box);
    }
    ccalander* openCalendar(CBaseForm* f) {
        QTest::mouseClick(button, Qt::LeftButton);
        // The calendar is looked up among the form's direct children. A missing one is returned as
        // null after the failed expectation, so callers assert the result before using it.
        auto* cal = f->findChild<ccalander*>("oCalander", Qt::FindDirectChildrenOnly);
        EXPECT_TRUE(cal && cal->isVisible());
        return cal;
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    static QDate bugdate(CBaseForm* f) { return bugs(f).value("bugdate").toDate(); }
    // Opens the file separately from the form's session, so an edit still in the form's buffer
    // does not show here. A key with no row gives an invalid date.
    QDate bugdateInFile(const QString& cid) const {
        auto db = rt::Database::open(file);
        auto st =
            db->connection().prepare(QStringLiteral("SELECT bugdate FROM BUGS WHERE cid = ?"));
        st->bind(1, rt::Value(cid));
        return st->next() ? st->value(0, rt::FieldInfo{QString(), rt::Type::Date}).toDate()
                          : QDate();
    }

    std::unique_ptr<rt::ui::SessionControlSources> sources;
    cDateTextBox* box = nullptr;
    ccalbutton* button = nullptr;
};

} // namespace

// Moving through the calendar must leave the box and the row alone until a day is taken. The first
// Esc ends the calendar, the second the form.
TEST_F(RecordFormCalendar, EscClosesOnlyTheCalendarAndTheBugKeepsItsDate) {
    BugsEntryForm* f = open();
    ASSERT_TRUE(f);
    addDateBox(f, "v_Bugs.bugdate");
    EXPECT_EQ(box->value().toDate(), QDate(2004, 3, 2));
    ccalander* cal = openCalendar(f);
    ASSERT_TRUE(cal);
    // While the calendar is open the form's own exit on Esc is switched off; closing the calendar
    // switches it on again.
    EXPECT_FALSE(f->lallowexitonescape);
    // The key goes to whatever holds the focus, now inside the calendar. Down moves one week: 2
    // March becomes 9 March.
    QTest::keyClick(focused(), Qt::Key_Down);
    EXPECT_EQ(cal->dcurrentdate, QDate(2004, 3, 9));

    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_FALSE(f->isreleased());
    EXPECT_FALSE(cal->isVisible());
    EXPECT_EQ(focused(), box);
    EXPECT_EQ(box->value().toDate(), QDate(2004, 3, 2));
    EXPECT_EQ(bugdate(f), QDate(2004, 3, 2));
    EXPECT_FALSE(button->dDate.isValid());
    EXPECT_TRUE(f->lallowexitonescape);
    EXPECT_TRUE(boxes().isEmpty());

    // With the calendar closed, Esc closes the form; nothing was changed, so nothing is asked.
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_TRUE(f->isreleased());
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(bugdateInFile("000001"), QDate(2004, 3, 2));
}

TEST_F(RecordFormCalendar, AChosenDayReachesTheBugAndIsSavedWithIt) {
    BugsEntryForm* f = open();
    ASSERT_TRUE(f);
    addDateBox(f, "v_Bugs.bugdate");
    ccalander* cal = openCalendar(f);
    ASSERT_TRUE(cal);
    // The cell is searched for by its text because its position depends on the weekday the month
    // begins on. Cells are numbered from 1, hence the inclusive upper bound.
    cdatetextcal* sixteenth = nullptr;
    for (int n = 1; n <= ccalander::kCells; ++n)
        if (cal->cell(n)->text() == "16") sixteenth = cal->cell(n);
    ASSERT_TRUE(sixteenth);
    QTest::mouseDClick(sixteenth, Qt::LeftButton);
    EXPECT_FALSE(cal->isVisible());
    EXPECT_EQ(focused(), box);
    EXPECT_EQ(bugdate(f), QDate(2004, 3, 16));
    EXPECT_EQ(button->dDate, QDate(2004, 3, 16));
    EXPECT_EQ(bugdateInFile("000001"), QDate(2004, 3, 2)); // buffered until saved

    // The answer is queued before the key, since the question comes up while Esc is being handled.
    // The chosen day counts as an unsaved change, and Yes writes it before the form closes.
    ui.messageBox.queueAnswer(rt::ui::answer::Yes);
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_EQ(boxes(), QStringList{"Do you want to save your changes?"});
    EXPECT_TRUE(f->isreleased());
    EXPECT_EQ(bugdateInFile("000001"), QDate(2004, 3, 16));
}

TEST_F(RecordFormCalendar, OnABareRecordFormEscTravelsFromTheCellToTheForm) {
    ASSERT_EQ(DoForm(QStringLiteral("cTransactionForm")), QVariant(true));
    CBaseForm* f = CBaseForm::activeform();
    ASSERT_TRUE(f);
    // Without key preview the form does not see keys ahead of its controls, which is the condition
    // this case depends on.
    ASSERT_FALSE(f->KeyPreview);
    f->resize(300, 260);
    addDateBox(f, QString());
    box->setValue(rt::Value(QDate(2026, 12, 15)));
    ccalander* cal = openCalendar(f);
    ASSERT_TRUE(cal);
    QTest::keyClick(focused(), Qt::Key_Up);
    EXPECT_EQ(cal->dcurrentdate, QDate(2026, 12, 8));

    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_FALSE(f->isreleased());
    EXPECT_FALSE(cal->isVisible());
    EXPECT_EQ(focused(), box);
    EXPECT_EQ(box->value().toDate(), QDate(2026, 12, 15));

    // Opened again, the same calendar; Enter now takes the day.
    EXPECT_EQ(openCalendar(f), cal);
    // The reopened calendar starts from the box's date again: 15 December plus a week is 22. Had
    // it kept the abandoned 8 December, Down would have given 15.
    QTest::keyClick(focused(), Qt::Key_Down);
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(box->value().toDate(), QDate(2026, 12, 22));
    EXPECT_FALSE(f->isreleased());

    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_TRUE(f->isreleased());
}
