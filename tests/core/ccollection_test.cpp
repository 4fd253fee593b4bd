/*
 * Exercises collections that refer to objects, create their children from a table, or count how
 * often a toolbar is in use. A factory installed for each test turns class names into small
 * objects and answers null for any other name, which is how failed creation is brought about.
 * Positions start at 1, so 0 means not found, and text look-ups ignore case.
 */
#include "core/app/ccollection.h"

#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// A few framework-like classes the collections create by name.
class cformA : public ccustom {
    Q_OBJECT
    Q_PROPERTY(QString caption MEMBER caption)
public:
    using ccustom::ccustom;
    QString caption;
};

class ctoolA : public ccustom {
    Q_OBJECT
    Q_PROPERTY(bool Enabled MEMBER enabled)
public:
    using ccustom::ccustom;
    // Starts true so that the first setenabled(false) makes a visible change.
    bool enabled = true;
};

class TwoChildren : public cchildcollection {
    Q_OBJECT
public:
    // Can be changed before Init, which is when the table is built, so a test can make the second
    // child impossible to create.
    QString second = "ctoolA";
    // Each row holds a class and an object name. A row without a name gets an o before its class,
    // here octoolA. The return value is the number of rows.
    int loadchildren() override {
        aChildren = {{"cformA", "oForms"}, {second, ""}};
        return 2;
    }
};

struct CollectionFixture : ::testing::Test {
    void SetUp() override {
        // The factory is static and shared by all collections, so TearDown clears it again.
        CCollection::setFactory([](const QString& cls) -> QObject* {
            if (cls.compare("cformA", Qt::CaseInsensitive) == 0) return new cformA;
            if (cls.compare("ctoolA", Qt::CaseInsensitive) == 0) return new ctoolA;
            return nullptr;
        });
    }
    void TearDown() override { CCollection::setFactory({}); }
};

} // namespace

// An object made from a class name is called ocformA and can be removed by that name in any case.
// Removing it twice, or adding an unknown class, returns false and leaves the count alone.
TEST_F(CollectionFixture, ReferenceCollectionStartsEmptyAndEmptiesAgain) {
    CReferenceCollection forms;
    EXPECT_EQ(forms.getobjectcount(), 0);
    EXPECT_TRUE(forms.isempty());
    EXPECT_TRUE(forms.add("cformA"));
    EXPECT_EQ(forms.getobjectcount(), 1);
    EXPECT_EQ(forms.member(1)->objectName(), "ocformA");
    EXPECT_TRUE(forms.remove("ocforma"));
    EXPECT_TRUE(forms.isempty());
    EXPECT_FALSE(forms.remove("ocforma"));
    EXPECT_FALSE(forms.add("nosuchclass"));
    EXPECT_TRUE(forms.isempty());
}

TEST_F(CollectionFixture, GetFromBackFindsTheLastOfAClass) {
    CReferenceCollection forms;
    // Declared after the collection, so they are destroyed before it, second while it is still a
    // member.
    cformA first, second, other;
    first.setObjectName("first");
    second.setObjectName("second");
    forms.add(&first);
    forms.add(&second);
    EXPECT_EQ(forms.getfromback("CFORMA"), &second);
    EXPECT_EQ(forms.get("cforma"), &first);
    EXPECT_EQ(forms.get(2), &second);
    EXPECT_EQ(forms.get(3), nullptr);
    EXPECT_EQ(forms.get(0), nullptr);
    // The result is the position from the front, 2 for the second member, even with -1 as the
    // third argument.
    EXPECT_EQ(forms.scan("second", QString(), -1), 2);
    // A key that is neither text nor an object, without a property, finds nothing.
    EXPECT_EQ(forms.scan(QVariant(3.5)), 0);
    // Removing a reference leaves the object alive.
    forms.remove("first");
    EXPECT_EQ(first.objectName(), "first");
}

// Both the property name and the text value match without regard to case; an object matches by
// identity.
TEST_F(CollectionFixture, ScanByPropertyValueAndByObject) {
    CReferenceCollection forms;
    cformA a, b;
    a.caption = "Users";
    b.caption = "Rights";
    forms.add(&a);
    forms.add(&b);
    EXPECT_EQ(forms.scan("RIGHTS", "caption"), 2);
    EXPECT_EQ(forms.scan("rights", "CAPTION"), 2);
    EXPECT_EQ(forms.scan("nothing", "caption"), 0);
    EXPECT_EQ(forms.scan(QVariant::fromValue<QObject*>(&b)), 2);
}

TEST_F(CollectionFixture, ChildCollectionCreatesItsTableAndFindsByNameOrClass) {
    TwoChildren app;
    ASSERT_TRUE(app.Init());
    EXPECT_EQ(app.getobjectcount(), 2);
    EXPECT_EQ(app.get("oforms")->objectName(), "oForms");
    EXPECT_EQ(app.get("CFORMA"), app.get("oforms")); // class is tried first
    EXPECT_EQ(app.get("octoola")->objectName(), "octoolA");
    EXPECT_TRUE(app.remove(1));
    EXPECT_EQ(app.getobjectcount(), 1);
}

// The first row can be created and the second cannot. The count of 0 shows that the child already
// made does not stay behind.
TEST_F(CollectionFixture, ChildThatCannotBeCreatedRefusesTheCollection) {
    TwoChildren app;
    app.second = "missing";
    EXPECT_FALSE(app.Init());
    EXPECT_EQ(app.getobjectcount(), 0);
}

// Releasing the first child closes the gap, so octoolA moves from position 2 to 1.
TEST_F(CollectionFixture, ReleasedChildLeavesTheCollection) {
    TwoChildren app;
    ASSERT_TRUE(app.Init());
    static_cast<ccustom*>(app.get("oForms"))->release();
    EXPECT_EQ(app.getobjectcount(), 1);
    EXPECT_EQ(app.get(1)->objectName(), "octoolA");
}

TEST_F(CollectionFixture, ToolbarClassAddedTwiceCountsItsUses) {
    CToolbarCollection bars;
    ASSERT_TRUE(bars.add("ctoolA"));
    ASSERT_TRUE(bars.add("ctoolA"));
    EXPECT_EQ(bars.getobjectcount(), 1);
    EXPECT_EQ(bars.usecount("ctoolA"), 2);
    // A QPointer turns null when its object is destroyed. No event loop runs here, so the last
    // remove has to delete the toolbar at once.
    QPointer<QObject> bar = bars.get(1);
    bars.remove("ctoolA");
    EXPECT_EQ(bars.usecount("ctoolA"), 1);
    bars.remove("ctoolA");
    EXPECT_TRUE(bars.isempty());
    EXPECT_TRUE(bar.isNull()); // the last use ended the toolbar the collection made
}

// One member has only an Enabled property and the other is a real widget; both must follow the
// switch in each direction.
TEST_F(CollectionFixture, SetEnabledReachesEveryMember) {
    CToolbarCollection bars;
    bars.add("ctoolA");
    QToolBar widgetBar;
    bars.add(&widgetBar);
    bars.setenabled(false);
    EXPECT_FALSE(static_cast<ctoolA*>(bars.get(1))->enabled);
    EXPECT_FALSE(widgetBar.isEnabled());
    bars.setenabled(true);
    EXPECT_TRUE(static_cast<ctoolA*>(bars.get(1))->enabled);
    EXPECT_TRUE(widgetBar.isEnabled());
}

#include "ccollection_test.moc"
