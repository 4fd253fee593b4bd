// Control sources over a data session's cursors.
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/ui/sessioncontrolsources.h"
#include "support/errorof.h"

#include <functional>
#include <gtest/gtest.h>

using rt::FieldInfo;
using rt::Type;
using rt::Value;
using rt::ui::BoundField;

namespace {

// Gives each test two open cursors: v_person, which is selected and has one row, and v_other,
// which has no rows and serves to show that names without an alias are not searched for outside
// the selected cursor.
struct SessionSources : ::testing::Test {
    void SetUp() override {
        auto person = rt::Cursor::create({FieldInfo{"cname", Type::Character, 8, 0},
                                          FieldInfo{"nincome", Type::Numeric, 10, 2}});
        person->appendBlank();
        person->setValue("cname", Value::character("Ada", 8));
        // The pointer is moved into the session, so person must not be used after this; tests
        // reach the cursor through session.cursor.
        session.open(std::move(person), "v_person");
        auto other = rt::Cursor::create({FieldInfo{"ddate", Type::Date, 8, 0}});
        session.open(std::move(other), "v_other");
        session.select("v_person");
    }
    rt::DataSession session;
    // Must stay below session, because members are built in order and this one is built from it.
    // It also has to see cursors that SetUp opens later.
    rt::ui::SessionControlSources sources{session};
};

} // namespace

TEST_F(SessionSources, FieldsAreFoundByAliasOrInTheSelectedCursor) {
    EXPECT_EQ(sources.field("v_person.cname"), (BoundField{Type::Character, 8, 0}));
    // Neither the alias nor the field name depends on case.
    EXPECT_EQ(sources.field("V_PERSON.NINCOME"), (BoundField{Type::Numeric, 10, 2}));
    EXPECT_EQ(sources.field("cname"), (BoundField{Type::Character, 8, 0}));
    EXPECT_EQ(sources.field("v_other.ddate"), (BoundField{Type::Date, 8, 0}));
    EXPECT_EQ(sources.field("ddate"), std::nullopt); // not in the selected cursor
    EXPECT_EQ(sources.field("v_none.cname"), std::nullopt);
    EXPECT_EQ(sources.field("v_person.nosuch"), std::nullopt);
}

TEST_F(SessionSources, ValuesGoToAndComeFromTheCurrentRow) {
    // The field is 8 wide and "Ada" only 3, so the text is trimmed before it is compared.
    EXPECT_EQ(sources.read("v_person.cname").toString().trimmed(), "Ada");
    sources.write("nincome", Value(12.5, 2));
    // Read back from the cursor itself rather than through sources, so that a mistake shared by
    // read and write cannot hide.
    EXPECT_EQ(session.cursor("v_person")->value("nincome").toDouble(), 12.5);
    // Where field() answers nullopt for an unknown name, read and write raise an error, and a
    // missing alias is told apart from a missing field.
    EXPECT_EQ(errorOf([&] { sources.read("v_none.cname"); }), rt::errc::AliasNotFound);
    EXPECT_EQ(errorOf([&] { sources.write("v_person.nosuch", Value(1)); }), rt::errc::FieldNotFound);
}
