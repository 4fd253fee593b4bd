// cset holds a run-time setting for a while; csetall sets a property on every member.
#include "core/settings/cset.h"
#include "core/settings/csetall.h"
#include "platform/env/setcommand.h"
#include "platform/ui/scriptedui.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace {

TEST(CSet, HoldsASettingAndItsTargetUntilItGoes) {
    // The settings outlive each test, so the starting values are set here and not taken for
    // granted.
    rt::env::set("CENTURY", "OFF");
    rt::env::set("CENTURYTO", "19");
    rt::env::set("ROLLOVER", "5");
    {
        cset century;
        // The number goes to CENTURYTO, the target that belongs to CENTURY, while the word goes to
        // CENTURY itself. The setting's name may be in small letters.
        ASSERT_TRUE(century.Init("century", "ON", 20));
        EXPECT_EQ(century.getsetcommand(), "CENTURY");
        EXPECT_EQ(rt::env::get("CENTURY"), "ON");
        EXPECT_EQ(rt::env::get("CENTURYTO"), "20");
        EXPECT_EQ(century.uoldvalue, QVariant("OFF"));
        // Changed behind the guard's back and still 5 after the block: holding CENTURY also saves
        // the rollover, even though Init was not given one.
        rt::env::set("ROLLOVER", "30");
    }
    EXPECT_EQ(rt::env::get("CENTURY"), "OFF");
    EXPECT_EQ(rt::env::get("CENTURYTO"), "19");
    EXPECT_EQ(rt::env::get("ROLLOVER"), "5");
}

TEST(CSet, ANumberGoesToTheSettingItselfWhenItHasNoTarget) {
    rt::env::set("DECIMALS", "2");
    {
        cset decimals;
        // DECIMALS has no separate target, so the 4 is its value and not an addition to it.
        ASSERT_TRUE(decimals.Init("DECIMALS", 4));
        EXPECT_EQ(decimals.get(), "4");
    }
    EXPECT_EQ(rt::env::get("DECIMALS"), "2");
}

TEST(CSet, NoRestoreKeepsTheNewValue) {
    rt::env::set("EXACT", "OFF");
    {
        cset exact;
        // The last argument turns the restoring off, and the empty value before it says that no
        // target is given.
        ASSERT_TRUE(exact.Init("EXACT", "ON", QVariant(), true));
    }
    EXPECT_EQ(rt::env::get("EXACT"), "ON");
    // Nothing puts the setting back in this case, so the test does it for those that follow.
    rt::env::set("EXACT", "OFF");
}

TEST(CSet, RefusesWithoutASettingAndSwallowsErrors) {
    cset none;
    EXPECT_FALSE(none.Init());
    EXPECT_FALSE(none.Init(QString("   ")));
    // A number is no name of a setting and is refused like blank text.
    EXPECT_FALSE(none.Init(12));
    rt::env::set("DELETED", "OFF");
    cset bad;
    // The setting's refusal does not come out as an exception: Init answers false and lerror keeps
    // the fact.
    EXPECT_FALSE(bad.Init("DELETED", "MAYBE"));
    EXPECT_TRUE(bad.lerror);
    cset truth;
    // A logical value is not taken for ON, so DELETED must still be OFF at the end.
    EXPECT_FALSE(truth.Init("DELETED", true));
    EXPECT_EQ(rt::env::get("DELETED"), "OFF");
}

// A member with a caption and a method that counts its calls.
class Member : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER caption)
    Q_PROPERTY(bool Enabled MEMBER enabled)
public:
    Member(QObject* parent, const char* name) : QObject(parent) { setObjectName(name); }
    // Must be invokable, because csetall is given the method's name as text and finds it through
    // the meta-object.
    Q_INVOKABLE void Refresh() { ++refreshed; }
    QString caption;
    bool enabled = true;
    int refreshed = 0;
};

struct SetAll : ::testing::Test {
    rt::ui::ScriptedUi ui;
    // The tree under the form is a, box with inner inside it, and a plain object without the
    // properties. The form owns them all and must be declared before them.
    Member form{nullptr, "frm"};
    Member* a = new Member(&form, "a");
    Member* box = new Member(&form, "box");
    Member* inner = new Member(box, "inner");
    QObject* plain = new QObject(&form);
    void SetUp() override { form.caption = "Form"; }
};

TEST_F(SetAll, SetsThePropertyOnEveryMemberNestedOnesIncluded) {
    csetall all;
    EXPECT_TRUE(all.send(&form, "Enabled", false)); // the plain object, without Enabled, is skipped
    EXPECT_FALSE(a->enabled);
    EXPECT_FALSE(box->enabled);
    EXPECT_FALSE(inner->enabled);
    EXPECT_TRUE(ui.messageBox.shown().isEmpty());
}

TEST_F(SetAll, NoContainerLeavesNestedMembersAlone) {
    csetall all;
    // The last argument keeps the walk on the form's direct children: box itself is still set, but
    // inner inside it is not.
    all.send(&form, "Enabled", false, QString(), true);
    EXPECT_FALSE(box->enabled);
    EXPECT_TRUE(inner->enabled);
}

TEST_F(SetAll, CallsAMethodAndEvaluatesAnExpressionPerMember) {
    csetall all;
    all.send(&form, "Refresh()", QVariant());
    EXPECT_EQ(a->refreshed, 1);
    EXPECT_EQ(inner->refreshed, 1);
    box->caption = "Box";
    // Text in brackets is evaluated anew for each member, with this as the member being set. For a
    // the parent is the form, giving Form/a; for inner it is box, giving Box/inner.
    all.send(&form, "Caption", "(this.parent.Caption + '/' + this.Name)");
    EXPECT_EQ(a->caption, "Form/a");
    EXPECT_EQ(inner->caption, "Box/inner");
    // The expression is rewritten once for all members: this.parent becomes PARENT and this
    // becomes MEMBER, with names in capitals and the quoted slash untouched.
    EXPECT_EQ(all.cevalexpr, "(PARENT.CAPTION + '/' + MEMBER.NAME)");
}

TEST_F(SetAll, WithErrorWaitTheFirstErrorIsShownAndTheWalkStops) {
    // The plain object has no Enabled either and stands before the new one, so it would be the
    // first error in its place.
    delete plain;
    auto* first = new QObject(&form);
    first->setObjectName("first");
    first->setParent(nullptr);
    first->setParent(&form); // now the last member
    csetall all;
    // The last argument asks for errors to be shown. In the first test of this fixture a member
    // without the property was skipped silently and send still answered true.
    EXPECT_FALSE(all.send(&form, "Enabled", false, QString(), true, true));
    EXPECT_TRUE(all.lerrorflag);
    ASSERT_EQ(ui.messageBox.shown().size(), 1);
    EXPECT_EQ(ui.messageBox.last().title, "SetAll Class Error Mode");
    EXPECT_EQ(ui.messageBox.last().style, 48);
    EXPECT_TRUE(ui.messageBox.last().text.endsWith("\r\rfirst.Enabled"));
    delete first;
}

} // namespace

#include "setguards_test.moc"
