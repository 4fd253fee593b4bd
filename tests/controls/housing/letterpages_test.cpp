// The older letter wizard's three pages on a wizard of the test's own over two small views of
// letter files and letters: what each page asks before it lets the user on, what it hands the
// wizard, and which pages and controls the chosen option brings.
#include "controls/awizardform.h"
#include "controls/csearchpopup.h"
#include "controls/letterpage1.h"
#include "core/app/doform.h"
#include "core/basecontrols/cgridcolumn.h"
#include "core/strings/stringtables.h"
#include "forms/formsapp.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/ui/scriptedui.h"

#include <QApplication>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The test's own wizard: it makes its pages in the constructor and opens its two views in Init
// before the base class starts, so whatever the base start-up ties to those views finds them open.
// The page pointers are public so the scripts can press the real controls.
class LetterWizard : public aWizardForm {
public:
    LetterWizard() {
        // The object names given here are the ones the apages list uses, so the two must match.
        // The filter page is made along with the rest but is absent from the starting list; it
        // comes in when option 3 is taken.
        page1 = page<letterpage1>("cntPage1");
        page2 = page<letterpage2>("cntPage2");
        filter = page<awizardpage>("cntApplicantFilterPage");
        page3 = page<letterpage3>("cntPage3");
    }
    // This is the order before a choice is made. Leaving page 1 rewrites it: option 3 gives four
    // pages with the filter before cntPage3, option 1 leaves just the first two.
    void initializepagearray() override { apages = {"cntPage1", "cntPage2", "cntPage3"}; }
    bool Init(const std::optional<QVariant>& parameter) override {
        // The third column is what the wizard is handed, while the description is what the user
        // sees: picking row 2 shows "Tenant letters" and leaves "TENANTS" in cletterfile.
        open("v_lettfile", "cfilename", {{"000001", "Applicant letters", "APPLICANT"}, {"000002", "Tenant letters", "TENANTS"}});
        open("v_letters", "cname", {{"000001", "Rent increase", "RENTINC"}, {"000002", "Recertification", "RECERT"}});
        return aWizardForm::Init(parameter);
    }
    letterpage1* page1;
    letterpage2* page2;
    awizardpage* filter;
    letterpage3* page3;

private:
    template <class P>
    P* page(const char* name) {
        // The wizard is the Qt parent, so it deletes the pages and the pointers kept here own
        // nothing.
        auto* p = new P(this);
        p->setObjectName(name);
        return p;
    }
    // Both views share one shape and differ in the name of the third field. Each row must hold
    // three strings, since the loop indexes them without looking at the length.
    void open(const char* alias, const char* third, const QList<QStringList>& rows) {
        auto c = rt::Cursor::create({{"cid", rt::Type::Character, 6, 0},
                                     {"cdesc", rt::Type::Character, 30, 0},
                                     {third, rt::Type::Character, 10, 0}});
        for (const QStringList& row : rows) {
            c->appendBlank();
            for (int i = 0; i < 3; ++i) c->setValue(i, rt::Value(row[i]));
        }
        // Appending leaves the cursor on its last row, so it is put back on the first before the
        // session takes it over; after the move, c is empty.
        c->goTop();
        datasession().open(std::move(c), alias);
    }
};

// Built during static initialization, so the class is known by name before a test calls DoForm.
// The factory hands out a new wizard at each call.
const rt::ClassRegistration reg("", "LetterTestWizard", "aWizardForm", [] { return new LetterWizard; });

struct LetterPages : ::testing::Test {
    // Members go in reverse order, so the folder outlives the application whose settings file lies
    // in it, and the scripted message boxes are in place before SetUp makes that application.
    QTemporaryDir dir;
    std::unique_ptr<FormsApp> env;
    rt::ui::ScriptedUi ui;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        env = std::make_unique<FormsApp>(dir.filePath("QV.ini"));
    }
    // Opens the wizard and runs the script on it; the script leaves it through Cancel.
    void run(const std::function<void(LetterWizard&)>& script) {
        bool ran = false;
        // The zero timer is queued before DoForm and fires from the event loop that runs while the
        // wizard is open. The lambda holds ran and script by reference, so it has to run before
        // this function returns.
        QTimer::singleShot(0, qApp, [&] {
            // The guarded pointer turns null if the script's actions destroy the form, so the test
            // before the Cancel click does not touch a dead object.
            QPointer<CBaseForm> f = CBaseForm::activeform();
            ran = true;
            auto* w = dynamic_cast<LetterWizard*>(f.data());
            if (!w) {
                ADD_FAILURE() << "no letter wizard open";
                return;
            }
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w)) ADD_FAILURE() << "the wizard is not the active window";
            script(*w);
            // An ASSERT that fails inside the script returns from the script alone, so this line
            // is still reached and DoForm can end instead of waiting for a user.
            if (f && f->isVisible()) w->cmdCancel->click();
        });
        DoForm("LetterTestWizard");
        // Without this, a wizard that closed before the timer fired would let the test pass with
        // none of its checks made.
        EXPECT_TRUE(ran);
    }
    // Picks row `row` (from 1) of a lookup button's pick list, as the user does with the keys.
    static void pick(apopupbutton* button, int row) {
        QTest::mouseClick(button, Qt::LeftButton);
        auto* list = button->window()->findChild<csearchpopup*>("oPopupList");
        ASSERT_TRUE(list && list->isVisible());
        // The count starts at 1 because the list opens on its first row: row 1 sends no Down key,
        // row 2 sends one. The keys go to whichever widget has the focus, so the list must have
        // taken it.
        for (int i = 1; i < row; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_FALSE(list->isVisible());
    }
    QStringList boxes() const {
        // Messages pile up until forget() is called, so comparing with a list of one also shows
        // that no second box came up.
        QStringList texts;
        for (const auto& m : ui.messageBox.shown()) texts << m.text;
        return texts;
    }
    static QString buttons(const cWizardForm& w) {
        // One letter for each of Previous, Next and Finish, with a dash for a disabled one: "P-F"
        // means that the user can go back or finish but not go on.
        return QString(w.cmdPrevious->isEnabled() ? 'P' : '-') + (w.cmdNext->isEnabled() ? 'N' : '-') +
               (w.cmdFinish->isEnabled() ? 'F' : '-');
    }
};

} // namespace

TEST_F(LetterPages, GeneratingALetterTakesTheFileAndTheLetterAndGoesThroughTheFilterPage) {
    run([&](LetterWizard& w) {
        // Nothing has been clicked yet, so 3 is the option the page opens with.
        EXPECT_EQ(w.page1->opgLetter->value().toInt(), 3);
        EXPECT_EQ(w.page1->opgLetter->button(3)->text(), "Generate Form");
        EXPECT_EQ(w.page1->lblFile->text(), "Select File ");
        QTest::mouseClick(w.cmdNext, Qt::LeftButton);
        EXPECT_EQ(w.currentpage(), 1);
        EXPECT_EQ(boxes(), QStringList{"File Name cannot be empty."});
        EXPECT_EQ(ui.messageBox.last().style, 16);
        EXPECT_EQ(ui.messageBox.last().title, appName());

        pick(w.page1->cmdFile, 2);
        // The text is trimmed because the description comes from a field 30 characters wide,
        // padded with blanks.
        EXPECT_EQ(w.page1->txtFile->text().trimmed(), "Tenant letters");
        QTest::mouseClick(w.cmdNext, Qt::LeftButton);
        ASSERT_EQ(w.currentpage(), 2);
        EXPECT_EQ(w.property("cletterfile").toString(), "TENANTS");
        EXPECT_EQ(w.property("noption").toInt(), 3);
        EXPECT_TRUE(w.property("cmodulename").toString().isEmpty());
        // The filter page has been put between pages 2 and 3, so page numbers from here on are
        // positions in this list: 3 is the filter and 4 is cntPage3.
        EXPECT_EQ(w.apages, (QStringList{"cntPage1", "cntPage2", "cntApplicantFilterPage", "cntPage3"}));
        EXPECT_EQ(w.nmaxpage(), 4);
        EXPECT_EQ(w.page3->grdRecords->RecordSource, "TENANTS");
        // A letter to choose, not a new one.
        EXPECT_TRUE(w.page2->txtSelectLetter->isVisible());
        EXPECT_FALSE(w.page2->txtMasterLetter->isVisible());
        EXPECT_FALSE(w.page2->txtDescription->isVisible());

        // Cleared so that the next check sees page 2's message by itself, without the one page 1
        // gave.
        ui.messageBox.forget();
        QTest::mouseClick(w.cmdNext, Qt::LeftButton);
        EXPECT_EQ(w.currentpage(), 2);
        EXPECT_EQ(boxes(), QStringList{"Letter Name cannot be empty."});
        pick(w.page2->cmdSelectLetter, 2);
        QTest::mouseClick(w.cmdNext, Qt::LeftButton);
        EXPECT_EQ(w.currentpage(), 3); // the applicant filter
        EXPECT_EQ(w.property("cmasterletter").toString(), "RECERT");
        // The filter is a plain awizardpage with nothing filled in, and it lets the user on
        // without asking.
        QTest::mouseClick(w.cmdNext, Qt::LeftButton);
        ASSERT_EQ(w.currentpage(), 4);
        EXPECT_TRUE(w.page3->grdRecords->isVisible());
        EXPECT_TRUE(w.page3->opgPrint->isVisible());
        EXPECT_EQ(w.page3->opgPrint->value().toInt(), 2);
        EXPECT_EQ(w.page3->grdRecords->column(2)->Caption, "Last Name");
        EXPECT_EQ(buttons(w), "--F"); // from the records, the wizard is finished
    });
}

TEST_F(LetterPages, CreatingALetterAsksForItsNameAndDescriptionOnTheLastPage) {
    run([&](LetterWizard& w) {
        QRadioButton* create = w.page1->opgLetter->button(1);
        // A click without a point lands in the middle of the widget, which can lie outside the
        // part a radio button reacts to when it is wider than its label.
        QTest::mouseClick(create, Qt::LeftButton, {}, QPoint(6, create->height() / 2)); // on its mark
        EXPECT_EQ(w.page1->opgLetter->value().toInt(), 1);
        pick(w.page1->cmdFile, 1);
        QTest::mouseClick(w.cmdNext, Qt::LeftButton);
        ASSERT_EQ(w.currentpage(), 2);
        // With two pages in the list page 2 is the last one, which is why Finish is enabled there
        // and Next is not.
        EXPECT_EQ(w.apages, (QStringList{"cntPage1", "cntPage2"}));
        EXPECT_EQ(buttons(w), "P-F");
        EXPECT_TRUE(w.page2->txtMasterLetter->isVisible());
        EXPECT_TRUE(w.page2->txtLetterBasedOn->isVisible());
        EXPECT_FALSE(w.page2->txtSelectLetter->isVisible());
        // Page 3 is not the current page, so isVisible would be false whatever the option did.
        // isVisibleTo asks whether the grid would show once its page does.
        EXPECT_FALSE(w.page3->grdRecords->isVisibleTo(w.page3));

        w.page2->txtMasterLetter->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(w.page2->txtMasterLetter, "rent notice");
        EXPECT_EQ(w.page2->txtMasterLetter->text().trimmed(), "RENT NOTICE");
        // Next is disabled on this last page, so the page's check is called directly. It also
        // hands the values to the wizard when it passes, as the properties read below show.
        EXPECT_FALSE(w.page2->AllowNext()); // no description yet
        EXPECT_EQ(boxes(), QStringList{"Letter Name or Description cannot be empty."});
        w.page2->txtDescription->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(w.page2->txtDescription, "Notice of a new rent");
        EXPECT_TRUE(w.page2->AllowNext());
        EXPECT_EQ(w.property("cmasterletter").toString(), "RENT NOTICE");
        EXPECT_TRUE(w.property("cbasefile").toString().isEmpty()); // based on no letter
        pick(w.page2->cmdLetterBasedOn, 1);
        EXPECT_TRUE(w.page2->AllowNext());
        EXPECT_EQ(w.property("cbasefile").toString(), "RENTINC");
        // Still the one message from the first call: the two later calls passed without a box.
        EXPECT_EQ(boxes().size(), 1);
    });
}

TEST_F(LetterPages, EveryPageHoldsItsControlsWhole) {
    run([&](LetterWizard& w) {
        // The element type is spelled out because the three pointers have different classes and
        // deduction would find no common one.
        for (letterpage* p : std::initializer_list<letterpage*>{w.page1, w.page2, w.page3}) {
            p->resize(p->sizeHint().expandedTo(p->size()));
            p->show();
            for (QWidget* child : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // Controls the chosen option hides are passed over, since a layout need not give
                // them a place.
                if (!child->isVisibleTo(p)) continue;
                EXPECT_TRUE(p->rect().contains(child->geometry())) << child->objectName().toStdString();
                // A control narrower than its minimum hint would cut its text. One without a hint
                // reports -1 and passes.
                EXPECT_GE(child->width(), child->minimumSizeHint().width()) << child->objectName().toStdString();
            }
        }
        EXPECT_GE(w.width(), w.page3->width());
    });
}
