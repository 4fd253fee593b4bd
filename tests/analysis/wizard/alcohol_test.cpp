// The crash-cost wizard's alcohol pages and their containers. The wizard never shows them (they
// are outside its page order), so each test puts a page where the wizard's page stands, enters
// it as the wizard would, and works it through its options and the boxes of its containers.
#include "drumseyfixture.h"

#include "analysis/alcoholpages.h"
#include "analysis/crashsummaryrepopage.h"

#include "platform/data/datasession.h"
#include "platform/value/numberformat.h"

#include <QPalette>

using namespace wizardtest;

namespace {

struct Alcohol : DrumseyFixture {
    template <class P> static P* page(DrumseyForm& w, const char* member) {
        return w.findChild<P*>(QString::fromLatin1(member), Qt::FindDirectChildrenOnly);
    }
    // The page shown in the wizard's place and entered.
    template <class P> static P* show(DrumseyForm& w, const char* member) {
        P* p = page<P>(w, member);
        if (!p) return nullptr;
        for (auto* other : w.findChildren<cwizardpage*>(QString(), Qt::FindDirectChildrenOnly)) other->hide();
        p->show();
        p->raise();
        p->AllowAccess();
        settle();
        return p;
    }
    static double rate(const alcoholrates& t, int r, int c) { return t.value(r, c); }
    static std::array<double, 3> row(const CalcArray<double>& a, int r) { return {a(r, 1), a(r, 2), a(r, 3)}; }
};

using Row = std::array<double, 3>;

TEST_F(Alcohol, TheWizardNeverShowsThemAndTheirInitClearsTheReportedRates) {
    runDrumsey([&](DrumseyForm& w) {
        for (const char* member : {"cntPage7", "cntPage8", "cntPage9", "cntPage10"}) {
            auto* p = page<alcoholpage>(w, member);
            ASSERT_TRUE(p) << member;
            EXPECT_EQ(w.pagenumber(member), 0) << member;
            EXPECT_TRUE(w.datasession().cursor(p->cpageselectionscursor)) << member;
        }
        EXPECT_EQ(calc(w).aratesafterrepadj.rows(), 7);
        // Through every page the wizard has, none of them comes up.
        choosestate(w, "Ohio");
        for (int i = 0; i < 10 && w.currentpage() < w.nmaxpage(); ++i) {
            EXPECT_FALSE(qobject_cast<alcoholpage*>(w.currentpageobject()));
            next(w);
        }
        EXPECT_TRUE(qobject_cast<crashsummaryrepopage*>(w.currentpageobject()));
        closeAll(w);
    });
}

TEST_F(Alcohol, TheRateTableChecksEachColumnAgainstItsRow) {
    runDrumsey([&](DrumseyForm& w) {
        auto* p = show<alcoholratespage>(w, "cntPage7");
        ASSERT_TRUE(p);
        drumseycalc& c = calc(w);
        alcoholrates& t = *p->cntAlcoholRates;
        // Row names; one decimal; the halves of setrates.
        EXPECT_EQ(alcoholrates::getrowdesc(1), "PDO");
        EXPECT_EQ(alcoholrates::getrowdesc(2), "MAIS 1");
        EXPECT_EQ(alcoholrates::getrowdesc(6), "MAIS 5");
        EXPECT_EQ(alcoholrates::getrowdesc(7), "FATAL");
        EXPECT_EQ(alcoholrates::getrowdesc(8), "");
        CalcArray<double> r(7, 3);
        r(1, 1) = 12.25;
        r(1, 2) = 12.24;
        t.setrates(r);
        EXPECT_EQ(rate(t, 1, 1), 12.3);
        EXPECT_EQ(rate(t, 1, 2), 12.2);

        const struct {
            const char* name;
            int row;
            double a, b, ab, rule;
            int acode, bcode, abcode;
            const char* bmessage;
            const char* abmessage;
        } cases[] = {
            {"bounds inclusive", 3, 0, 20, 20, 20, 0, 0, 0, "", ""},
            {"B of 0", 3, 10, 0, 10, 100, 0, 0, 0, "", ""},
            {"no rule for the row", 2, 0, 0, 5, 0, 0, 0, 1, "",
             "Warning : Any Postive (AB) Rate For MAIS 1 Must be Between 0 and 0.0"},
            {"B above AB", 6, 0, 12.5, 10, 100, 0, 1, 0,
             "Warning : Intoxicated (B) Rate For MAIS 5 Should be Between 0 and 10.0 (AB)", ""},
            {"B below 0", 7, 0, -1, 10, 100, 0, 2, 0, "Error : Intoxicated (B) Rate For FATAL Must be greater than 0", ""},
            {"A above 100", 1, 100.5, 0, 0, 100, 2, 0, 0, "", ""},
        };
        for (const auto& k : cases) {
            SCOPED_TRACE(k.name);
            CalcArray<double> rates(7, 3);
            rates(k.row, 1) = k.a;
            rates(k.row, 2) = k.b;
            rates(k.row, 3) = k.ab;
            t.setrates(rates);
            c.aalcorules(k.row) = k.rule;
            EXPECT_EQ(t.aratevalidation(k.row).code, k.acode);
            EXPECT_EQ(t.bratevalidation(k.row).code, k.bcode);
            EXPECT_EQ(t.bratevalidation(k.row).message, k.bmessage);
            EXPECT_EQ(t.abratevalidation(k.row).code, k.abcode);
            EXPECT_EQ(t.abratevalidation(k.row).message, k.abmessage);
            if (k.acode) EXPECT_EQ(t.aratevalidation(k.row).message,
                                   "Error : Any Involved (A) Rate For PDO Must be Between 0 and 100");
        }
        closeAll(w);
    });
}

TEST_F(Alcohol, AllRatesListTheirWarningsByColumnThreeTwoOneAndShowThemRed) {
    runDrumsey([&](DrumseyForm& w) {
        auto* p = show<alcoholratespage>(w, "cntPage7");
        ASSERT_TRUE(p);
        drumseycalc& c = calc(w);
        alcoholrates& t = *p->cntAlcoholRates;
        CalcArray<double> rates(7, 3);
        for (int r = 1; r <= 7; ++r) c.aalcorules(r) = 50;
        rates(2, 3) = 60;   // warning, row 2 of AB
        rates(5, 3) = 70;   // warning, row 5 of AB
        rates(1, 2) = -2;   // error, row 1 of B
        t.setrates(rates);
        t.validateallrates();
        EXPECT_EQ(t.cerrorwarning,
                  "Warning : Any Postive (AB) Rate For MAIS 1 Must be Between 0 and 50.0\r\n"
                  "Warning : Any Postive (AB) Rate For MAIS 4 Must be Between 0 and 50.0\r\n"
                  "Error : Intoxicated (B) Rate For PDO Must be greater than 0");
        EXPECT_EQ(t.avalidflags(2, 3), 0);
        EXPECT_EQ(t.avalidflags(1, 2), 0);
        EXPECT_EQ(t.avalidflags(3, 3), 1);
        const QColor red(255, 0, 0), black(0, 0, 0);
        EXPECT_EQ(t.box(2, 3)->palette().color(QPalette::Disabled, QPalette::Text), red);
        EXPECT_EQ(t.box(2, 3)->palette().color(QPalette::Active, QPalette::Text), red);
        EXPECT_EQ(t.box(3, 3)->palette().color(QPalette::Disabled, QPalette::Text), black);
        // Each call starts afresh.
        t.setrates(CalcArray<double>(7, 3));
        t.validateallrates();
        EXPECT_EQ(t.cerrorwarning, "");
        EXPECT_EQ(t.box(2, 3)->palette().color(QPalette::Disabled, QPalette::Text), black);
        closeAll(w);
    });
}

TEST_F(Alcohol, LeavingABOrABBoxTellsItsMessageAndOnlyAnErrorKeepsTheFocus) {
    runDrumsey([&](DrumseyForm& w) {
        auto* p = show<alcoholratespage>(w, "cntPage7");
        ASSERT_TRUE(p);
        choose(*p->opgRateMethod, 2);
        choose(*p->opgInvolved, 3);
        choose(*p->opgIntoxicated, 3);
        alcoholrates& t = *p->cntAlcoholRates;
        type(*t.box(3, 3), "20");
        ui.messageBox.forget();
        type(*t.box(3, 2), "30");   // above its AB: told, kept, red
        EXPECT_EQ(boxes(), QStringList{"Warning : Intoxicated (B) Rate For MAIS 2 Should be Between 0 and 20.0 (AB)"});
        EXPECT_EQ(ui.messageBox.last().style, 16);
        EXPECT_EQ(rate(t, 3, 2), 30);
        EXPECT_EQ(calc(w).aratesafterrepadj(3, 2), 30);
        EXPECT_NE(QApplication::focusWidget(), t.box(3, 2));
        EXPECT_TRUE(p->edtErrors->toPlainText().contains("MAIS 2 Should be Between 0 and 20.0"));
        ui.messageBox.forget();
        type(*t.box(3, 2), "-1");   // an error: the box keeps the focus
        EXPECT_EQ(boxes(), QStringList{"Error : Intoxicated (B) Rate For MAIS 2 Must be greater than 0"});
        EXPECT_EQ(QApplication::focusWidget(), t.box(3, 2));
        closeAll(w);
    });
}

TEST_F(Alcohol, TheReportedRatesByMethod) {
    runDrumsey([&](DrumseyForm& w) {
        auto* p = show<alcoholratespage>(w, "cntPage7");
        ASSERT_TRUE(p);
        drumseycalc& c = calc(w);
        const CalcArray<double>& r = c.aratesafterrepadj;
        // National Default: the national rates (fractions in the data, percent here).
        EXPECT_TRUE(c.lalcoratepagedefaultopt);
        EXPECT_EQ(row(r, 7), (Row{39.67 - 34.12, 34.12, 39.67}));
        EXPECT_FALSE(p->opgInvolved->button(1)->isEnabled());
        EXPECT_NEAR(rate(*p->cntAlcoholRates, 7, 3), 39.7, 1e-9);

        // Local data, both defaults. The box takes one decimal: a national fatal AB rate of 40 %
        // (an unadjusted share of 0.4) lets it hold the national rate. Typed as the national
        // one, alpha is 1 and the AB column becomes the unadjusted AB shares in percent, row 7
        // included.
        c.aoriginalalcorates(7, 3) = 40;
        c.aalcounadj(7, 2) = 0.4;
        choose(*p->opgRateMethod, 2);
        EXPECT_FALSE(c.lalcoratepagedefaultopt);
        EXPECT_TRUE(p->cntAlcoholRates->box(7, 3)->isEnabled());
        EXPECT_TRUE(p->cntAlcoholRates->box(7, 2)->isEnabled());
        EXPECT_FALSE(p->cntAlcoholRates->box(6, 3)->isEnabled());
        EXPECT_FALSE(p->cntAlcoholRates->box(7, 1)->isEnabled());
        type(*p->cntAlcoholRates->box(7, 3), "40");
        EXPECT_NEAR(r(2, 3), 7, 1e-9);       // 0.07 x 100
        EXPECT_NEAR(r(7, 3), 40, 1e-9);
        // A new fatal AB rate rescales the B column, the fatal B included.
        type(*p->cntAlcoholRates->box(7, 3), "80");   // alpha 2
        EXPECT_NEAR(r(2, 3), 14, 1e-9);
        EXPECT_NEAR(r(2, 2), 10, 1e-9);      // 2 x 0.05 x 100
        EXPECT_NEAR(r(7, 2), 68.24, 1e-9);   // 2 x 0.3412 x 100
        EXPECT_NEAR(r(2, 1), 4, 1e-9);       // A = AB - B
        EXPECT_NEAR(rate(*p->cntAlcoholRates, 7, 2), 68.2, 1e-9);
        // Only a new fatal B rate: row 7 takes it, rows 1 to 6 stay on the fatal AB rate.
        type(*p->cntAlcoholRates->box(7, 2), "50");
        EXPECT_NEAR(r(7, 2), 50, 1e-9);
        EXPECT_NEAR(r(2, 2), 10, 1e-9);
        EXPECT_NEAR(r(7, 1), 30, 1e-9);

        // AB typed (MAIS Method), B by default from the national B / AB ratio: a typed fatal B
        // rate is replaced as soon as the box is left.
        choose(*p->opgInvolved, 3);
        EXPECT_TRUE(p->cntAlcoholRates->box(4, 3)->isEnabled());
        EXPECT_TRUE(p->cntAlcoholRates->box(7, 2)->isEnabled());
        EXPECT_FALSE(p->cntAlcoholRates->box(4, 2)->isEnabled());
        type(*p->cntAlcoholRates->box(4, 3), "20");
        EXPECT_NEAR(r(4, 2), 20 * 0.11 / 0.14, 1e-9);
        type(*p->cntAlcoholRates->box(7, 2), "5");
        EXPECT_NEAR(r(7, 2), r(7, 3) * 0.3412 / 0.4, 1e-9);
        EXPECT_NE(r(7, 2), 5);

        // KABCO Method for AB: the involved injured through the alcohol translation over all
        // injured through the injury one; PDO and fatal rows from their boxes.
        c.akabco.dimension(5, 7);
        c.aalcokabco.dimension(5, 7);
        for (int n = 1; n <= 5; ++n) c.akabco(n, n + 1) = c.aalcokabco(n, n + 1) = 1;
        choose(*p->opgInvolved, 2);
        alcoholkabcoselection& k = *p->cntInvolvedKABCO;
        EXPECT_GE(k.x(), 0);   // shown
        EXPECT_LT(p->cntIntoxicatedKABCO->x(), 0);
        for (int n = 1; n <= 7; ++n) {
            type(*k.txtKABCO[n], "100");
            type(*k.txtKABCORate[n], QString::number(10 * n));
        }
        type(*k.txtPDORate, "3");
        type(*k.txtFatalRate, "40");
        EXPECT_EQ(row(r, 1)[2], 3);
        EXPECT_EQ(row(r, 7)[2], 40);
        for (int i = 1; i <= 5; ++i) EXPECT_NEAR(r(i + 1, 3), 10 * (i + 1), 1e-9) << i;
        // A category without injured gives 0.
        type(*k.txtKABCO[3], "0");
        EXPECT_EQ(r(3, 3), 0);
        closeAll(w);
    });
}

TEST_F(Alcohol, TheUnreportedAdjustmentAndTheCostsAndTheDecline) {
    runDrumsey([&](DrumseyForm& w) {
        drumseycalc& c = calc(w);
        auto* rates = show<alcoholratespage>(w, "cntPage7");
        ASSERT_TRUE(rates);
        auto* unrep = show<alcoholunrepopage>(w, "cntPage8");
        ASSERT_TRUE(unrep);
        const CalcArray<double>& u = c.aratesafterunrepoadj;
        // No adjustment: the reported rates.
        EXPECT_TRUE(c.lalcounreppagedefaultopt);
        EXPECT_EQ(row(u, 4), row(c.aratesafterrepadj, 4));
        EXPECT_LT(unrep->cntUnrepUserData->x(), 0);
        EXPECT_FALSE(unrep->cntAlcoholRates->box(1, 1)->isEnabled());

        // The costs page on the national rates without adjustment: the default shares.
        c.necocostgtot = 1000000;
        c.nalcocostabproportion = 0.4;
        c.nalcocostbproportion = 0.5;
        auto* costs = page<alcoholcostspage>(w, "cntPage9");
        ASSERT_TRUE(costs);
        costs->refreshobjects();   // entering would load the shipped shares
        EXPECT_EQ(c.nalcocostab, 400000);
        EXPECT_EQ(c.nalcopercentab, 40.0);
        EXPECT_EQ(c.nalcocostb, 200000);
        EXPECT_EQ(c.nalcopercentb, 50.0);
        EXPECT_EQ(costs->txtABCost->text().remove(' '), "$400,000");
        EXPECT_LT(costs->cntAlcoholCosts->x(), 0);

        // The default adjustment on the national rates: alpha 1, the national AB and B.
        show<alcoholunrepopage>(w, "cntPage8");
        choose(*unrep->opgUnRepo, 2);
        EXPECT_EQ(row(u, 3), row(c.aoriginalalcorates, 3));
        // The user's identified portions of 50 %: rows 1 to 6 double, the fatal row stays.
        choose(*unrep->opgUnRepo, 3);
        EXPECT_GE(unrep->cntUnrepUserData->x(), 0);
        type(*unrep->cntUnrepUserData->txtA, "50");
        type(*unrep->cntUnrepUserData->txtB, "50");
        const CalcArray<double>& r = c.aratesafterrepadj;
        EXPECT_NEAR(u(2, 1), 2 * r(2, 1), 1e-9);
        EXPECT_NEAR(u(2, 2), 2 * r(2, 2), 1e-9);
        EXPECT_NEAR(u(2, 3), u(2, 1) + u(2, 2), 1e-9);
        EXPECT_EQ(u(7, 1), r(7, 1));
        EXPECT_EQ(u(7, 2), r(7, 2));

        // Detailed costs: each severity's economic cost x rate x weight, rounded, A and B apart;
        // AB their sum.
        c.aecocost.dimension(2, 8);
        for (int col = 2; col <= 8; ++col) c.aecocost(2, col) = 1000 * col + 5;
        c.aalcoweights.dimension(7, 2, 1.0);
        show<alcoholcostspage>(w, "cntPage9");
        c.necocostgtot = 1000000;
        costs->refreshobjects();
        EXPECT_GE(costs->cntAlcoholCosts->x(), 0);
        const CalcArray<double>& a = c.aalcocosts;
        ASSERT_EQ(a.rows(), 8);
        EXPECT_EQ(a(1, 1), rt::round(8005 * u(1, 1) / 100, 0));   // PDO: column 8
        EXPECT_EQ(a(2, 2), rt::round(2005 * u(2, 2) / 100, 0));   // MAIS 1: column 2
        EXPECT_EQ(a(7, 1), rt::round(7005 * u(7, 1) / 100, 0));   // fatal: column 7
        for (int row = 1; row <= 7; ++row) EXPECT_EQ(a(row, 3), a(row, 1) + a(row, 2)) << row;
        double total = 0;
        for (int row = 1; row <= 7; ++row) total += a(row, 3);
        EXPECT_EQ(a(8, 3), total);
        EXPECT_EQ(c.nalcocostab, total);
        EXPECT_EQ(c.nalcopercentab, rt::round(total / 1000000 * 100, 1));
        EXPECT_EQ(costs->cntAlcoholCosts->box(8, 3)->value().toDouble(), total);
        // A cost too wide for its box is shown whole.
        CalcArray<double> wide(8, 3);
        wide(8, 3) = 2e15;
        costs->cntAlcoholCosts->setcosts(wide);
        EXPECT_EQ(costs->cntAlcoholCosts->box(8, 3)->text().remove(' '), "$2,000,000,000,000,000");

        // The decline: 10 % of an AB cost of 400,000.
        auto* decline = show<alcoholdeclinepage>(w, "cntPage10");
        ASSERT_TRUE(decline);
        c.nalcocostab = 400000;
        c.nalcocostb = 200000;
        EXPECT_LT(decline->cntAlcoholDeclineData->x(), 0);
        choose(*decline->opgDecline, 2);
        type(*decline->cntAlcoholDeclineData->txtDRate, "10");
        EXPECT_EQ(decline->cntAlcoholDeclineData->txtABReduction->text().remove(' '), "$40,000");
        EXPECT_EQ(c.nalcobdeclineamount, 20000);
        choose(*decline->opgDecline, 1);
        EXPECT_EQ(c.nalcodeclinerate, 0);
        EXPECT_EQ(c.nalcoabdeclineamount, 0);
        EXPECT_EQ(c.nalcobdeclineamount, 0);
        closeAll(w);
    });
}

TEST_F(Alcohol, ZeroDivisorsGiveZero) {
    runDrumsey([&](DrumseyForm& w) {
        drumseycalc& c = calc(w);
        auto* rates = show<alcoholratespage>(w, "cntPage7");
        ASSERT_TRUE(rates);
        // No national fatal AB rate: alpha 0.
        c.aoriginalalcorates(7, 3) = 0;
        choose(*rates->opgRateMethod, 2);
        type(*rates->cntAlcoholRates->box(7, 3), "30");
        EXPECT_EQ(c.aratesafterrepadj(2, 3), 0);
        // No identified portions: no unreported rates.
        auto* unrep = show<alcoholunrepopage>(w, "cntPage8");
        choose(*unrep->opgUnRepo, 3);
        EXPECT_EQ(c.aratesafterunrepoadj(2, 1), 0);
        EXPECT_EQ(c.aratesafterunrepoadj(2, 2), 0);
        // No economic cost: no percentages.
        c.necocostgtot = 0;
        c.aecocost.dimension(0, 8);
        auto* costs = page<alcoholcostspage>(w, "cntPage9");
        costs->refreshobjects();
        EXPECT_EQ(c.nalcopercentab, 0);
        EXPECT_EQ(c.nalcopercentb, 0);
        closeAll(w);
    });
}

} // namespace
