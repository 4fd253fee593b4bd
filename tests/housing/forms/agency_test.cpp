// The agency record form on the sample agency: what it shows, that it offers no other record,
// an edit saved (the session's agency name follows), and an empty agency table, where it opens
// on a new record that its save creates.
#include "housing/forms/housingforms.h"

#include "admin/ainformation.h"
#include "admin/hagencyentryform.h"
#include "controls/csearchtextbox.h"
#include "controls/czipcodetextbox.h"
#include "controls/housingcontrols.h"
#include "platform/data/database.h"
#include "platform/data/statement.h"

#include <QApplication>

using namespace housingtest;

namespace {

// Gives the tests an information object of their own behind goQV, so that they can read the agency
// name the save leaves there.
class Agency : public HousingForms {
protected:
    void SetUp() override {
        // The base goes first: it copies the database and makes the application object, and only
        // then is goQV pointed at this test's object.
        HousingForms::SetUp();
        info = new aInformation;
        goQV = info;
    }
    void TearDown() override {
        // The base closes the open forms and drops the application while `info` still exists;
        // deleting it first would leave them with a dangling goQV.
        HousingForms::TearDown();
        delete info;
    }
    // Opens the modal form; `script` works it while it is open, then it is closed with Exit.
    void withform(const std::function<void(hagencyentryform*)>& script) {
        // The script is queued before DoForm, because a modal form keeps DoForm from returning
        // until it closes. `ran` stays false when no new form came up. A form of another class
        // reaches the script as null, which is why each script begins with an ASSERT on it.
        bool ran = false;
        whileopen([&](CBaseForm* f) { script(dynamic_cast<hagencyentryform*>(f)); }, ran);
        DoForm("hagencyentryform");
        EXPECT_TRUE(ran) << "the agency form did not open";
    }
    // Replaces the text as a user would: select all, delete, type. The closing Tab moves the focus
    // on, so the box goes through its normal leaving steps before the test presses a button.
    static void typeinto(QWidget* box, const QString& text) {
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    aInformation* info = nullptr;
};

TEST_F(Agency, OpensOnTheAgencyWithNoOtherRecordToGoToAndSavesAnEdit) {
    withform([&](hagencyentryform* f) {
        ASSERT_TRUE(f);
        // The window must be active before the focus check and the typing below, since keyboard
        // focus belongs to the active window.
        activate(f);
        EXPECT_EQ(f->caption(), "Agency");
        EXPECT_TRUE(f->ismodal());
        EXPECT_EQ(f->txtAgyName->text().trimmed(), "State Highway Safety Office");
        EXPECT_EQ(f->txtAgyAddr1->text().trimmed(), "400 Capitol Mall");
        EXPECT_EQ(f->txtAgyCity->text().trimmed(), "Riverton");
        EXPECT_EQ(f->txtAgyState->text().trimmed(), "MN");
        EXPECT_EQ(f->txtAgyZip->text().trimmed(), "55101-1234");
        EXPECT_EQ(f->txtPhone->text().trimmed(), "(651)555-0142");
        EXPECT_EQ(f->focusWidget(), f->txtAgyName);
        for (const char* gone : {"cmdTop", "cmdPrior", "cmdNext", "cmdBottom", "cmdNew", "cmdDelete"})
            EXPECT_FALSE(hasbutton(f, gone)) << gone;
        EXPECT_TRUE(hasbutton(f, "cmdSave"));
        typeinto(f->txtAgyName, "Office of Traffic Safety");
        typeinto(f->txtAgyCity, "St. Paul");
        press(f, "cmdSave");
        // No message box may have come up, neither a complaint about the values nor a question on
        // saving.
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join("|").toStdString();
    });
    // Read after the form has closed and through a separate connection, so these are the values in
    // the file, not those held in the form's cursor.
    EXPECT_EQ(stored("Agency", "cname", "cid", "000001"), "Office of Traffic Safety");
    EXPECT_EQ(stored("Agency", "ccity", "cid", "000001"), "St. Paul");
    EXPECT_EQ(stored("Agency", "cphoneno", "cid", "000001"), "(651)555-0142"); // untouched, as it was
    // The condition becomes 'all' = ? with "all" bound to it, which is true for every row, so this
    // counts the whole table: the edit added no row.
    EXPECT_EQ(count("Agency", "'all'", "all"), 1);
    EXPECT_EQ(info->cagencyname, "Office of Traffic Safety");
}

TEST_F(Agency, WithoutAnAgencyRowItOpensOnANewOneThatItsSaveCreates) {
    {
        // The inner scope lets go of this handle before the form opens the same file.
        auto db = rt::Database::open(tarvo);
        db->connection().execute("DELETE FROM Agency");
    }
    withform([&](hagencyentryform* f) {
        ASSERT_TRUE(f);
        activate(f);
        EXPECT_TRUE(f->txtAgyName->text().trimmed().isEmpty());
        typeinto(f->txtAgyName, "County Housing Authority");
        press(f, "cmdSave");
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join("|").toStdString();
    });
    // One row in all and one with the typed name: together they show that the save made exactly
    // one record.
    EXPECT_EQ(count("Agency", "'all'", "all"), 1);
    EXPECT_EQ(count("Agency", "cname", "County Housing Authority"), 1);
    EXPECT_EQ(info->cagencyname, "County Housing Authority");
}

} // namespace
