// The figures the wizards' pages show and the user cannot change (results, unit costs, input
// summaries, computed totals, the crash-cost grid with its TOTAL rows), looked at on the pages of
// a wizard opened from the menu and walked with Next: each is read-only in the normal text
// colour on the read-only look, neither greyed out as a disabled control nor white as an input.
#include "drumseyfixture.h"
#include "figurelook.h"

#include "analysis/crashinitialrepopage.h"
#include "analysis/crashinjuriespage.h"
#include "analysis/crashsummaryrepopage.h"
#include "analysis/drumseypage.h"

using namespace wizardtest;

namespace {

struct Figures : DrumseyFixture {
    void SetUp() override {
        DrumseyFixture::SetUp();
        QVMENU();
    }
    // Each box of the page named (every visible text box when none is named) that does not look
    // like a figure, with what it looks like instead.
    static std::string notfigures(QWidget& page, const QStringList& names = {}) {
        settle();
        QStringList faults;
        QList<QLineEdit*> boxes;
        if (names.isEmpty()) {
            for (QLineEdit* b : page.findChildren<QLineEdit*>())
                if (b->isVisibleTo(&page) && b->x() >= 0) boxes << b;
        } else {
            for (const QString& name : names) {
                auto* b = page.findChild<QLineEdit*>(name);
                if (!b) faults << name + QStringLiteral(": missing");
                else boxes << b;
            }
        }
        for (QLineEdit* b : boxes) {
            const QString seen = look(*b);
            if (seen != kFigure) faults << b->objectName() + QStringLiteral(": ") + seen;
        }
        return faults.join(QStringLiteral("; ")).toStdString();
    }
    static QStringList named(const char* pattern, int from, int to) {
        QStringList names;
        for (int n = from; n <= to; ++n) names << QString::fromLatin1(pattern).arg(n);
        return names;
    }
};

TEST_F(Figures, TheBeltUseWizardShowsItsComputedFiguresAsFigures) {
    openvelkar([&](analysiswizardform& w) {
        next(w);
        pick(*on<stateselectionpage>(w).cntSingleStateMoverList, {"Ohio"});
        next(w);
        next(w);
        struct Page {
            const char* what;
            QStringList boxes;
        };
        // The injuries page's totals, then the usage rates page's computed columns.
        const Page injuries{"injuries", named("txt%1Tot", 1, 5) + QStringList{"txtTotFatalities", "txt25Rep", "txt25Unrep",
                                                                               "txt25Tot", "txtTotTot"}};
        EXPECT_EQ(notfigures(on<injuriespage>(w), injuries.boxes), "") << injuries.what;
        next(w);
        usageratespage& u = on<usageratespage>(w);
        type(*u.txtObsFatCurrObsrved, "70");
        type(*u.txtObsFatFutureObsrved, "85");
        const Page usage{"usage", {"txtObsFatBasePotential", "txtObsFatCurrPotential", "txtObsFatFuturePotential",
                                   "txtUsgBaseYear", "txtUsgBaseObsrved", "txtUsgFutureObsrved", "txtUsgFuturePotential"}};
        EXPECT_EQ(notfigures(u, usage.boxes), "") << usage.what;
        next(w);
        // The unit costs by severity and the adjustment factors in force.
        beltcostpage& costs = on<beltcostpage>(w);
        QStringList cells;
        for (int r = 1; r <= 3; ++r) cells += named(qPrintable(QStringLiteral("txtCost%1%2").arg(r).arg("%1")), 2, 7);
        EXPECT_EQ(notfigures(costs, cells + QStringList{"txtEcoAdjCost", "txtLocaleDefault", "txtLocaleUsed"}),
                  "");
        next(w);
        EXPECT_EQ(notfigures(on<initialrepopage>(w)), "") << "input summary";
        next(w);
        summaryrepopage& r = on<summaryrepopage>(w);
        EXPECT_GT(number(*r.txt11), 0);
        EXPECT_EQ(notfigures(r), "") << "results";
        closeAll(w);
    });
}

TEST_F(Figures, TheCrashCostWizardShowsItsComputedFiguresAsFigures) {
    opendrumsey([&](analysiswizardform& w) {
        aqvwizardform& form = w;
        choosestate(form, "Ohio");
        crashinjuriespage* injuries = go<crashinjuriespage>(form);
        ASSERT_TRUE(injuries);
        QStringList computed;
        for (const char* stem : {"Fatal", "PDO"})
            for (const char* column : {"Rep", "Unrep", "Tot"}) computed << QStringLiteral("txt%1%2").arg(stem, column);
        EXPECT_EQ(notfigures(*injuries, computed), "") << "injuries";
        drumseypage* costs = go<drumseypage>(form);
        ASSERT_TRUE(costs);
        // The default unit costs only show: none of the grid's rows takes input.
        QStringList grid;
        for (int r = 1; r <= 3; ++r)
            for (int c = 2; c <= 8; ++c) grid << costs->costcell(r, c)->objectName();
        EXPECT_EQ(notfigures(*costs, grid), "") << "unit costs";
        EXPECT_EQ(notfigures(*go<crashinitialrepopage>(form)), "") << "input summary";
        crashsummaryrepopage* summary = go<crashsummaryrepopage>(form);
        ASSERT_TRUE(summary);
        ASSERT_GT(summary->rowcount(), 1);
        // Every cell of the grid, its TOTAL rows and the total economic cost.
        EXPECT_EQ(notfigures(*summary), "") << "crash costs";
        const QStringList totals{QStringLiteral("txtCost%1%2").arg(summary->rowcount()).arg(2),
                                 QStringLiteral("txtRowTot%1").arg(summary->rowcount()), "txtGTot"};
        EXPECT_EQ(notfigures(*summary, totals), "");
        closeAll(form);
    });
}

// The look itself: one box of each kind a page holds, side by side on one page.
TEST_F(Figures, OnlyAReadOnlyBoxLooksLikeAFigure) {
    QWidget page;
    page.resize(400, 100);
    struct Case {
        const char* name;
        bool enabled, readonly;
        const char* seen;
    } cases[] = {
        {"figure", true, true, "figure"},
        {"input", true, false, nullptr},
        {"disabled", false, false, nullptr},
    };
    int x = 0;
    for (const Case& k : cases) {
        auto* box = new aqvtextbox(&page);
        box->setObjectName(k.name);
        box->setGeometry(x, 10, 100, 22);
        x += 110;
        box->setValue(rt::Value(1234.0, 0));
        box->setEnabled(k.enabled);
        if (k.readonly) pagecontrols::showonly(box);
    }
    page.show();
    for (const Case& k : cases) {
        const QString seen = look(*page.findChild<QLineEdit*>(k.name));
        if (k.seen) EXPECT_EQ(seen.toStdString(), k.seen) << k.name;
        else EXPECT_NE(seen, kFigure) << k.name;
    }
    // Open to input again, the box is an input field once more: white behind its text.
    auto* figure = page.findChild<aqvtextbox*>("figure");
    pagecontrols::allowinput(figure, true);
    settle();
    EXPECT_TRUE(look(*figure).contains("background")) << look(*figure).toStdString();
}

} // namespace
