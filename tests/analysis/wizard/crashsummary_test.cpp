// The crash-cost wizard's input summary and crash costs summary pages, entered with the
// calculator as the earlier pages leave it: what they show, and what one Print sends to the
// printer.
#include "drumseyfixture.h"
#include "figurelook.h"

#include "analysis/crashinitialrepopage.h"
#include "analysis/crashsummaryrepopage.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/report/reportprinter.h"
#include "support/cupsqueue.h"
#include "support/pdftext.h"

#include <array>

using namespace wizardtest;

namespace {

using Costs = std::array<double, 7>; // MAIS 1 to 5, Fatal, PDO

struct CostRow {
    const char* caption;
    Costs cost;
};

struct CrashSummary : DrumseyFixture {
    // The unit costs in force as the unit cost page leaves them: captions, the subtotal rows
    // (those holding TOTAL before the last) and the costs, the grand total last.
    static void setcosts(drumseycalc& c, const QList<CostRow>& rows) {
        const int n = int(rows.size());
        c.ainitialcost.dimension(n, 8, rt::Value(0.0));
        c.afinalcost.dimension(n, 8);
        c.acostsubtotrowindex.dimension(1);
        bool any = false;
        for (int r = 1; r <= n; ++r) {
            const QString caption = QString::fromLatin1(rows[r - 1].caption);
            c.ainitialcost(r, 1) = rt::Value(caption);
            if (r < n && caption.contains("TOTAL", Qt::CaseInsensitive)) {
                if (any) c.acostsubtotrowindex.append(r);
                else c.acostsubtotrowindex(1) = r;
                any = true;
            }
            for (int col = 2; col <= 8; ++col) {
                c.ainitialcost(r, col) = rt::Value(rows[r - 1].cost[col - 2]);
                c.afinalcost(r, col) = rows[r - 1].cost[col - 2];
            }
        }
        c.ncosttotrows = n;
        c.ncostdatayearoverride = 2004;
    }
    // The incidence as the crash injuries page hands it over: reported, unreported, total and
    // source of MAIS 1 to 5, all injuries, fatal and PDO.
    static void setincidence(drumseycalc& c, const std::array<double, 8>& reported,
                             const std::array<double, 8>& unreported, const QString& source) {
        c.ainitrepinc.dimension(8, 4);
        for (int r = 1; r <= 8; ++r) {
            c.ainitrepinc(r, 1) = rt::Value(reported[r - 1]);
            c.ainitrepinc(r, 2) = rt::Value(unreported[r - 1]);
            c.ainitrepinc(r, 3) = rt::Value(reported[r - 1] + unreported[r - 1]);
            c.ainitrepinc(r, 4) = rt::Value(source);
        }
    }
    // The wizard on the input summary, the pages before it passed with Ohio's default data;
    // the tests then give the calculator figures of their own, as those pages would leave them.
    static crashinitialrepopage* atinputsummary(aqvwizardform& w) {
        choosestate(w, "Ohio");
        return go<crashinitialrepopage>(w);
    }
    // The page shown entered again, as a jump to it does.
    static void reenter(aqvwizardform& w) { w.gopage(w.currentpage()); }
    static std::string shown(QWidget& page, const QString& name) {
        auto* box = page.findChild<QLineEdit*>(name);
        return (box ? box->text().trimmed() : QStringLiteral("<no %1>").arg(name)).toStdString();
    }
    static std::string caption(QWidget& page, const QString& name) {
        auto* label = page.findChild<QLabel*>(name);
        return (label && label->isVisibleTo(&page) ? label->text() : QString()).toStdString();
    }

    // Worked by hand: MAIS 1 and MAIS 2 each cost 1,040,000 (1.0 million shown), together
    // 2,080,000, a row total of 2.1 although the shown cells add up to 2.0; the fatalities
    // 5,000,000 and the PDO vehicles 10,000,000; the grand total 17,080,000 dollars.
    static QList<CostRow> handcosts() {
        return {{"Medical", {1040, 10400, 0, 0, 0, 0, 0}},
                {"INJURY COMPONENTS SUBTOTAL", {1040, 10400, 0, 0, 0, 0, 0}},
                {"Property Damage", {0, 0, 0, 0, 0, 500000, 2000}},
                {"NON-INJURY COMPONENTS SUBTOTAL", {0, 0, 0, 0, 0, 500000, 2000}},
                {"TOTAL", {1040, 10400, 0, 0, 0, 500000, 2000}}};
    }
    static void handincidence(drumseycalc& c) {
        setincidence(c, {900, 80, 10, 1, 1, 992, 9, 4000}, {100, 20, 0, 0, 0, 120, 1, 1000},
                     "Korta Jex");
    }
};

TEST_F(CrashSummary, EveryCostRowInMillionsWithRowTotalsFromTheUnroundedFigures) {
    runDrumsey([&](DrumseyForm& w) {
        ASSERT_TRUE(atinputsummary(w));
        drumseycalc& c = calc(w);
        setcosts(c, handcosts());
        handincidence(c);
        crashsummaryrepopage* page = go<crashsummaryrepopage>(w);
        ASSERT_TRUE(page);
        EXPECT_EQ(w.caption(), "Crash Costs Summary");
        EXPECT_EQ(page->rowcount(), 5);
        const struct {
            int row;
            const char* caption;
            const char* mais1;
            const char* mais2;
            const char* fatal;
            const char* pdo;
            const char* total;
        } rows[] = {
            {1, "Medical ", "1.0", "1.0", "0.0", "0.0", "2.1"},
            {2, "INJURY COMPONENTS SUBTOTAL ", "1.0", "1.0", "0.0", "0.0", "2.1"},
            {3, "Property Damage ", "0.0", "0.0", "5.0", "10.0", "15.0"},
            {4, "NON-INJURY COMPONENTS SUBTOTAL ", "0.0", "0.0", "5.0", "10.0", "15.0"},
            {5, "TOTAL ($ - MIL)", "1.0", "1.0", "5.0", "10.0", "17.1"},
        };
        for (const auto& r : rows) {
            SCOPED_TRACE(r.row);
            EXPECT_EQ(caption(*page, QStringLiteral("lblCost%1").arg(r.row)), r.caption);
            EXPECT_EQ(shown(*page, QStringLiteral("txtCost%1%2").arg(r.row).arg(2)), r.mais1);
            EXPECT_EQ(shown(*page, QStringLiteral("txtCost%1%2").arg(r.row).arg(3)), r.mais2);
            EXPECT_EQ(shown(*page, QStringLiteral("txtCost%1%2").arg(r.row).arg(4)), "0.0");
            EXPECT_EQ(shown(*page, QStringLiteral("txtCost%1%2").arg(r.row).arg(7)), r.fatal);
            EXPECT_EQ(shown(*page, QStringLiteral("txtCost%1%2").arg(r.row).arg(8)), r.pdo);
            EXPECT_EQ(shown(*page, QStringLiteral("txtRowTot%1").arg(r.row)), r.total);
        }
        // The grand total in whole dollars, also for the alcohol pages.
        EXPECT_EQ(shown(*page, "txtGTot"), "17,080,000");
        EXPECT_EQ(c.necocostgtot, 17080000);
        EXPECT_EQ(c.aecocost(5, 8), 10000000);
        closeAll(w);
    });
}

TEST_F(CrashSummary, TheGridHasAsManyRowsAsTheCostTable) {
    runDrumsey([&](DrumseyForm& w) {
        ASSERT_TRUE(atinputsummary(w));
        drumseycalc& c = calc(w);
        handincidence(c);
        // The shipped table: 12 rows, in the program's dollars.
        c.getcostdata();
        c.necomultiplier = 1;
        c.nlocalemultiplier = 1;
        c.makecostfinalarray();
        crashsummaryrepopage* page = go<crashsummaryrepopage>(w);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->rowcount(), 12);
        EXPECT_EQ(caption(*page, "lblCost1"), "Medical ");
        EXPECT_EQ(caption(*page, "lblCost11"), "NON-INJURY COMPONENTS SUBTOTAL ");
        EXPECT_EQ(caption(*page, "lblCost12"), "TOTAL ($ - MIL)");
        // A table of 14 rows: every row shown, the grand total last, nothing after it.
        QList<CostRow> fourteen;
        for (int r = 1; r <= 6; ++r) fourteen.append({"Component", {1000, 0, 0, 0, 0, 0, 0}});
        fourteen.append({"INJURY SUBTOTAL", {6000, 0, 0, 0, 0, 0, 0}});
        for (int r = 8; r <= 12; ++r) fourteen.append({"Other", {0, 0, 0, 0, 0, 0, 100}});
        fourteen.append({"NON-INJURY SUBTOTAL", {0, 0, 0, 0, 0, 0, 500}});
        fourteen.append({"TOTAL", {6000, 0, 0, 0, 0, 0, 500}});
        setcosts(c, fourteen);
        reenter(w);
        EXPECT_EQ(page->rowcount(), 14);
        EXPECT_EQ(caption(*page, "lblCost13"), "NON-INJURY SUBTOTAL ");
        EXPECT_EQ(caption(*page, "lblCost14"), "TOTAL ($ - MIL)");
        EXPECT_EQ(shown(*page, "txtCost142"), "6.0");   // 6000 x 1000 MAIS 1 injuries
        EXPECT_EQ(shown(*page, "txtCost148"), "2.5");   // 500 x 5000 PDO vehicles
        EXPECT_EQ(shown(*page, "txtRowTot14"), "8.5");
        EXPECT_EQ(shown(*page, "txtGTot"), "8,500,000");
        // Back to a short table: the rows it does not have are out of sight.
        setcosts(c, handcosts());
        reenter(w);
        EXPECT_EQ(page->rowcount(), 5);
        EXPECT_FALSE(page->findChild<QWidget*>("txtCost142")->isVisibleTo(page));
        EXPECT_FALSE(page->findChild<QWidget*>("lblCost6")->isVisibleTo(page));
        closeAll(w);
    });
}

TEST_F(CrashSummary, AFigureTooWideForItsBoxIsShownInFull) {
    runDrumsey([&](DrumseyForm& w) {
        ASSERT_TRUE(atinputsummary(w));
        drumseycalc& c = calc(w);
        // 9,999,999 dollars a PDO vehicle for 9,999,999,999 vehicles: 99,999,989,990.0 millions.
        setcosts(c, {{"Property Damage", {0, 0, 0, 0, 0, 0, 9999999}},
                     {"NON-INJURY SUBTOTAL", {0, 0, 0, 0, 0, 0, 9999999}},
                     {"INJURY SUBTOTAL", {0, 0, 0, 0, 0, 0, 0}},
                     {"TOTAL", {0, 0, 0, 0, 0, 0, 9999999}}});
        setincidence(c, {0, 0, 0, 0, 0, 0, 0, 9999999999.0}, {0, 0, 0, 0, 0, 0, 0, 0}, "USER");
        crashsummaryrepopage* page = go<crashsummaryrepopage>(w);
        ASSERT_TRUE(page);
        EXPECT_EQ(shown(*page, "txtCost48"), "99999989990.0");
        EXPECT_EQ(shown(*page, "txtRowTot4"), "99999989990.0");
        EXPECT_EQ(shown(*page, "txtGTot"), "99,999,989,990,000,000");
        EXPECT_EQ(shown(*page, "txtCost18").find('*'), std::string::npos);
        closeAll(w);
    });
}

TEST_F(CrashSummary, TheInputSummaryShowsBothTablesWithTheirSources) {
    runDrumsey([&](DrumseyForm& w) {
        crashinitialrepopage* page = atinputsummary(w);
        ASSERT_TRUE(page);
        drumseycalc& c = calc(w);
        handincidence(c);
        c.ainitrepinc(7, 4) = rt::Value(QStringLiteral("USER"));
        c.ainitrepcost.dimension(7, 4);
        for (int r = 1; r <= 7; ++r) {
            c.ainitrepcost(r, 1) = rt::Value(1000.0 * r);
            c.ainitrepcost(r, 2) = rt::Value(10.0 * r);
            c.ainitrepcost(r, 3) = rt::Value(1010.0 * r + 0.6);   // cents: shown whole
            c.ainitrepcost(r, 4) = rt::Value(QStringLiteral("Korta Jex"));
        }
        reenter(w);
        EXPECT_EQ(w.caption(), "Initial Report");
        EXPECT_EQ(caption(*page, "lblInc7"), " Fatalities ");
        EXPECT_EQ(caption(*page, "lblCostHead3"), "Non-Injury Components");
        EXPECT_EQ(shown(*page, "txtInc11"), "900");
        EXPECT_EQ(shown(*page, "txtInc13"), "1,000");
        EXPECT_EQ(shown(*page, "txtInc83"), "5,000");
        EXPECT_EQ(shown(*page, "txtInc74"), "USER");
        EXPECT_EQ(shown(*page, "txtInc84"), "Korta Jex");
        EXPECT_EQ(shown(*page, "txtCost63"), "6,061");
        EXPECT_EQ(shown(*page, "txtCost74"), "Korta Jex");
        // Shown, not typed: figures in the normal text colour.
        for (const char* box : {"txtInc11", "txtCost74"})
            EXPECT_EQ(look(*page->findChild<QLineEdit*>(box)), kFigure) << box;
        // A later entry shows what the calculator holds then.
        c.ainitrepinc(1, 1) = rt::Value(950.0);
        reenter(w);
        EXPECT_EQ(shown(*page, "txtInc11"), "950");
        closeAll(w);
    });
}

TEST_F(CrashSummary, WithoutAReadyPrinterPrintSaysSoOnceAndPrintsNothing) {
    const QString kept = rt::ReportPrinter::currentPrinterName();
    rt::ReportPrinter::setCurrentPrinterName("QV test printer that is not there");
    runDrumsey([&](DrumseyForm& w) {
        ASSERT_TRUE(atinputsummary(w));
        setcosts(calc(w), handcosts());
        handincidence(calc(w));
        crashsummaryrepopage* page = go<crashsummaryrepopage>(w);
        ASSERT_TRUE(page);
        ui.messageBox.forget();
        QTest::mouseClick(page->cmdPrint, Qt::LeftButton);
        EXPECT_EQ(boxes(), QStringList{GetString("PRINTERNOTREADY_LOC")});
        EXPECT_FALSE(w.datasession().cursor("cSumRep"));
        closeAll(w);
    });
    rt::ReportPrinter::setCurrentPrinterName(kept);
}

// One Print: the input summary, then the cost summary, to the printer in that order; the
// cursors hold what was printed.
struct CrashPrint : CrashSummary {
    void SetUp() override {
        printtest::requireQueue(queue.start());
        if (IsSkipped() || HasFatalFailure()) return;
        // The system's default printer, the queue, whatever an earlier test chose.
        rt::ReportPrinter::setCurrentPrinterName(QString());
        ASSERT_EQ(rt::ReportPrinter::currentPrinterName(), queue.name());
        CrashSummary::SetUp();
    }
    printtest::CupsQueue queue;
};

TEST_F(CrashPrint, OnePrintGivesTheInputSummaryThenTheCostsInTheChosenUnit) {
    const struct {
        int option;
        const char* subtitle;
        const char* totalRow;
    } units[] = {
        {1, "Millions of 2004 Dollars", "TOTAL 1.0 1.0 0.0 0.0 0.0 5.0 10.0 17.1"},
        {3, "2004 Dollars", "TOTAL 1,040,000.0 1,040,000.0 0.0 0.0 0.0 5,000,000.0 10,000,000.0 "
                            "17,080,000.0"},
    };
    int printed = 0;
    for (const auto& unit : units) {
        SCOPED_TRACE(unit.option);
        runDrumsey([&](DrumseyForm& w) {
            ASSERT_TRUE(atinputsummary(w));
            drumseycalc& c = calc(w);
            c.nbaseyear = 2003;
            setcosts(c, handcosts());
            handincidence(c);
            c.ainitrepcost.dimension(7, 4);
            for (int r = 1; r <= 7; ++r) c.ainitrepcost(r, 4) = rt::Value(QStringLiteral("Korta Jex"));
            reenter(w);   // the input summary shows, and prints, these figures
            crashsummaryrepopage* page = go<crashsummaryrepopage>(w);
            ASSERT_TRUE(page);
            choose(*page->opgRepoOpt, unit.option);
            ASSERT_EQ(page->opgRepoOpt->value().toInt(), unit.option);
            ui.messageBox.forget();
            QTest::mouseClick(page->cmdPrint, Qt::LeftButton);
            EXPECT_TRUE(boxes().isEmpty()) << boxes().join(" | ").toStdString();
            rt::Cursor* printed = w.datasession().cursor("cSumRep");
            ASSERT_TRUE(printed);
            EXPECT_EQ(printed->recCount(), 5);
            rt::Cursor* inputs = w.datasession().cursor("cInitRepTemp");
            ASSERT_TRUE(inputs);
            EXPECT_EQ(inputs->recCount(), 15);
            closeAll(w);
        });
        printed += 2;
        const QStringList pdfs = queue.waitForPdfs(printed, 60);
        ASSERT_EQ(pdfs.size(), printed) << "the queue wrote too few PDF files within 60 s";
        SCOPED_TRACE(pdfs.join(", ").toStdString());
        const QString inputs = testpdf::pdfText(pdfs[printed - 2]);
        const QString costs = testpdf::pdfText(pdfs[printed - 1]);
        for (const char* expected : {"DRUMSEY Summary, Ohio", "2003 Incidence", "Incidence",
                                     "Fatalities 9 1 10 Korta Jex", "MAIS 1 Injuries 900 100 1,000",
                                     "PDO Vehicles 4,000 1,000 5,000", "Unit Costs ($)"})
            EXPECT_TRUE(inputs.contains(QString::fromLatin1(expected)))
                << expected << " not in: " << inputs.toStdString();
        // The fatalities lead the incidence.
        EXPECT_LT(inputs.indexOf("Fatalities"), inputs.indexOf("MAIS 1 Injuries"));
        // Below the table in either unit, the total economic cost the page shows, in dollars.
        for (const char* expected : {"Cost of Motor Vehicle Crashes in Ohio in 2003", unit.subtitle,
                                     "MAIS 1", "Fatal", "PDO", unit.totalRow, "TOTAL Eco. Cost 17,080,000"})
            EXPECT_TRUE(costs.contains(QString::fromLatin1(expected)))
                << expected << " not in: " << costs.toStdString();
    }
}

} // namespace
