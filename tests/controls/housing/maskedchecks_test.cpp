// The housing layer's telephone, zip code and social security boxes as a user leaves them: what
// they take, the message a refusal shows and that the focus then stays in the box.
#include "controls/htxtphone.h"
#include "forms/formsapp.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"
#include "platform/ui/scriptedui.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A form with a plain line edit beside the box under test, so that Tab has somewhere to go.
// Whether the focus arrives there or stays is how the tests tell an accepted value from a refused
// one.
struct MaskedChecks : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<FormsApp> env;
    rt::ui::ScriptedUi ui;
    QWidget form;
    // Declared after the form, so it is destroyed first and takes itself off the form's children;
    // in the other order the form would delete a member that was not allocated on the heap.
    QLineEdit other{&form};

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        env = std::make_unique<FormsApp>(dir.filePath("QV.ini"));
        new QVBoxLayout(&form);
        form.layout()->addWidget(&other);
        form.show();
        form.activateWindow();
        // focusWidget() reports a widget only in an active window, so the focus checks mean
        // nothing until this has succeeded.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // Enters the box, types (or has the program set the value first), and tries to leave it.
    void enterAndLeave(ctextbox* box, const QString& typed, const std::optional<QString>& set) {
        form.layout()->addWidget(box);
        static_cast<QWidget*>(box)->show();
        box->setFocus(Qt::OtherFocusReason);
        // Set once the box has the focus, so the value changes between entering and leaving, as
        // when the program fills a box the user is in.
        if (set) box->setValue(rt::Value(*set));
        // Typing starts at the first place of the mask; otherwise the digits would begin wherever
        // entering had left the cursor.
        box->setCursorPosition(0);
        if (!typed.isEmpty()) QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Tab);
    }
};

enum class Box { Phone, Zip, Ssno };

ctextbox* make(Box kind, QWidget* parent) {
    switch (kind) {
    case Box::Phone: return new htxtphone(parent);
    case Box::Zip: return new htxtzipcode(parent);
    case Box::Ssno: return new htxtssno(parent);
    }
    // Reached by none of the three kinds; it gives the function a result on the path after the
    // switch.
    return nullptr;
}

// The blank at the end belongs to the message, which is compared character for character.
const char* const kPhone = "Phone # Format must be (999)999-9999 ";
const char* const kZip = "Invalid Zip Code";
const char* const kSsno = "Social Security No. Format is 999-99-9999";

} // namespace

TEST_F(MaskedChecks, EachBoxTakesWhatItsCheckAllowsAndRefusesTheRestWithItsMessage) {
    // The phone check looks at the number and not the area code: "(abc)555-0100" passes while
    // "(614)55x-0100" does not. The zip check objects to blanks inside a group: "43215 6789" has
    // its blank in sixth place and passes, "43 15" has it in third and fails. "4321" shows that a
    // short zip code is accepted.
    struct Case {
        const char* name;
        Box box;
        const char* typed;
        std::optional<QString> set; // a value the program put there before the user left
        bool accepted;
        const char* message;        // "" for none
        // An unfinished value can keep its blank: eight digits in the social security box read
        // back as "123-45-678 ", whereas nine in the phone box give "(614)555-010" with nothing
        // after it.
        const char* value;          // what the box then holds
    } const cases[] = {
        {"phone untouched", Box::Phone, "", {}, true, "", ""},
        {"phone typed whole", Box::Phone, "6145550100", {}, true, "", "(614)555-0100"},
        {"phone blank area code", Box::Phone, "", QString("(   )555-0100"), true, "", "(   )555-0100"},
        {"phone last digit missing", Box::Phone, "614555010", {}, false, kPhone, "(614)555-010"},
        {"phone letter in the number", Box::Phone, "", QString("(614)55x-0100"), false, kPhone, "(614)55x-0100"},
        {"phone letter at the end", Box::Phone, "", QString("(614)555-010x"), false, kPhone, "(614)555-010x"},
        {"phone letters in the area code", Box::Phone, "", QString("(abc)555-0100"), true, "", "(abc)555-0100"},
        {"zip five digits", Box::Zip, "43215", {}, true, "", "43215"},
        {"zip four digits", Box::Zip, "4321", {}, true, "", "4321"},
        {"zip five, a blank and four", Box::Zip, "43215 6789", {}, true, "", "43215 6789"},
        {"zip letters and a hyphen pass", Box::Zip, "K1A-0B1", {}, true, "", "K1A-0B1"},
        {"zip blank among the first five", Box::Zip, "43 15", {}, false, kZip, "43 15"},
        {"zip blank among the last four", Box::Zip, "43215678 9", {}, false, kZip, "43215678 9"},
        {"zip left empty", Box::Zip, "", {}, true, "", ""},
        {"ssno empty", Box::Ssno, "", {}, true, "", ""},
        {"ssno nine digits", Box::Ssno, "123456789", {}, true, "", "123-45-6789"},
        {"ssno eight digits", Box::Ssno, "12345678", {}, false, kSsno, "123-45-678 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case counts its own messages, so those of the case before are dropped first.
        ui.messageBox.forget();
        ctextbox* box = make(c.box, &form);
        enterAndLeave(box, QString::fromLatin1(c.typed), c.set);
        // One comparison serves both outcomes: an accepted value must have let the focus go, a
        // refused one must have held it.
        EXPECT_EQ(QApplication::focusWidget() == box, !c.accepted);
        EXPECT_EQ(box->value().toString(), c.value);
        if (*c.message) {
            ASSERT_EQ(ui.messageBox.shown().size(), 1);
            EXPECT_EQ(ui.messageBox.last().text, c.message);
            EXPECT_EQ(ui.messageBox.last().style, 0); // a plain box with OK alone
        } else {
            EXPECT_TRUE(ui.messageBox.shown().isEmpty());
        }
        // Removed from the form and its layout before the next case, so that one box at a time
        // stands beside the line edit in the Tab order.
        delete box;
    }
}

TEST_F(MaskedChecks, ARefusedBoxKeepsTheFocusUntilItsValuePasses) {
    auto* box = new htxtssno(&form);
    enterAndLeave(box, "1234", {});
    EXPECT_EQ(QApplication::focusWidget(), box);
    // Nothing was typed since the first refusal, so the check has to run at every attempt to leave
    // and not just after a change. That makes two messages.
    QTest::keyClick(box, Qt::Key_Tab); // still too short: asked again
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(ui.messageBox.shown().size(), 2);
    // From the start of the mask the nine new digits replace the 1234 typed before, and the mask
    // supplies the hyphens.
    box->setCursorPosition(0);
    QTest::keyClicks(box, "987654321");
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &other);
    EXPECT_EQ(box->value().toString(), "987-65-4321");
}

TEST_F(MaskedChecks, APrototypeFormExemptsThePhoneAndSsnBoxesButNotTheZipCode) {
    // The property sits on the form and not on the boxes, so it must be there before a box is
    // left.
    form.setProperty("lPrototypeForm", true);
    const struct {
        Box box;
        const char* typed;
        bool accepted;
    } cases[] = {{Box::Phone, "614", true}, {Box::Ssno, "12", true}, {Box::Zip, "1 3", false}};
    for (const auto& c : cases) {
        ctextbox* box = make(c.box, &form);
        enterAndLeave(box, QString::fromLatin1(c.typed), {});
        EXPECT_EQ(QApplication::focusWidget() == box, !c.accepted) << c.typed;
        delete box;
    }
    // The messages are not cleared between cases, so one in all means that the short phone and
    // social security values gave none and the zip code gave its own.
    EXPECT_EQ(ui.messageBox.shown().size(), 1);
    EXPECT_EQ(ui.messageBox.last().text, kZip);
}

TEST_F(MaskedChecks, TheAgencyFormsZipMaskPassesUntouchedAndWithFiveDigits) {
    for (const char* typed : {"", "43215"}) {
        auto* box = new htxtzipcode(&form);
        // This mask has a fixed hyphen in sixth place, so even an untouched box holds "-" and five
        // digits read "43215-". The check must take neither for an unfinished code.
        box->setInputMask("XXXXX-XXXX");
        enterAndLeave(box, QString::fromLatin1(typed), {});
        EXPECT_EQ(QApplication::focusWidget(), &other) << typed;
        EXPECT_EQ(box->value().toString(), QString::fromLatin1(*typed ? "43215-" : "-"));
        delete box;
    }
    EXPECT_TRUE(ui.messageBox.shown().isEmpty());
}

TEST_F(MaskedChecks, TheBoxesAreMadeByNameWithTheirMasks) {
    // The library is loaded before its classes are asked for by name.
    rt::loadedModules(rt::ModuleKind::ClassLibrary).load("libs\\controls.vcx");
    const struct {
        const char* name;
        const char* mask;
    } cases[] = {{"htxtphone", "(999)999-9999"}, {"HTXTZIPCODE", "XXXXXXXXXX"}, {"htxtssno", "999-99-9999"}};
    for (const auto& c : cases) {
        // The upper-case HTXTZIPCODE in the table shows that names are found whatever their case.
        // The holder returned here owns the box, so the cast pointer is good for this turn of the
        // loop.
        auto made = rt::ClassRegistry::instance().create(c.name);
        auto* box = qobject_cast<atextbox*>(made.get());
        ASSERT_TRUE(box) << c.name;
        EXPECT_EQ(box->InputMask(), c.mask);
        EXPECT_TRUE(rt::ClassRegistry::instance().isA(c.name, "ctextbox"));
    }
}
