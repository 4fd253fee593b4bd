// The read-only table model over a cursor of a data session: the rows it shows (order, filter,
// hidden deleted rows), what its cells show, and that reading never moves the record pointer.
#include "core/data/ccursormodel.h"

#include "platform/data/datasession.h"

#include <gtest/gtest.h>

namespace {

struct CursorModel : ::testing::Test {
    rt::DataSession session;
    ccursormodel rows;

    void SetUp() override {
        session.open(rt::Cursor::create({rt::FieldInfo{"cname", rt::Type::Character, 10, 0},
                                         rt::FieldInfo{"nage", rt::Type::Numeric, 3, 0},
                                         rt::FieldInfo{"lactive", rt::Type::Logical, 1, 0}}),
                     "c_people");
        const struct {
            const char* name;
            int age;
            bool active;
        } people[] = {{"Ada", 36, true}, {"Ben", 29, false}, {"Cy", 41, true}};
        for (const auto& p : people) {
            c().appendBlank();
            c().setValue("cname", rt::Value::character(p.name, 10));
            c().setValue("nage", rt::Value(double(p.age), 0));
            c().setValue("lactive", rt::Value(p.active));
        }
        c().go(2);
        rows.setSource(&session, "C_PEOPLE");
        rows.setFields({"c_people.cname", "nage", "lactive", "nosuch"});
    }
    rt::Cursor& c() { return *session.cursor("c_people"); }
    QStringList shown() const {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList cells;
            for (int col = 0; col < rows.columnCount(); ++col) cells << rows.data(rows.index(r, col)).toString();
            out << cells.join('|');
        }
        return out;
    }
};

} // namespace

TEST_F(CursorModel, ShowsTheVisibleRowsInTheCursorsOrderWithoutMovingIt) {
    EXPECT_EQ(shown(), (QStringList{"Ada|36|.T.|", "Ben|29|.F.|", "Cy|41|.T.|"}));
    EXPECT_EQ(rows.recNoAt(1), 2);
    EXPECT_EQ(rows.rowOf(3), 2);

    c().addTag("age", {"nage"});
    c().setOrder("age");
    rows.reload();
    EXPECT_EQ(shown().first(), "Ben|29|.F.|");
    EXPECT_EQ(rows.rowOf(2), 0);

    c().setFilter([](const rt::RowView& r) { return r.value("lactive").toBool(); });
    rows.reload();
    EXPECT_EQ(shown(), (QStringList{"Ada|36|.T.|", "Cy|41|.T.|"}));
    EXPECT_EQ(rows.rowOf(2), -1); // filtered out
    EXPECT_EQ(rows.recNoAt(5), 0);

    c().setFilter({});
    session.settings().hideDeleted = true;
    c().go(1);
    c().deleteRow();
    c().go(2);
    rows.reload();
    EXPECT_EQ(shown(), (QStringList{"Ben|29|.F.|", "Cy|41|.T.|"}));
    EXPECT_EQ(c().recNo(), 2); // every read left the pointer where it was
}

TEST_F(CursorModel, CellsAreReadOnlyAndAClosedCursorShowsNothing) {
    EXPECT_FALSE(rows.flags(rows.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(rows.flags(rows.index(0, 0)) & Qt::ItemIsSelectable);
    c().appendBlank(); // not shown until the model reads the rows again
    EXPECT_EQ(rows.rowCount(), 3);
    rows.reload();
    EXPECT_EQ(rows.rowCount(), 4);
    session.close("c_people");
    EXPECT_EQ(rows.data(rows.index(0, 0)).toString(), ""); // rows gone since the last reading
    rows.reload();
    EXPECT_EQ(rows.rowCount(), 0);
    EXPECT_FALSE(rows.cursor());
}
