// The framework's text box: its input mask from the bound field, its right-click calculator
// and the round trip of its value through the control source.
#include "core/basecontrols/ctextbox.h"
#include "core/basecontrols/textboxpopuphost.h"
#include "platform/ui/controlsource.h"
#include "platform/ui/scriptedcontrolsources.h"
#include "platform/ui/scriptedui.h"
#include "platform/value/datesettings.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using rt::Type;
using rt::Value;
using rt::ui::BoundField;

namespace {

// The application object's side of the calculator menu, as the tests need it.
class CalculatorHost : public TextBoxPopupHost {
public:
    // install hands back the host that was there before. It is kept so that the destructor can
    // restore it, which means that nested hosts must end in the reverse order of their creation.
    CalculatorHost() : m_previous(install(this)) {}
    ~CalculatorHost() override { install(m_previous); }
    void textboxpopupmenu(int bar) override { bars.append(bar); }
    // An empty optional stands for a calculator closed without a result, which keeps that case
    // apart from a result of 0.
    std::optional<double> ncalcresult() const override { return result; }

    QList<int> bars;
    std::optional<double> result;

private:
    TextBoxPopupHost* m_previous;
};

class TextBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        sources.addField("v_person", "cname", {Type::Character, 8, 0}, Value::character("Ada", 8));
        sources.addField("v_person", "nincome", {Type::Numeric, 10, 2}, Value(1250.5, 2));
        sources.addField("v_person", "ncount", {Type::Integer, 4, 0}, Value(3));
        sources.addField("v_person", "ycost", {Type::Currency, 8, 4}, Value::currency(10000));
        sources.addField("v_person", "dborn", {Type::Date, 8, 0}, Value(QDate(1990, 1, 2)));
        sources.addField("v_person", "mnotes", {Type::Memo, 4, 0}, Value::memo("notes"));
        sources.addField("v_person", "czip", {Type::Character, 9, 0}, Value::character("", 9));
        // A bare field name such as CNAME is looked up in the selected cursor, so one has to be
        // selected before a box is bound that way.
        sources.select("v_person");
        form = std::make_unique<QWidget>();
        // A layout constructed with a widget installs itself there and is owned by it, so the
        // pointer need not be kept.
        new QVBoxLayout(form.get());
        // Attached before any box is made, because the boxes are children of the form and get
        // their fields through it during Init.
        rt::ui::attachControlSources(form.get(), &sources);
    }
    // The form owns the box. Mask and source are set before Init, which reads both: it derives a
    // mask from the bound field only when the mask is empty.
    ctextbox* box(const QString& source, const QString& mask = QString()) {
        auto* b = new ctextbox(form.get());
        form->layout()->addWidget(b);
        b->setInputMask(mask);
        b->setControlSource(source);
        b->Init();
        return b;
    }
    void showForm() {
        form->show();
        form->activateWindow();
        // Focus moves and typed keys only work in an active window, and activation arrives
        // asynchronously from the window system.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Declared before the form, so it is destroyed after it: the boxes never outlive the sources
    // they are attached to.
    rt::ui::ScriptedControlSources sources;
    std::unique_ptr<QWidget> form;
};

} // namespace

TEST_F(TextBoxTest, InitTakesTheMaskFromTheWidthOfABoundCharacterField) {
    // The width of cname, 8, gives eight X. A mask set on the box wins over the field, and
    // numeric, date and memo fields, an unbound box and an unknown field all leave the mask empty.
    const struct {
        const char* source;
        const char* classMask;
        const char* mask;
    } cases[] = {
        {"v_person.cname", "", "XXXXXXXX"}, {"CNAME", "", "XXXXXXXX"},   // a bare field of the selected cursor
        {"v_person.cname", "!!!", "!!!"},   {"v_person.nincome", "", ""},
        {"v_person.dborn", "", ""},         {"v_person.mnotes", "", ""},
        {"", "", ""},                       {"v_person.nosuch", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(box(c.source, c.classMask)->InputMask(), c.mask) << c.source;
}

TEST_F(TextBoxTest, ABoundBoxShowsItsFieldAndWritesItBackWhenTheFocusLeaves) {
    ctextbox* name = box("v_person.cname");
    ctextbox* income = box("v_person.nincome", "99,999.99");
    showForm();
    EXPECT_EQ(name->text(), "Ada     ");
    // The mask "99,999.99" is nine characters wide and 1,250.50 takes eight, so one blank fills
    // the unused leading digit.
    EXPECT_EQ(income->text(), " 1,250.50");

    name->setFocus();
    // Puts the caret before "Ada". The field later holds "Bob" and five blanks, so the typed
    // letters took the place of the old ones and did not push them along.
    QTest::keyClick(name, Qt::Key_Home);
    QTest::keyClicks(name, "Bob");
    EXPECT_EQ(sources.read("cname"), Value::character("Ada", 8)); // not yet
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_EQ(sources.read("cname").toString(), "Bob     ");

    // The income box was entered by Tab, which selects its whole text: typing replaces it.
    ASSERT_EQ(QApplication::focusWidget(), income);
    QTest::keyClicks(income, "75.5");
    QTest::keyClick(income, Qt::Key_Tab);
    EXPECT_EQ(sources.read("nincome").toDouble(), 75.5);
    // The box is redrawn from the stored number after leaving: 75.5 gains its second decimal and
    // four leading blanks to fill the nine places.
    EXPECT_EQ(income->text(), "    75.50");
}

TEST_F(TextBoxTest, ARefusedValueIsNotWritten) {
    struct Refusing : ctextbox {
        using ctextbox::ctextbox;
        // Refusing here has to do two things: keep the focus in the box and hold back the write.
        bool Valid() override { return false; }
    };
    auto* name = new Refusing(form.get());
    name->setControlSource("v_person.cname");
    name->Init();
    form->layout()->addWidget(name);
    // Gives Tab somewhere to go. With a single box the focus would stay on it whether or not the
    // value was refused.
    box("v_person.nincome");
    showForm();
    name->setFocus();
    QTest::keyClicks(name, "Zed");
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(sources.read("cname"), Value::character("Ada", 8));
    // Counting the writes also catches one that stores the old value again, which the comparison
    // above would miss.
    EXPECT_EQ(sources.writes(), 0);
}

TEST_F(TextBoxTest, LiteralsOfAnRFormatAreShownButNotStored) {
    ctextbox* zip = box("v_person.czip", "XXXXX-XXXX");
    zip->setFormat("KR");
    box("v_person.cname");
    showForm();
    zip->setFocus();
    QTest::keyClicks(zip, "441151234");
    // Nine digits were typed and ten characters are shown, the hyphen coming from the mask. Stored
    // with it the text would not fit the nine characters of czip.
    EXPECT_EQ(zip->text(), "44115-1234");
    QTest::keyClick(zip, Qt::Key_Tab);
    EXPECT_EQ(sources.read("czip").toString(), "441151234");
}

TEST_F(TextBoxTest, CalculatorOnANumericFieldPutsTheResultIntoTheBox) {
    rt::ui::ScriptedUi ui;
    CalculatorHost host;
    host.result = 42.25;
    ctextbox* income = box("v_person.nincome");
    showForm();
    income->setFocus();
    // Queued before the click, because the menu takes its answer while the click is handled.
    // Separators count as bars, so Calculator, the second of three prompts, is 2.
    ui.shortcutMenu.queueChoice(2);
    QTest::mouseClick(income, Qt::RightButton);
    ASSERT_EQ(ui.shortcutMenu.shown().size(), 1);
    EXPECT_EQ(ui.shortcutMenu.shown()[0].name, "textboxpopup");
    EXPECT_EQ(ui.shortcutMenu.shown()[0].prompts, QStringList({"\\-", "Calculator", "\\-"}));
    EXPECT_EQ(host.bars, QList<int>({2}));
    EXPECT_EQ(income->value().toDouble(), 42.25);
    // The result is in the field already, without Tab: unlike typed text it does not wait for the
    // focus to leave.
    EXPECT_EQ(sources.read("nincome").toDouble(), 42.25);
    // Closed without a result: the box and its field keep their value.
    host.result.reset();
    ui.shortcutMenu.queueChoice(2);
    QTest::mouseClick(income, Qt::RightButton);
    EXPECT_EQ(host.bars, QList<int>({2, 2}));
    EXPECT_EQ(income->value().toDouble(), 42.25);
    EXPECT_EQ(sources.read("nincome").toDouble(), 42.25);
}

TEST_F(TextBoxTest, EscOnTheCalculatorMenuLeavesTheValue) {
    rt::ui::ScriptedUi ui;
    CalculatorHost host;
    // A result is ready, so the unchanged 3 below is due to the menu being closed and not to a
    // calculator that gave nothing.
    host.result = 99;
    ctextbox* count = box("v_person.ncount");
    showForm();
    count->setFocus();
    QTest::mouseClick(count, Qt::RightButton); // no choice queued: closed as Esc closes it
    EXPECT_EQ(ui.shortcutMenu.shown().size(), 1);
    EXPECT_TRUE(host.bars.isEmpty());
    EXPECT_EQ(count->value(), Value(3));
}

TEST_F(TextBoxTest, NoCalculatorMenuOffOtherFieldsOrWhenSwitchedOff) {
    rt::ui::ScriptedUi ui;
    CalculatorHost host;
    ctextbox* name = box("v_person.cname");
    ctextbox* cost = box("v_person.ycost");
    ctextbox* unbound = box("");
    ctextbox* income = box("v_person.nincome");
    // This numeric field would otherwise get the menu, so the switch alone keeps it away. The
    // currency field gets none even with the switch on.
    income->lallowcalculator = false;
    showForm();
    for (ctextbox* b : {name, cost, unbound, income}) {
        b->setFocus();
        QTest::mouseClick(b, Qt::RightButton);
    }
    EXPECT_TRUE(ui.shortcutMenu.shown().isEmpty());
}

TEST_F(TextBoxTest, ValuesOfEachTypeComeBackAsTheyWereTyped) {
    ctextbox* count = box("v_person.ncount");
    ctextbox* born = box("v_person.dborn");
    ctextbox* notes = box("v_person.mnotes");
    showForm();
    EXPECT_EQ(count->value(), Value(3));
    EXPECT_EQ(born->value(), Value(QDate(1990, 1, 2)));
    // The value must come back as a memo: the type of the field is kept along with the text.
    EXPECT_EQ(notes->value(), Value::memo("notes"));
    count->setFocus();
    // Typing replaces the 3, and the x is not taken over, which leaves 12. It must be stored as a
    // whole number, like the field.
    QTest::keyClicks(count, "12x");
    QTest::keyClick(count, Qt::Key_Tab);
    EXPECT_EQ(sources.read("ncount"), Value(12));
}

TEST_F(TextBoxTest, AnUntouchedBoxKeepsWhatTwoDigitYearsOrAMaskCannotShow) {
    // 2026 shown as "26" reads back as 1926 under the default rollover; 1250.5 shown through
    // "9999" reads back as 1251. Passing through without typing must write neither.
    const rt::DateSettings kept = rt::currentDateSettings();
    // Set before the boxes are made and shown, so that the dates below do not depend on settings
    // left by another test. The former settings are put back at the end, since they are shared.
    rt::setCurrentDateSettings(rt::DateSettings{});
    sources.addField("v_person", "dnext", {Type::Date, 8, 0}, Value(QDate(2026, 12, 27)));
    ctextbox* next = box("v_person.dnext");
    ctextbox* income = box("v_person.nincome", "9999");
    ctextbox* name = box("v_person.cname");
    showForm();
    EXPECT_EQ(next->text(), "12/27/26");
    // The box shows only "26" but still returns the full year, so its value cannot have been
    // parsed from the text.
    EXPECT_EQ(next->value(), Value(QDate(2026, 12, 27)));
    for (ctextbox* passed : {next, income, name}) {
        passed->setFocus();
        QTest::keyClick(passed, Qt::Key_Tab);
    }
    EXPECT_EQ(sources.read("dnext"), Value(QDate(2026, 12, 27)));
    EXPECT_EQ(sources.read("nincome"), Value(1250.5, 2));
    // What the user types is read under the settings.
    next->setFocus();
    next->selectAll();
    // Typed text goes through the rollover: 30 becomes 1930, although the value it replaces lay in
    // 2026.
    QTest::keyClicks(next, "01/02/30");
    QTest::keyClick(next, Qt::Key_Tab);
    EXPECT_EQ(sources.read("dnext"), Value(QDate(1930, 1, 2)));
    rt::setCurrentDateSettings(kept);
}
