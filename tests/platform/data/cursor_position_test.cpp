/*
 * Checks where a cursor's record pointer stands after each kind of move, and which rows it visits
 * once deletion marks, a filter or an index order change its path. The tests are chains: a step
 * starts from the position the step before left, so a line can't be moved or dropped without
 * changing what later lines expect. Record numbers stay with their rows under every order used
 * here; only the sequence of visits changes.
 */
#include "datafixture.h"

using namespace datatest;
using rt::Cursor;

namespace {

class CursorPositions : public PeopleTest {
protected:
    // Opens the table on the first call and hands back the same cursor afterwards, so a test may
    // call it again without losing its position.
    Cursor& people() {
        if (!session.cursor("person")) session.open(Cursor::table(*db, "person"));
        return *session.cursor("person");
    }
};

} // namespace

TEST_F(CursorPositions, WalksBothEndsAsTheRunTimeDoes) {
    Cursor& c = people();
    EXPECT_EQ(c.recNo(), 1);
    EXPECT_FALSE(c.bof());
    EXPECT_FALSE(c.eof());
    c.skip(1); c.skip(1); c.skip(1);
    EXPECT_EQ(c.recNo(), 4);
    c.skip(-1);
    EXPECT_EQ(c.recNo(), 3);
    // From row 3 of 4 this lands just past the end, which is allowed. Only a further skip from
    // there is an error, and the start of the cursor follows the same rule.
    c.skip(2);
    EXPECT_TRUE(c.eof());
    EXPECT_EQ(c.recNo(), 5); // past the last: one more than the count
    EXPECT_EQ(errorOf([&] { c.skip(1); }), rt::errc::EndOfFile);
    EXPECT_EQ(c.value("cname"), rt::Value::blank(rt::Type::Character, 30)); // blanks at the end
    c.skip(-1);
    EXPECT_EQ(c.recNo(), 4);
    EXPECT_FALSE(c.eof());
    c.goTop();
    c.skip(-1);
    EXPECT_TRUE(c.bof());
    EXPECT_EQ(c.recNo(), 1); // before the first: the pointer stays on it
    EXPECT_EQ(errorOf([&] { c.skip(-1); }), rt::errc::BeginningOfFile);
    // At the beginning the record number is already 1, yet one step forward goes to row 2, not to
    // row 1 again.
    c.skip(1);
    EXPECT_FALSE(c.bof());
    EXPECT_EQ(c.recNo(), 2);
    // The number 5 was reported at the end of the cursor, but go() takes only the numbers of real
    // rows, here 1 to 4.
    EXPECT_EQ(errorOf([&] { c.go(5); }), rt::errc::RecordOutOfRange);
    EXPECT_EQ(errorOf([&] { c.go(0); }), rt::errc::RecordOutOfRange);
    c.go(4);
    EXPECT_EQ(c.value("cid").toString(), "P00004");
}

TEST_F(CursorPositions, EmptyCursorIsAtBothEnds) {
    session.open(Cursor::view(*db, "lv_personbystate", {{"vp_cstate", text("NY")}}));
    // The alias was given by the view's name in small letters; the lookup ignores case.
    Cursor& c = *session.cursor("LV_PERSONBYSTATE");
    // Every lambda has a type of its own. The plus sign turns each into a plain function pointer,
    // so the list has one element type.
    for (auto move : {+[](Cursor& c) { c.goTop(); }, +[](Cursor& c) { c.goBottom(); },
                      +[](Cursor&) {}}) {
        move(c);
        EXPECT_TRUE(c.bof());
        EXPECT_TRUE(c.eof());
        // The rule of one more than the count holds here too: 0 rows give 1.
        EXPECT_EQ(c.recNo(), 1);
        EXPECT_EQ(c.recCount(), 0);
        EXPECT_FALSE(c.fieldStateText().has_value());
    }
    // The pointer is at both ends already, so the first step either way is an error, unlike in a
    // cursor with rows.
    EXPECT_EQ(errorOf([&] { c.skip(1); }), rt::errc::EndOfFile);
    EXPECT_EQ(errorOf([&] { c.skip(-1); }), rt::errc::BeginningOfFile);
    EXPECT_EQ(errorOf([&] { c.setValue("cname", text("x")); }), rt::errc::EndOfFile);
}

TEST_F(CursorPositions, DeletedRowsHiddenBySessionSettingButCounted) {
    Cursor& c = people();
    // With table buffering two rows can carry a deletion mark at once without a commit.
    c.setBuffering(rt::Buffering::OptimisticTable);
    c.go(1);
    c.deleteRow();
    c.go(4);
    c.deleteRow();
    session.settings().hideDeleted = true;
    c.goTop();
    EXPECT_EQ(c.recNo(), 2);
    c.goBottom();
    EXPECT_EQ(c.recNo(), 3);
    // From row 3 the step passes over the hidden row 4 and reaches the end, while the count below
    // still includes both marked rows.
    c.skip(1);
    EXPECT_TRUE(c.eof());
    EXPECT_EQ(c.recCount(), 4);
    c.go(1); // go reaches a hidden row
    EXPECT_TRUE(c.isDeleted());
    session.settings().hideDeleted = false;
    c.goTop();
    EXPECT_EQ(c.recNo(), 1);
}

TEST_F(CursorPositions, FilterHidesRowsAndAllHiddenMeansBothEnds) {
    Cursor& c = people();
    c.setFilter([](const rt::RowView& r) { return r.value("cstate").toString() == "TX"; });
    std::vector<int> seen;
    for (c.goTop(); !c.eof(); c.skip(1)) seen.push_back(c.recNo());
    EXPECT_EQ(seen, (std::vector<int>{2, 4}));
    // When the filter rejects every row, going to the top leaves the cursor at both ends, as if it
    // were empty.
    c.setFilter([](const rt::RowView&) { return false; });
    c.goTop();
    EXPECT_TRUE(c.bof() && c.eof());
    c.setFilter({});
    c.goBottom();
    EXPECT_EQ(c.recNo(), 4);
}

TEST_F(CursorPositions, OrderSeekAndLocate) {
    Cursor& c = people();
    // The last argument asks for descending order. Adding a tag does not select it, so the seek
    // below still finds no order set.
    c.addTag("state", {"cstate", "cid"}, false);
    c.addTag("iddesc", {"cid"}, true);
    EXPECT_EQ(errorOf([&] { c.seek({text("TX")}); }), rt::errc::NoOrderSet);
    c.setOrder("STATE");
    std::vector<int> seen;
    for (c.goTop(); !c.eof(); c.skip(1)) seen.push_back(c.recNo());
    // OH has rows 1 and 3, TX has rows 2 and 4; cid, the second key field, orders the rows within
    // a state.
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 2, 4}));

    struct Case { const char* key; bool exact; bool found; int recNo; };
    // With exact off a key matches by its beginning, so "T" finds "TX" at row 2; with exact on it
    // finds nothing. A failed seek leaves the cursor at the end, and the 0 in those cases is not
    // compared.
    const Case cases[] = {
        {"TX", false, true, 2}, {"T", false, true, 2}, {"T", true, false, 0},
        {"OH", true, true, 1}, {"NY", false, false, 0},
    };
    for (const Case& k : cases) {
        session.settings().exact = k.exact;
        EXPECT_EQ(c.seek({text(k.key)}), k.found) << k.key;
        EXPECT_EQ(c.found(), k.found);
        if (k.found) EXPECT_EQ(c.recNo(), k.recNo) << k.key;
        else EXPECT_TRUE(c.eof()) << k.key;
    }
    session.settings().exact = false;
    // The second key part narrows the search within TX, giving row 4 and not row 2, the first TX
    // row.
    EXPECT_TRUE(c.seek({text("TX"), text("P00004")}));
    EXPECT_EQ(c.recNo(), 4);
    c.setOrder("iddesc");
    EXPECT_TRUE(c.seek({text("P00002")}));
    EXPECT_EQ(c.recNo(), 2);
    // The order is descending, so the row after P00002 is P00001.
    c.skip(1);
    EXPECT_EQ(c.recNo(), 1);
    EXPECT_EQ(errorOf([&] { c.setOrder("nosuch"); }), rt::errc::IndexTagNotFound);

    // An empty name goes back to record order. locate() keeps its condition for continueLocate(),
    // which searches on from the current row: 2, then 4, then the end.
    c.setOrder("");
    EXPECT_TRUE(c.locate([](const rt::RowView& r) { return r.value("cstate").toString() == "TX"; }));
    EXPECT_EQ(c.recNo(), 2);
    EXPECT_TRUE(c.continueLocate());
    EXPECT_EQ(c.recNo(), 4);
    EXPECT_FALSE(c.continueLocate());
    EXPECT_TRUE(c.eof());
}

TEST_F(CursorPositions, ProgramCursorAppendDeleteRecallZap) {
    session.open(Cursor::create({{"t", rt::Type::Character, 1, 0}, {"n", rt::Type::Numeric, 5, 2}}),
                 "A1234567");
    Cursor& c = *session.cursor("a1234567");
    EXPECT_TRUE(c.eof() && c.bof());
    c.appendBlank();
    c.setValue("t", text("xyz")); // cut to the field's width
    c.setValue("n", rt::Value(3));
    EXPECT_EQ(c.value("t").toString(), "x");
    EXPECT_EQ(c.value("n").toDouble(), 3.0);
    // A whole number fits a numeric field, but a text is refused even when it reads as a number.
    EXPECT_EQ(errorOf([&] { c.setValue("n", text("3")); }), rt::errc::DataTypeMismatch);
    c.appendBlank();
    EXPECT_EQ(c.recNo(), 2);
    c.deleteRow();
    EXPECT_TRUE(c.isDeleted());
    c.recall();
    EXPECT_FALSE(c.isDeleted());
    EXPECT_EQ(c.recCount(), 2);
    // A cursor made by the program can be emptied directly; a shared database table would need
    // exclusive use.
    c.zap();
    EXPECT_EQ(c.recCount(), 0);
    EXPECT_TRUE(c.eof() && c.bof());
}

TEST_F(CursorPositions, ReadOnlyCursorRefusesEveryChange) {
    Cursor& c = people();
    c.setReadOnly(true);
    EXPECT_EQ(errorOf([&] { c.setValue("cname", text("x")); }), rt::errc::ReadOnly);
    EXPECT_EQ(errorOf([&] { c.appendBlank(); }), rt::errc::ReadOnly);
    EXPECT_EQ(errorOf([&] { c.deleteRow(); }), rt::errc::ReadOnly);
    EXPECT_EQ(c.recCount(), 4);
    // The refusals come before anything reaches the buffer, so no change is left pending.
    EXPECT_FALSE(c.rowHasPendingChanges());
}

TEST_F(CursorPositions, EveryVisibleRowIsReadWithoutMovingThePointer) {
    Cursor& c = people();
    c.addTag("state", {"cstate", "cid"}, false);
    c.setBuffering(rt::Buffering::OptimisticTable);
    c.go(3);
    c.deleteRow();
    c.go(2);
    c.setValue("cname", text("Changed"));
    const int cname = c.fieldIndex("cname");
    struct Case { const char* order; bool hideDeleted; bool onlyTX; std::vector<int> recNos; };
    const Case cases[] = {
        {"", false, false, {1, 2, 3, 4}},
        {"state", false, false, {1, 3, 2, 4}},
        {"state", true, false, {1, 2, 4}},   // the deleted row is left out while hidden
        {"", true, true, {2, 4}},            // the filter holds
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.order);
        c.setOrder(k.order);
        session.settings().hideDeleted = k.hideDeleted;
        c.setFilter(k.onlyTX ? rt::RowPredicate([](const rt::RowView& r) {
            return r.value("cstate").toString() == "TX";
        }) : rt::RowPredicate());
        // Comes after the order, the setting and the filter, so each case starts from a known row.
        // Row 2 is visible in all four, and the last check of the loop expects the pointer still
        // there.
        c.go(2);
        const QList<int> recNos = c.visibleRecNos();
        EXPECT_EQ(std::vector<int>(recNos.begin(), recNos.end()), k.recNos);
        EXPECT_EQ(c.valueAt(4, cname).toString().trimmed(), "Person 4");
        EXPECT_EQ(c.valueAt(2, cname).toString().trimmed(), "Changed"); // the pending value
        EXPECT_EQ(c.recNo(), 2);
    }
    // Row 5 is an error here, while value() at the end of the cursor gives blanks.
    EXPECT_EQ(errorOf([&] { c.valueAt(5, cname); }), rt::errc::RecordOutOfRange);
    EXPECT_EQ(errorOf([&] { c.valueAt(1, 9); }), rt::errc::InvalidSubscript);
}
