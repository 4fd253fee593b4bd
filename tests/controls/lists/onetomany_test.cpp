// The one-to-many grid's lines on a real view of the BUGS sample database, and the amount in words.
#include "controls/c1tomanygrid.h"
#include "forms/bugsfixture.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "support/appfixture.h"

#include <QPushButton>
#include <QStandardItemModel>

namespace {

// Checks c1tomanygrid against a real cursor and camounttowords against a table of amounts. The
// fixture opens the view in a temporary folder and keeps its cursor in `bugs`. A test gives the
// grid the alias as RecordSource, moves or appends through `bugs`, calls the grid, and reads the
// outcome back from `bugs`, so both sides share one record position. The view is opened after the
// base set-up and closed before the base tear-down.
struct OneToMany : AppFixture {
    QTemporaryDir dir;
    rt::DataSession& s = rt::DataSession::defaultSession();
    rt::Cursor* bugs = nullptr;
    void SetUp() override {
        AppFixture::SetUp();
        bugs = &bugstest::openBugs(s, bugstest::makeBugs(dir.path()));
    }
    void TearDown() override {
        s.close("v_Bugs");
        s.closeAll();
        AppFixture::TearDown();
    }
};

TEST_F(OneToMany, AddLineKeysTheRowTheHolderAppended) {
    c1tomanygrid grid;
    grid.RecordSource = "v_Bugs";
    // addline() does not append: the blank record has to exist and be current before the call.
    bugs->appendBlank();
    grid.addline();
    EXPECT_EQ(bugs->value("cid").toString(), "000006");
    // A key already there stays.
    grid.addline();
    EXPECT_EQ(bugs->value("cid").toString(), "000006");
    // A record source that is not open: reported, nothing keyed.
    grid.RecordSource = "v_NotOpen";
    grid.addline();
    // One message in all, so the two calls on the open view reported nothing.
    EXPECT_EQ(ui.messageBox.shown().size(), 1);
}

TEST_F(OneToMany, DeleteLineMovesToANeighbour) {
    c1tomanygrid grid;
    grid.RecordSource = "v_Bugs";
    bugs->go(2);
    EXPECT_EQ(grid.deleteline(), 0);
    EXPECT_EQ(bugs->value("cid").toString(), "000003");
    bugs->goBottom();
    grid.deleteline("v_Bugs");
    EXPECT_EQ(bugs->value("cid").toString(), "000004"); // the last went: the one before it
    // Five rows less the two deleted leave three.
    EXPECT_EQ(bugs->visibleRecNos().size(), 3);
}

TEST_F(OneToMany, TotalsAndTheLastRowsKeys) {
    c1tomanygrid grid;
    grid.RecordSource = "v_Bugs";
    EXPECT_EQ(grid.gettotal("nosuchfield"), 0);
    QWidget holder;
    auto* inner = new c1tomanygrid(&holder);
    auto* add = new QPushButton(&holder);
    add->setObjectName("cmdAdd");
    QStandardItemModel rows(2, 2);
    inner->setModel(&rows);
    inner->setCurrentIndex(rows.index(0, 1));
    // 13 is Enter: the result is false although the current cell moves from row 0 to the start of
    // row 1.
    EXPECT_FALSE(inner->gonextrow(13, 0));
    EXPECT_EQ(inner->currentIndex(), rows.index(1, 0));
    EXPECT_FALSE(inner->gonextrow(9, 1)); // Shift+Tab is not for it
    EXPECT_TRUE(inner->gonextrow(9, 0));  // the last row: on to Add
}

TEST(AmountToWords, Amounts) {
    const struct {
        double amount;
        const char* words;
    } cases[] = {
        {0, "Zero "},
        {123.45, "One Hundred Twenty Three And 45/100 "},
        {0.5, "50/100 "},
        {0.07, "07/100 "},
        {1100, "One Thousand One Hundred And 00/100 "},
        {12.999, "Twelve And 00/100 "},
        {1005, "One Thousand Five And 00/100 "},
        {1000000, "One Million And 00/100 "},
        {1234567, "One Million Two Hundred Thirty Four Thousand Five Hundred Sixty Seven And 00/100 "},
        {2000000000, "Two Billion And 00/100 "},
        {1234000000000.0, "One Thousand Two Hundred Thirty Four Billion And 00/100 "},
        {42, "Forty Two And 00/100 "},
        {20, "Twenty And 00/100 "},
    };
    camounttowords box;
    for (const auto& c : cases) {
        // A whole part of zero leaves just the cents, in two digits: 0.07 gives "07/100 ". Zero
        // itself has no cents part.
        box.getword(c.amount);
        EXPECT_EQ(box.value().toString(), c.words) << c.amount;
    }
    EXPECT_TRUE(box.isReadOnly());
}

} // namespace
