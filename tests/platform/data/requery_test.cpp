/*
 * Runs parameterised views again and checks what the cursor then holds. A requery replaces the
 * rows in place, so the same cursor reference serves throughout a test. Row counts, key lists,
 * column types and the error for unsaved changes are read from that cursor.
 */
#include "datafixture.h"

using namespace datatest;
using rt::Cursor;

namespace {

// Leaves the pointer at end of file, so a caller that needs a current row must move it afterwards.
QStringList keys(Cursor& c) {
    QStringList out;
    for (c.goTop(); !c.eof(); c.skip(1)) out << c.value("cid").toString();
    return out;
}

class Requery : public PeopleTest {};

} // namespace

TEST_F(Requery, ParametersChooseTheRows) {
    session.open(Cursor::view(*db, "lv_personbystate", {{"vp_cstate", text("OH")}}));
    Cursor& c = session.selected();
    EXPECT_EQ(keys(c), (QStringList{"P00001", "P00003"}));
    rt::Parameters p;
    // The upper-case name still fills the view's vp_cstate, so case does not matter.
    rt::setParameter(p, "VP_CSTATE", text("TX"));
    c.requery(p);
    EXPECT_EQ(keys(c), (QStringList{"P00002", "P00004"}));
    c.requery({{"vp_cstate", text("TX' OR '1'='1")}}); // a value is only ever a value
    EXPECT_EQ(c.recCount(), 0);
    // An explicit empty set supplies no vp_cstate and fails, whereas requery() without arguments,
    // used in the next test, keeps the last values.
    EXPECT_EQ(errorOf([&] { c.requery({}); }), rt::errc::VariableNotFound);
}

TEST_F(Requery, NoDataViewIsEmptyUntilRequeriedAndPendingChangesBlockIt) {
    session.open(Cursor::view(*db, "lv_personbystate", {}, /*noData*/ true));
    Cursor& c = session.selected();
    EXPECT_EQ(c.recCount(), 0);
    EXPECT_EQ(c.fields().size(), 4);
    EXPECT_EQ(c.fields()[3].type, rt::Type::Numeric);
    c.requery({{"vp_cstate", text("OH")}});
    EXPECT_EQ(c.recCount(), 2);
    c.setValue("cname", text("Pending"));
    EXPECT_EQ(errorOf([&] { c.requery(); }), rt::errc::UncommittedChanges);
    c.commit();
    c.requery();
    EXPECT_EQ(c.value("cname").toString(), "Pending");
}

TEST_F(Requery, ExpressionColumnsTakeTheTypeOfTheirValues) {
    rt::ViewDefinition v = personView("lv_counts",
                                      "SELECT cstate, COUNT(*) AS ncount, AVG(nage) AS navg FROM person "
                                      "GROUP BY cstate ORDER BY cstate",
                                      rt::WhereType::KeyOnly);
    // A grouped row stands for several people and has no key to write back by.
    v.sendUpdates = false;
    v.updatableFields.clear();
    v.keyFields.clear();
    db->catalog().defineView(v);
    session.open(Cursor::view(*db, "lv_counts"));
    Cursor& c = session.selected();
    EXPECT_EQ(c.fields()[1].type, rt::Type::Integer);
    EXPECT_EQ(c.fields()[2].type, rt::Type::Double);
    EXPECT_EQ(c.value("ncount").toInt(), 2);
}
