// The lives-saved graph of the belt-use results page, as the user sees it after walking the
// wizard from the menu: its lives axis fits the curve drawn (whatever the state and the usage
// rates typed) and says what it counts.
#include "pagefixture.h"

#include <QChart>
#include <QChartView>
#include <QValueAxis>

using namespace wizardtest;

namespace {

struct ResultsGraph : PageFixture {
    void SetUp() override {
        PageFixture::SetUp();
        QVMENU();
    }
};

TEST_F(ResultsGraph, TheLivesAxisFitsTheCurveAndIsTitled) {
    const struct {
        const char* state;
        const char* current;
        const char* future;
        double under; // a top the axis stays below, where known
    } cases[] = {
        {"Ohio", "70", "85", 1000}, // the curve peaks at 635, its labels stand clear under 800
        {"Ohio", "50", "99", 0},
        {"Utah", "80", "90", 0},
        {"Iowa", "10", "20", 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.state) + " " + k.current + " to " + k.future);
        openvelkar([&](analysiswizardform& w) {
            next(w);
            pick(*on<stateselectionpage>(w).cntSingleStateMoverList, {k.state});
            beltstate(w, k.current, k.future);
            summaryrepopage& r = on<summaryrepopage>(w);
            auto* view = qobject_cast<QChartView*>(r.cntGraph->AxGraph);
            ASSERT_TRUE(view);
            EXPECT_TRUE(view->isVisibleTo(&r));
            auto* lives = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).value(0));
            ASSERT_TRUE(lives);
            double highest = 0;
            for (const rt::ChartPoint& p : r.cntGraph->chart().points()) highest = std::max(highest, p.y);
            ASSERT_GT(highest, 0);
            EXPECT_EQ(lives->min(), 0);
            // Above the curve's highest point, with room for the labels but not twice as high.
            EXPECT_GT(lives->max(), highest);
            EXPECT_LT(lives->max(), highest * 2) << lives->max() << " for " << highest;
            if (k.under > 0) EXPECT_LT(lives->max(), k.under) << "for " << highest;
            EXPECT_GE(lives->tickCount(), 5);
            EXPECT_LE(lives->tickCount(), 9);
            EXPECT_EQ(lives->titleText().toStdString(), "Lives Saved");
            closeAll(w);
        });
    }
}

} // namespace
