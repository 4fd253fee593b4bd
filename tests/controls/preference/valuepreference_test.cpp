// The whole-number box and the option group as preference controls: what they show for the
// stored entry, what the user's change makes of the value, what OK writes, and that a change
// marks the form's data.
#include "controls/cintegertextboxpreference.h"
#include "controls/coptionpreference.h"
#include "core/basecontrols/coptiongroup.h"
#include "core/basecontrols/ctextbox.h"
#include "preferenceform.h"

#include <QRadioButton>

namespace {

// Covers the two preference controls that hold a number as text. Init turns the stored entry, or
// the form's value in its place, into what the control shows; leaving the number box or clicking
// an option updates cpreferencevalue, and writepreferencevalue() then stores that text. The number
// cases share one shown form, so all boxes are created first and then visited in turn. The option
// cases check Init and the write without showing the form.
struct NumberCase {
    const char* stored; // nullptr: no entry
    const char* initial;
    const char* shown; // the box's text, blanks aside
    const char* typed; // empty: left untouched
    const char* value; // after leaving the box
};

TEST_F(PreferenceForm, TheNumberBoxShowsTheEntryAsANumberAndStoresTheWholeNumberWhenLeft) {
    // Conversion works on the entry's number: "2.6" is rounded to 3 and "0042" loses its zeros. An
    // entry that is no number counts as 0, so "abc" gives "0" and not the form's "10".
    const NumberCase cases[] = {
        {" 25 ", "", "25", "7", "7"},
        {" 25 ", "", "25", "", "25"},
        {"abc", "10", "0", "", "0"},
        {nullptr, "30", "30", "", "30"},
        {nullptr, "", "0", "1234567890", "1234567890"},
        {"2.6", "", "3", "", "3"},
        {"0042", "", "42", "", "42"},
    };
    int n = 0;
    std::vector<std::pair<QString, cintegertextboxpreference*>> boxes;
    QStringList before;
    for (const NumberCase& c : cases) {
        const QString entry = QStringLiteral("gnNumber%1").arg(++n);
        if (c.stored) store(entry, c.stored);
        auto* box = make<cintegertextboxpreference>(entry, c.initial);
        ASSERT_TRUE(box->Init());
        boxes.emplace_back(entry, box);
        // Keeps the entry as stored, for example "0042" or "<missing>", to prove later that
        // leaving the box wrote nothing.
        before.append(stored(entry));
    }
    // Ten places, just enough for the typed 1234567890.
    EXPECT_EQ(boxes.front().second->txtValue->InputMask(), "9999999999");
    showForm();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const NumberCase& c = cases[i];
        auto* box = boxes[i].second;
        SCOPED_TRACE(std::string(c.stored ? c.stored : "(none)") + " / " + c.initial + " / " +
                     c.typed);
        EXPECT_EQ(box->txtValue->text().trimmed(), c.shown);
        // The boxes share one form, so a mark left by the box before is cleared.
        form->setProperty("ldatamodified", false);
        typeAndLeave(box->txtValue, c.typed);
        EXPECT_EQ(box->cpreferencevalue, c.value);
        // Leaving an untouched box may still rewrite the value as a whole number, but that is not
        // a change by the user.
        EXPECT_EQ(modified(), *c.typed != 0);
        EXPECT_EQ(stored(boxes[i].first), before[i]); // nothing written yet
        box->writepreferencevalue();
        EXPECT_EQ(stored(boxes[i].first), c.value);
    }
}

struct OptionCase {
    const char* stored; // nullptr: no entry
    const char* initial;
    int buttons;
    int chosen;
    const char* value;
};

TEST_F(PreferenceForm, TheOptionGroupChoosesTheStoredNumberAndAnEmptyEntryReadsAsOne) {
    // A missing, empty or blank entry gives way to the form's value, and if that is empty too the
    // first button is chosen.
    const OptionCase cases[] = {
        {nullptr, "", 2, 1, "1"}, {"", "", 2, 1, "1"},       {"  ", "", 2, 1, "1"},
        {"", "2", 2, 2, "2"}, // an empty entry falls back to the form's value
        {"2", "", 2, 2, "2"},     {nullptr, "2", 2, 2, "2"}, {"3", "1", 3, 3, "3"},
    };
    int n = 0;
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "(none)") + " / " + c.initial);
        const QString entry = QStringLiteral("gcOption%1").arg(++n);
        if (c.stored) store(entry, c.stored);
        auto* group = make<coptionpreference>(entry, c.initial);
        // The buttons must exist before Init chooses one: "3" needs a third.
        group->opgOption->setButtonCount(c.buttons);
        ASSERT_TRUE(group->Init());
        EXPECT_EQ(group->opgOption->value().toInt(), c.chosen);
        EXPECT_TRUE(group->opgOption->button(c.chosen)->isChecked());
        EXPECT_EQ(group->cpreferencevalue, c.value);
        EXPECT_EQ(group->cvalue, c.value);
        group->writepreferencevalue();
        // The number is written even where there was no entry before.
        EXPECT_EQ(stored(entry), c.value);
    }
    // Checked once after all cases: neither Init nor the write marks the form.
    EXPECT_FALSE(modified());
}

TEST_F(PreferenceForm, ChoosingAnOptionSetsItsNumberAndMarksTheFormsData) {
    auto* group = make<coptionpreference>("gcFormPosition");
    ASSERT_EQ(group->opgOption->ButtonCount(), 2);
    ASSERT_TRUE(group->Init());
    showForm();
    EXPECT_FALSE(modified());
    // From no entry, which reads as 1, the click moves the choice to the second of the two default
    // buttons.
    click(group->opgOption->button(2));
    EXPECT_EQ(group->cpreferencevalue, "2");
    EXPECT_TRUE(modified());
    EXPECT_EQ(stored("gcFormPosition"), "<missing>");
    group->writepreferencevalue();
    EXPECT_EQ(stored("gcFormPosition"), "2");
}

} // namespace
