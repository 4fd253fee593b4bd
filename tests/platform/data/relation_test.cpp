// Relations of a data session: the child cursor follows the parent's record pointer.
#include "platform/data/datafixture.h"

using namespace datatest;

namespace {

// PEOPLE's person table as the parent (P00001..P00004) and a program cursor of letters as the
// child, ordered by the person they are for.
class Relations : public PeopleTest {
protected:
    void SetUp() override {
        PeopleTest::SetUp();
        session.open(rt::Cursor::table(*db, "person"), "people");
        auto letters = rt::Cursor::create(
            {{"cperson", rt::Type::Character, 6}, {"ctitle", rt::Type::Character, 20}});
        const char* rows[][2] = {
            {"P00002", "second a"}, {"P00001", "first"}, {"P00002", "second b"}};
        for (const auto& r : rows) {
            letters->appendBlank();
            letters->setValue("cperson", text(r[0]));
            letters->setValue("ctitle", text(r[1]));
        }
        letters->addTag("person", {"cperson"});
        letters->setOrder("person");
        session.open(std::move(letters), "letters");
    }
    rt::Cursor& people() { return *session.cursor("people"); }
    rt::Cursor& letters() { return *session.cursor("letters"); }
    QString letter() {
        return letters().eof() ? "<eof>" : letters().value("ctitle").toString().trimmed();
    }
};

} // namespace

TEST_F(Relations, TheChildFollowsEveryMoveOfTheParent) {
    session.setRelation("people", "letters", "CID");
    EXPECT_EQ(letter(), "first"); // at once, on the parent's current row
    people().skip();
    EXPECT_EQ(letter(), "second a");
    people().skip();
    EXPECT_EQ(letter(), "<eof>"); // nothing for the third person
    people().go(2);
    EXPECT_EQ(letter(), "second a");
    people().goBottom();
    people().skip();
    EXPECT_EQ(letter(), "<eof>"); // the parent at eof
    people().goTop();
    EXPECT_EQ(letter(), "first");
    session.clearRelation("people", "letters");
    people().skip();
    EXPECT_EQ(letter(), "first"); // followed no more
}

TEST_F(Relations, AnExpressionOverTheParentsFieldsGivesTheKey) {
    session.setRelation("people", "letters", "IIF(CID = 'P00001', 'P00002', CID)");
    EXPECT_EQ(letter(), "second a");
    people().go(2);
    EXPECT_EQ(letter(), "second a");
    people().go(3);
    EXPECT_EQ(letter(), "<eof>");
}

TEST_F(Relations, RelationsThatCannotBeMadeAreRefused) {
    letters().setOrder("");
    EXPECT_EQ(errorOf([&] { session.setRelation("people", "letters", "CID"); }),
              rt::errc::NoOrderSet);
    letters().setOrder("person");
    EXPECT_EQ(errorOf([&] { session.setRelation("people", "nosuch", "CID"); }),
              rt::errc::AliasNotFound);
    EXPECT_EQ(errorOf([&] { session.setRelation("people", "letters", "CNOSUCH"); }),
              rt::errc::FieldNotFound);
    EXPECT_NE(errorOf([&] { session.setRelation("people", "letters", "CID +"); }), 0);
    people().addTag("cid", {"cid"});
    people().setOrder("cid");
    session.setRelation("people", "letters", "CID");
    EXPECT_EQ(errorOf([&] { session.setRelation("letters", "people", "CPERSON"); }),
              rt::errc::InvalidArgument);
}

TEST_F(Relations, ClosingTheChildEndsTheRelation) {
    session.setRelation("people", "letters", "CID");
    session.close("letters");
    people().skip(); // nothing left to follow
    EXPECT_EQ(people().recNo(), 2);
}
