// The source of each figure on the input summaries, as the user reads it there after choosing
// where the inputs come from: "Korta Jex" for the program's data, "USER" for what the user gave,
// typed or counted.
#include "drumseyfixture.h"

#include "analysis/crashinitialrepopage.h"
#include "analysis/crashinjuriespage.h"
#include "analysis/helmetratespage.h"

using namespace wizardtest;

namespace {

struct SourceTags : DrumseyFixture {
    void SetUp() override {
        DrumseyFixture::SetUp();
        QVMENU();
    }
    // The source column of the rows (boxes <stem><row><column>), K for "Korta Jex", U for
    // "USER", ? for anything else.
    static QString tags(QWidget& page, const QString& stem, int column, const QList<int>& rows) {
        QString out;
        for (int r : rows) {
            auto* box = page.findChild<QLineEdit*>(stem + QString::number(r) + QString::number(column));
            const QString text = box ? box->text().trimmed() : QString();
            out += text == "Korta Jex" ? 'K' : text == "USER" ? 'U' : '?';
        }
        return out;
    }
};

// Rows 4 to 9 of the helmet-use summary: the adjusted and future fatal rates, MAIS 2-5, MAIS 1.
TEST_F(SourceTags, TheHelmetUseSummaryTagsTheRatesByTheirSource) {
    const struct {
        int source;
        const char* tags;
    } cases[] = {
        {helmetratespage::Default, "KUKUKU"}, // the state's rate; the future rates are typed
        {helmetratespage::KABCO, "UUUUUU"},
        {helmetratespage::MAIS, "UUUUUU"},
        {helmetratespage::UserData, "UUUUUU"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.source);
        openhelmet([&](analysiswizardform& w) {
            pick(*on<stateselectionpage>(w).cntSingleStateMoverList, {"Ohio"});
            next(w);
            // The shipped data have no motorcycle fatalities: the user's.
            fatalitiespage& f = on<helmetfatalitiespage>(w);
            type(*f.txtTotFatalities, "150");
            type(*f.txtDistYear, "2001");
            next(w);
            on<injuriespage>(w);
            next(w);
            helmetratespage& h = on<helmetratespage>(w);
            if (k.source != helmetratespage::Default) choose(*h.opgRateSource, k.source);
            for (int r = 1; r <= 3; ++r) type(*h.box(r, 3), "90");
            next(w);
            on<beltcostpage>(w);
            next(w);
            EXPECT_EQ(tags(on<helmetinitialrepopage>(w), "txtIniRep", 2, {4, 5, 6, 7, 8, 9}), QString(k.tags));
            closeAll(w);
        });
    }
}

// Rows 1 to 8 of the crash-cost input summary: MAIS 1 to 5, total injuries, fatal, PDO.
TEST_F(SourceTags, TheCrashCostSummaryTagsTheInjuriesByTheirSource) {
    const struct {
        int reported;
        const char* tags;
    } cases[] = {
        {injuriespage::DefaultMAIS, "KKKKKKKK"},
        {injuriespage::UserKABCO, "UUUUUUKK"}, // worked out from the user's KABCO counts
        {injuriespage::UserMAISDetail, "UUUUUKKK"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.reported);
        opendrumsey([&](analysiswizardform& w) {
            choosestate(w, "Ohio");
            crashinjuriespage* inj = go<crashinjuriespage>(w);
            ASSERT_TRUE(inj);
            if (k.reported != injuriespage::DefaultMAIS) choose(*inj->opgReported, k.reported);
            if (k.reported == injuriespage::UserKABCO)
                for (int n = 1; n <= 7; ++n) type(*inj->kabco(n), QString::number(100 * n));
            if (k.reported == injuriespage::UserMAISDetail) type(*inj->rep(1), "500");
            crashinitialrepopage* summary = go<crashinitialrepopage>(w);
            ASSERT_TRUE(summary);
            EXPECT_EQ(tags(*summary, "txtInc", 4, {1, 2, 3, 4, 5, 6, 7, 8}), QString(k.tags));
            closeAll(w);
        });
    }
}

} // namespace
