// Relations of a data environment: made once its cursors are open.
#include "core/data/cdataenvironment.h"
#include "core/data/crelation.h"
#include "core/data/ctablecursor.h"
#include "platform/data/datafixture.h"
#include "platform/object/classregistry.h"
#include "platform/ui/scriptedui.h"
#include "testdataenvhost.h"

using namespace datatest;

namespace {

class relparent : public CTableCursor {
public:
    relparent() { CursorSource = "person"; }
};

// A second cursor on the table, ordered by cid, as the relation's child.
class relchild : public CTableCursor {
public:
    relchild() { CursorSource = "person"; }
    // Both cursors read the same table, so this one needs an alias of its own. It is set after the
    // base Init, and open() and PersonByKey's ChildAlias both look the cursor up as "bykey".
    bool Init(CDataEnvironment* env) override {
        const bool made = CTableCursor::Init(env);
        Alias = "bykey";
        return made;
    }
    // The base call must come first, since only then does the session hold a cursor under Alias.
    // The order matters to the relation, which finds the child row by looking the parent's value
    // up in the child's current order.
    void open(rt::DataSession& s) override {
        CTableCursor::open(s);
        rt::Cursor* c = s.cursor(Alias);
        c->addTag("cid", {"cid"});
        c->setOrder("cid");
    }
};

class PersonByKey : public CRelation {
public:
    explicit PersonByKey(QString expression = "CID") {
        ParentAlias = "person";
        ChildAlias = "bykey";
        RelationalExpr = expression;
    }
};

class RelationEnv : public CDataEnvironment {
public:
    explicit RelationEnv(QString relation) : m_relation(std::move(relation)) {
        cdefaultdatabasename = "PEOPLE";
    }
    void LoadCursors() override { aCursors = {"relparent", "relchild"}; }
    void LoadRelations() override { aRelations = {m_relation}; }
    mutable double clock = 1000.0;

protected:
    // Each reading moves the clock on by 0.4, so the first answers 1000.4 and the second 1000.8.
    // The field is mutable because this method is const.
    double secondsSinceMidnight() const override { return clock += 0.4; }

private:
    QString m_relation;
};

// The names registered here are the strings RelationEnv puts in aCursors and aRelations.
// PersonByNothing makes the same class as PersonByKey, but with an expression that names no field.
const rt::ClassRegistration r1("", "relparent", "CTableCursor", [] { return new relparent; });
const rt::ClassRegistration r2("", "relchild", "CTableCursor", [] { return new relchild; });
const rt::ClassRegistration r3("", "PersonByKey", "CRelation", [] { return new PersonByKey; });
const rt::ClassRegistration r4("", "PersonByNothing", "CRelation",
                               [] { return new PersonByKey("CNOSUCH"); });
const rt::ClassRegistration r5("", "CRelation_direct", "CRelation", [] { return new CRelation; });

class EnvironmentRelations : public PeopleTest {
protected:
    void SetUp() override {
        PeopleTest::SetUp();
        session.closeAll();
        host.settings["local databases/people"] = dir.path();
        DataEnvHost::install(&host);
    }
    // The host is a member of the fixture, so the installed pointer has to be withdrawn before the
    // fixture is destroyed.
    void TearDown() override { DataEnvHost::install(nullptr); }

    TestHost host;
    rt::ui::ScriptedUi ui;
    rt::DataSession::Activation current{session};
};

} // namespace

TEST_F(EnvironmentRelations, TheChildFollowsTheParentOnceTheCursorsAreOpen) {
    RelationEnv env("PersonByKey");
    // Starts out true so that the check below proves Init wrote the flag.
    bool failed = true;
    ASSERT_TRUE(env.Init(&failed));
    EXPECT_FALSE(failed);
    EXPECT_NE(env.member("oPersonByKey"), nullptr);
    rt::Cursor& parent = *session.cursor("person");
    rt::Cursor& child = *session.cursor("bykey");
    parent.go(3);
    EXPECT_EQ(child.value("cid").toString(), "P00003");
    parent.skip();
    EXPECT_EQ(child.value("cid").toString(), "P00004");
}

TEST_F(EnvironmentRelations, ARelationThatCannotBeMadeFailsTheOpening) {
    RelationEnv env("PersonByNothing");
    bool failed = false;
    // Init still answers true here; the failure shows in the flag and in lastError().
    ASSERT_TRUE(env.Init(&failed));
    EXPECT_TRUE(failed);
    ASSERT_TRUE(env.lastError());
    EXPECT_EQ(env.lastError()->number(), rt::errc::FieldNotFound);
}

TEST_F(EnvironmentRelations, CRelationItselfIsAbstract) {
    auto direct = rt::ClassRegistry::instance().create("CRelation_direct");
    EXPECT_FALSE(qobject_cast<CRelation*>(direct.get())->Init(nullptr));
    EXPECT_TRUE(rt::ClassRegistry::instance().isA("PersonByKey", "relation"));
    RelationEnv env("CRelation_direct");
    // Within an environment the refused relation does not make Init answer false, but no member is
    // added for it.
    ASSERT_TRUE(env.Init());
    EXPECT_EQ(env.member("oCRelation_direct"), nullptr);
}
