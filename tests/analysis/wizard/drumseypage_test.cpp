// The crash-cost wizard's unit cost page, worked through its option groups and grid boxes: the
// default costs with their adjustments, the user's detailed or total figures with their sums,
// the unit-cost summary it hands on, and a cost table it cannot show.
#include "drumseyfixture.h"

#include "../referencecopy.h"
#include "analysis/crashinitialrepopage.h"
#include "analysis/drumseycosts.h"
#include "analysis/drumseypage.h"

using namespace wizardtest;

namespace {

struct UnitCosts : DrumseyFixture {
    // The shipped unit costs in the program's dollars (2004).
    static constexpr double kMedicalMais1 = 2610.81, kTotalFatal = 1071977.88, kTotalPdo = 2777.55;

    static drumseypage* enter(DrumseyForm& w) {
        choosestate(w, "Ohio");
        return go<drumseypage>(w);
    }
    static double cellof(drumseypage& p, int row, int column) { return number(*p.costcell(row, column)); }
    static bool bold(QWidget* w) { return w->font().bold(); }
    // Which rows take input, as a text of "x" (typed into) and "." (only shown) per row.
    static QString inputrows(drumseypage& p, int rows) {
        QString s;
        for (int r = 1; r <= rows; ++r) {
            const aqvtextbox* cell = p.costcell(r, 2);
            s += cell->isEnabled() && !cell->isReadOnly() && cell->focusPolicy() != Qt::NoFocus ? 'x' : '.';
        }
        return s;
    }
};

TEST_F(UnitCosts, TheDefaultCostsTimesTheStatesLocaleFactorInTheirDollars) {
    ReferenceCopy copy;
    copy.edit("v_BeltCost", [](rt::CsvTable& t) {
        const int state = t.column("state"), factor = t.column("crashavgcost");
        for (QStringList& row : t.rows)
            if (row[state] == "Ohio") row[factor] = "1.25";
    });
    QString errors;
    ASSERT_TRUE(copy.installInto(tree->path(), &errors)) << errors.toStdString();
    runDrumsey([&](DrumseyForm& w) {
        drumseypage* p = enter(w);
        ASSERT_TRUE(p);
        EXPECT_EQ(w.caption(), "Unit Costs in Ohio");
        EXPECT_EQ(p->lblCostBreakdown->text(), "Unit Cost Breakdown in 2004 Dollars");
        EXPECT_EQ(p->localeoption(), 2);   // "Yes, Use Defaults"
        EXPECT_NEAR(cellof(*p, 1, 2), kMedicalMais1 * 1.25, 1e-6);
        EXPECT_NEAR(cellof(*p, 12, 7), kTotalFatal * 1.25, 1e-6);
        EXPECT_NEAR(cellof(*p, 12, 8), kTotalPdo * 1.25, 1e-6);
        EXPECT_EQ(p->costcell(12, 7)->text().trimmed(), "1,339,972");   // whole dollars, in full
        EXPECT_EQ(p->costlabel(8)->text(), "INJURY COMPONENTS SUBTOTAL ");
        EXPECT_TRUE(bold(p->costlabel(8)) && bold(p->costlabel(11)) && bold(p->costlabel(12)));
        EXPECT_FALSE(bold(p->costlabel(1)));
        EXPECT_TRUE(p->costcell(12, 8)->isVisible());
        EXPECT_FALSE(p->costcell(13, 2)->isVisible());
        EXPECT_EQ(inputrows(*p, 12), "............");
        // Next passes without input and hands the unit-cost summary on.
        next(w);
        ASSERT_TRUE(qobject_cast<crashinitialrepopage*>(w.currentpageobject()));
        const drumseycalc& c = calc(w);
        EXPECT_EQ(c.ncostdatayearoverride, 2004);
        ASSERT_EQ(c.ainitrepcost.rows(), 7);
        EXPECT_NEAR(c.ainitrepcost(1, 1).toDouble(), 6517.16 * 1.25, 1e-6);   // MAIS 1 injury components
        EXPECT_NEAR(c.ainitrepcost(1, 2).toDouble(), 5069.15 * 1.25, 1e-6);   // non-injury components
        EXPECT_NEAR(c.ainitrepcost(6, 3).toDouble(), kTotalFatal * 1.25, 1e-6);
        EXPECT_NEAR(c.ainitrepcost(7, 3).toDouble(), kTotalPdo * 1.25, 1e-6);
        // "Yes, Use Defaults" keeps the program's tag.
        for (int r = 1; r <= 7; ++r) EXPECT_EQ(c.ainitrepcost(r, 4).toString(), "Korta Jex") << r;
        closeAll(w);
    });
}

TEST_F(UnitCosts, DetailedUserDataSumsTheTypedComponentsIntoTheirSubtotalsAndTheTotal) {
    runDrumsey([&](DrumseyForm& w) {
        drumseypage* p = enter(w);
        ASSERT_TRUE(p);
        choose(*p->opgCurrent, 2);   // CPI, to see it undone
        choose(*p->opgCost, 2);
        // The grid is emptied; components take input, the sums do not.
        EXPECT_EQ(cellof(*p, 1, 2), 0);
        EXPECT_EQ(cellof(*p, 12, 7), 0);
        EXPECT_EQ(inputrows(*p, 12), "xxxxxxx.xx..");
        // Both adjustments back to "No Adjustment" and closed; the cost data year is asked for.
        EXPECT_EQ(p->economic(), 1);
        EXPECT_EQ(p->localeoption(), 1);
        EXPECT_FALSE(p->opgCurrent->button(2)->isEnabled());
        EXPECT_FALSE(p->opgLocale->button(2)->isEnabled());
        EXPECT_TRUE(p->txtCostUserDataYear->isVisible());
        EXPECT_FALSE(p->txtAdjUserDataYear->isVisible());
        EXPECT_EQ(number(*p->txtCostUserDataYear), 0);
        ui.messageBox.forget();
        next(w);
        EXPECT_EQ(w.currentpageobject(), p);
        EXPECT_EQ(boxes(), QStringList{"Please Enter Data Year"});

        // Each box left brings its block's subtotal and the total up to date.
        type(*p->costcell(1, 2), "1000");
        EXPECT_EQ(cellof(*p, 8, 2), 1000);
        EXPECT_EQ(cellof(*p, 12, 2), 1000);
        type(*p->costcell(7, 2), "500");
        type(*p->costcell(10, 2), "40");
        type(*p->costcell(9, 8), "25");
        EXPECT_EQ(cellof(*p, 8, 2), 1500);
        EXPECT_EQ(cellof(*p, 11, 2), 40);
        EXPECT_EQ(cellof(*p, 12, 2), 1540);
        EXPECT_EQ(cellof(*p, 12, 8), 25);
        type(*p->txtCostUserDataYear, "2006");
        EXPECT_EQ(p->lblCostBreakdown->text(), "Unit Cost Breakdown in 2006 Dollars");
        next(w);
        ASSERT_TRUE(qobject_cast<crashinitialrepopage*>(w.currentpageobject()));
        const drumseycalc& c = calc(w);
        EXPECT_EQ(c.ncostdatayearoverride, 2006);
        EXPECT_EQ(c.necomultiplier, 1);
        EXPECT_EQ(c.nlocalemultiplier, 1);
        EXPECT_EQ(c.ainitrepcost(1, 1).toDouble(), 1500);
        EXPECT_EQ(c.ainitrepcost(1, 2).toDouble(), 40);
        EXPECT_EQ(c.ainitrepcost(1, 3).toDouble(), 1540);
        EXPECT_EQ(c.ainitrepcost(7, 3).toDouble(), 25);
        for (int r = 1; r <= 7; ++r) EXPECT_EQ(c.ainitrepcost(r, 4).toString(), "USER") << r;
        // Back on the page the figures are the user's still, and afinalcost is made of them.
        previous(w);
        EXPECT_EQ(cellof(*p, 12, 2), 1540);
        // Back to the defaults: the figures go, both adjustments stay at none but open again.
        choose(*p->opgCost, 1);
        EXPECT_NEAR(cellof(*p, 1, 2), kMedicalMais1, 1e-6);
        EXPECT_EQ(p->economic(), 1);
        EXPECT_EQ(p->localeoption(), 1);
        EXPECT_TRUE(p->opgCurrent->button(2)->isEnabled());
        EXPECT_FALSE(p->txtCostUserDataYear->isVisible());
        closeAll(w);
    });
}

TEST_F(UnitCosts, TotalUserDataSpreadsEachColumnsTotalByTheDefaultShares) {
    runDrumsey([&](DrumseyForm& w) {
        drumseypage* p = enter(w);
        ASSERT_TRUE(p);
        choose(*p->opgCost, 3);
        EXPECT_EQ(inputrows(*p, 12), "...........x");
        type(*p->costcell(12, 2), "20000");
        // Each component takes its default share of the default grand total of its column.
        const double medical = 20000 * kMedicalMais1 / 11586.31;
        EXPECT_NEAR(cellof(*p, 1, 2), medical, 1e-6);
        // The subtotals are their blocks' sums (the defaults' converted components add up to
        // their subtotals only to a few cents, so the blocks need not add up to the total).
        double block = 0;
        for (int r = 1; r <= 7; ++r) block += cellof(*p, r, 2);
        EXPECT_NEAR(cellof(*p, 8, 2), block, 1e-6);
        EXPECT_NEAR(cellof(*p, 8, 2) + cellof(*p, 11, 2), 20000, 0.05);
        EXPECT_NEAR(cellof(*p, 9, 2), 20000 * 852.35 / 11586.31, 1e-6);
        EXPECT_EQ(cellof(*p, 12, 2), 20000);   // as typed
        EXPECT_EQ(cellof(*p, 1, 3), 0);        // a column without a total
        closeAll(w);
    });
}

TEST_F(UnitCosts, TheEconomicAdjustmentsUnderTheDefaultsAndTheSourceOfTheSummary) {
    struct Case {
        const char* name;
        int economic, locale;
        const char* projyear;
        const char* projindex;
        bool hotlink;
        double factor;
        const char* tag;
    } cases[] = {
        {"CPI", 2, 2, "2010", "218.1", true, 218.1 / 188.9, "USER"},
        {"GDP", 3, 2, "2010", "131.49", true, 131.49 / 116.01, "USER"},
        {"user locale", 1, 3, nullptr, nullptr, false, 1, "USER"},
        {"no locale", 1, 1, nullptr, nullptr, false, 1, "Korta Jex"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        runDrumsey([&](DrumseyForm& w) {
            drumseypage* p = enter(w);
            ASSERT_TRUE(p);
            if (k.economic != 1) choose(*p->opgCurrent, k.economic);
            if (k.locale != 2) choose(*p->opgLocale, k.locale);
            EXPECT_EQ(p->cmdHotLink->isVisible(), k.hotlink);
            if (k.projyear) {
                // The data year is the projected one, 0 until typed.
                EXPECT_EQ(calc(w).ncostdatayearoverride, 0);
                type(*p->txtEcoProjYear, k.projyear);
                type(*p->txtEcoProjCost, k.projindex);
            }
            if (k.locale == 3) type(*p->txtLocaleUsed, "1");
            EXPECT_NEAR(cellof(*p, 12, 8), kTotalPdo * k.factor, 1e-6);
            next(w);
            ASSERT_TRUE(qobject_cast<crashinitialrepopage*>(w.currentpageobject()));
            EXPECT_EQ(calc(w).ainitrepcost(3, 4).toString(), k.tag);
            closeAll(w);
        });
    }
}

TEST_F(UnitCosts, ACostTableThePageCannotShowIsADataErrorAndNextRefusesIt) {
    struct Case {
        const char* name;
        std::function<void(rt::CsvTable&)> change;
        const char* message;
    } cases[] = {
        {"15 rows",
         [](rt::CsvTable& t) {
             for (int i = 0; i < 3; ++i) t.rows.insert(0, t.rows[0]);
         },
         "Data Error : Unit Cost Data has 15 rows, the page shows 14"},
        {"one subtotal",
         [](rt::CsvTable& t) {
             const int caption = t.column("cost_compo");
             for (QStringList& r : t.rows)
                 if (r[caption].startsWith("NON-INJURY")) r[caption] = "Non-injury components";
         },
         "Data Error : Unit Cost Data has 1 subtotal rows, the page needs 2"},
        {"a row after the last subtotal",
         [](rt::CsvTable& t) {
             QStringList extra = t.rows[0];
             extra[t.column("cost_compo")] = "Other";
             t.rows.insert(t.rows.size() - 1, extra);
         },
         "Data Error : Unit Cost Data row 'Other' belongs to no subtotal"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ReferenceCopy copy;
        copy.edit("v_CrshAlcoCosts", k.change);
        QString errors;
        ASSERT_TRUE(copy.installInto(tree->path(), &errors)) << errors.toStdString();
        runDrumsey([&](DrumseyForm& w) {
            choosestate(w, "Ohio");
            ui.messageBox.forget();
            drumseypage* p = go<drumseypage>(w);
            ASSERT_TRUE(p);
            EXPECT_TRUE(boxes().contains(k.message)) << boxes().join(" | ").toStdString();
            ui.messageBox.forget();
            next(w);
            EXPECT_EQ(w.currentpageobject(), p);
            EXPECT_EQ(boxes(), QStringList{k.message});
            EXPECT_EQ(ui.messageBox.last().style, 16);
            closeAll(w);
        });
    }
}

// The sums of the cost table, apart from the page.
TEST(DrumseyCosts, SubtotalsAreTheirBlocksAndTheTotalTheirSum) {
    CalcArray<double> cost(6, 8);
    const double figures[6] = {10, 20, 0, 5, 0, 0}; // rows 3 and 5 are subtotals, 6 the total
    for (int r = 1; r <= 6; ++r)
        for (int c = 2; c <= 8; ++c) cost(r, c) = figures[r - 1] * c;
    CalcArray<int> subtotals(1, 1, 3);
    subtotals.append(5);
    drumseycosts::subtotal(cost, subtotals);
    drumseycosts::finaltotal(cost, subtotals);
    for (int c = 2; c <= 8; ++c) {
        EXPECT_EQ(cost(3, c), 30 * c);
        EXPECT_EQ(cost(5, c), 5 * c);
        EXPECT_EQ(cost(6, c), 35 * c);
        EXPECT_EQ(cost(1, c), 10 * c); // components untouched
    }
}

} // namespace
