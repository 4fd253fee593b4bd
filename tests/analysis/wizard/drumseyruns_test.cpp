// The crash-cost wizard run through its real pages, opened from the main menu the way an
// analyst opens it: one state with the default data, a locality with the user's fatalities,
// KABCO counts and PDO rate, a region of two states costed one after the other from the
// locale summary, a state the locality cost view does not hold, a selections file saved
// halfway and opened again, and one Print of the costs summary read back from the printer's
// PDF files. The costs the summary shows are checked against the calculator worked by hand
// with the same inputs.
#include "byhand.h"
#include "drumseyfixture.h"

#include "analysis/crashfatalitiespage.h"
#include "analysis/crashinitialrepopage.h"
#include "analysis/crashinjuriespage.h"
#include "analysis/crashlocalesummaryrepopage.h"
#include "analysis/crashpdopage.h"
#include "analysis/crashsummaryrepopage.h"
#include "analysis/drumseypage.h"
#include "analysis/formenvironment.h"
#include "analysis/kortaregionselection.h"
#include "analysis/referencecopy.h"
#include "analysis/statemoverlist.h"
#include "controls/moverlists.h"
#include "core/basecontrols/clistbox.h"
#include "core/app/mainmenusystem.h"
#include "core/strings/stringtables.h"
#include "platform/report/reportformat.h"
#include "platform/report/reportprinter.h"
#include "platform/ui/menusystem.h"
#include "platform/ui/messageboxstyle.h"
#include "platform/value/numberformat.h"
#include "support/cupsqueue.h"
#include "support/pdftext.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <optional>

using namespace wizardtest;
using namespace rt::ui::answer;

namespace {

// Shared ground of the run tests. The helpers move the open wizard forward by clicking Next and
// name the page expected at each stop, so each one starts from a fixed page: tostate from the
// welcome page, tosummary from the fatalities page. The results are then read from two sides, the
// boxes on the page and the arrays of the calculator.
struct DrumseyRuns : DrumseyFixture {
    void SetUp() override {
        DrumseyFixture::SetUp();
        QVMENU();
    }
    // The wizard passed in must hold a drumseycalc, as the cast is dereferenced directly. This
    // does the work of calc() in the base for an analysiswizardform, the type the opendrumsey
    // scripts receive.
    static drumseycalc& crash(analysiswizardform& w) { return *dynamic_cast<drumseycalc*>(w.calculator()); }
    // From the welcome page to the state page, the state picked there.
    static stateselectionpage& tostate(analysiswizardform& w, const QString& state) {
        next(w);
        stateselectionpage& s = on<stateselectionpage>(w);
        pick(*s.cntSingleStateMoverList, {state});
        return s;
    }
    // Next from the fatalities page through the PDO, injuries, unit cost and input summary pages
    // with what they show, to the costs summary.
    static crashsummaryrepopage& tosummary(analysiswizardform& w) {
        // The wizard must already stand on the fatalities page. Nothing is typed on the way, so
        // whatever a test entered on that page beforehand goes into the costs, as the Wyoming test
        // does with its 150 fatalities.
        on<crashfatalitiespage>(w);
        next(w);
        on<crashpdopage>(w);
        next(w);
        on<crashinjuriespage>(w);
        next(w);
        on<drumseypage>(w);
        next(w);
        on<crashinitialrepopage>(w);
        next(w);
        return on<crashsummaryrepopage>(w);
    }
    // Finds the box by object name anywhere below the page. A missing box gives a text such as
    // "<no txtGTot>", so the comparison fails with the name in its message instead of
    // dereferencing null.
    static QString shown(QWidget& page, const QString& name) {
        auto* box = page.findChild<QLineEdit*>(name);
        return box ? box->text().trimmed() : QStringLiteral("<no %1>").arg(name);
    }
    // Reads the box's value, not its text, so grouping and padding play no part. A missing box
    // gives -1, which does not match a cost of zero or more.
    static double shownnumber(QWidget& page, const QString& name) {
        auto* box = page.findChild<ctextbox*>(name);
        return box ? box->value().toDouble() : -1;
    }
    // The grand-total row of the summary against the costs worked by hand: each severity in
    // millions to one decimal, the grand total in whole dollars; the calculator holds them unrounded.
    static void expectcosts(analysiswizardform& w, crashsummaryrepopage& page, const Costs& expected) {
        const drumseycalc& c = crash(w);
        // The grand total is the last row, so its number goes into the box names: with 12 rows,
        // column 2 is txtCost122 and the row total txtRowTot12.
        const int L = page.rowcount();
        // A fatal assertion leaves only this helper, and the calling test goes on. It keeps the
        // loop from reading a row the array may not have.
        ASSERT_EQ(c.aecocost.rows(), L);
        // Columns 2 to 8 hold the seven severities, which are entries 0 to 6 of expected.severity.
        for (int col = 2; col <= 8; ++col) {
            SCOPED_TRACE(col);
            const double v = expected.severity[col - 2];
            // The tolerance is a millionth of the cost, but at least 1e-6, so that a severity
            // costing nothing still has some room. A cost of 2,000,000 may differ by 2.
            EXPECT_NEAR(c.aecocost(L, col), v, 1e-6 * std::max(1.0, v));
            // Compared exactly, since both sides are rounded to one decimal: 12,345,678 dollars
            // must be shown as 12.3.
            EXPECT_EQ(shownnumber(page, QStringLiteral("txtCost%1%2").arg(L).arg(col)), rt::round(v / 1e6, 1));
        }
        EXPECT_NEAR(c.necocostgtot, expected.total, 1e-6 * expected.total);
        EXPECT_EQ(shownnumber(page, "txtRowTot" + QString::number(L)), rt::round(expected.total / 1e6, 1));
        // Compared as text, so the thousands separators are checked along with the digits. Both
        // sides are trimmed because the picture is wider than the figure.
        EXPECT_EQ(shown(page, "txtGTot"),
                  rt::formatReportValue(rt::Value(expected.total, 0), "999,999,999,999,999,999").trimmed());
    }
    // Qt removes the directory and its contents when the fixture is destroyed, so a file saved
    // here lasts through both wizard runs of one test and does not reach the next test.
    QTemporaryDir dir;
};

TEST_F(DrumseyRuns, OneStateWithTheDefaultsCostsWhatTheCalculatorGives) {
    FormEnvironment env("QVDrumseyEnvironment");
    ASSERT_TRUE(env.loaded);
    const Costs expected = crashbyhand(env.views(), "Ohio", {});
    // Guards the comparison itself: with an expected total of zero, a summary that computed
    // nothing could pass.
    ASSERT_GT(expected.total, 0);
    opendrumsey([&](analysiswizardform& w) {
        tostate(w, "Ohio");
        next(w);
        EXPECT_EQ(number(*on<crashfatalitiespage>(w).txtTotFatalities), 1418);
        crashsummaryrepopage& page = tosummary(w);
        EXPECT_EQ(w.caption(), "Crash Costs Summary");
        EXPECT_EQ(page.rowcount(), 12);
        expectcosts(w, page, expected);
        // Every source is the program's.
        for (int r = 1; r <= 8; ++r) EXPECT_EQ(crash(w).ainitrepinc(r, 4).toString(), "Korta Jex") << r;
        // The answer has to be queued before Finish is clicked, because the save question comes up
        // while the wizard is closing.
        ui.messageBox.queueAnswer(No);
        w.cmdFinish->click();
    });
    EXPECT_TRUE(boxes().contains("Do you want to save current selections?"));
}

TEST_F(DrumseyRuns, ALocalityWithTheUsersFatalitiesKabcoCountsAndPdoRate) {
    // The same figures go to the hand calculation and into the pages. The KABCO counts are typed
    // from this object, but 120 and 3.5 are repeated as text below and must be changed together
    // with it.
    const Inputs inputs{120.0, std::array<double, 7>{5, 40, 150, 300, 2000, 10, 20}, 3.5};
    FormEnvironment env("QVDrumseyEnvironment");
    ASSERT_TRUE(env.loaded);
    const Costs expected = crashbyhand(env.views(), "Ohio", inputs);
    opendrumsey([&](analysiswizardform& w) {
        next(w);
        stateselectionpage& s = on<stateselectionpage>(w);
        choose(*s.opgLocale, stateselectionpage::LocalJurisdiction);
        pick(*s.cntSingleStateMoverList, {"Ohio"});
        // Typed in lower case on purpose of the check further on, where the caption of the
        // injuries page must hold the name in capitals.
        type(*s.cntKortaLocalInput->txtRegLoc, "franklin county");
        next(w);
        crashfatalitiespage& f = on<crashfatalitiespage>(w);
        choose(*f.opgDistribution, 3);
        type(*f.txtTotFatalities, "120");
        type(*f.txtDistYear, "2004");
        next(w);
        crashpdopage& pdo = on<crashpdopage>(w);
        choose(*pdo.opgPDO, 2);
        type(*pdo.txtPDORate, "3.5");
        next(w);
        crashinjuriespage& inj = on<crashinjuriespage>(w);
        EXPECT_TRUE(w.caption().contains("FRANKLIN COUNTY")) << w.caption().toStdString();
        choose(*inj.opgReported, 2);
        // Box n takes entry n - 1, so box 5 gets 2000. QString::number writes a double with six
        // significant digits, so a count of a million would be typed as 1e+06.
        for (int n = 1; n <= 7; ++n) type(*inj.kabco(n), QString::number((*inputs.kabco)[n - 1]));
        next(w);
        on<drumseypage>(w);
        next(w);
        on<crashinitialrepopage>(w);
        next(w);
        crashsummaryrepopage& page = on<crashsummaryrepopage>(w);
        expectcosts(w, page, expected);
        const drumseycalc& c = crash(w);
        EXPECT_EQ(c.ainitrepinc(7, 1).toDouble(), 120);
        EXPECT_EQ(c.ainitrepinc(7, 4).toString(), "USER");
        EXPECT_EQ(c.ainitrepinc(8, 4).toString(), "USER");
        // The base year is the year typed beside the fatalities, not one taken from the data.
        EXPECT_EQ(c.nbaseyear, 2004);
        closeAll(w);
    });
}

TEST_F(DrumseyRuns, ARegionIsCostedStateByStateWithNextStateFromTheLocaleSummary) {
    FormEnvironment env("QVDrumseyEnvironment");
    ASSERT_TRUE(env.loaded);
    // The order matters: expected runs parallel to this list, and the loop below requires the
    // wizard to take the states in the same order.
    const QStringList states = {"Iowa", "Ohio"};
    const QList<Costs> expected = {crashbyhand(env.views(), "Iowa", {}), crashbyhand(env.views(), "Ohio", {})};
    opendrumsey([&](analysiswizardform& w) {
        next(w);
        stateselectionpage& s = on<stateselectionpage>(w);
        choose(*s.opgLocale, stateselectionpage::UserRegion);
        pick(*s.cntMultiStateMoverList, states);
        type(*s.cntKortaRegionInput->txtRegLoc, "corn belt");
        next(w);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(states[i].toStdString());
            // Checked before tosummary, while the wizard stands on the fatalities page, so a wrong
            // state is reported as such and not only as wrong costs.
            EXPECT_EQ(crash(w).cselectedstate, states[i]);
            expectcosts(w, tosummary(w), expected[i]);
            next(w);
            crashlocalesummaryrepopage& l = on<crashlocalesummaryrepopage>(w);
            EXPECT_EQ(w.caption(), "Locale Summary");
            // Next State while a chosen state is still to be costed.
            EXPECT_EQ(l.cmdNextState->isEnabled(), i == 0);
            // Next State leads to the fatalities page of the next state, where tosummary starts.
            // After the last state nothing is clicked, so the wizard is still on the locale
            // summary for the step back.
            if (i == 0) QTest::mouseClick(l.cmdNextState, Qt::LeftButton);
        }
        // Back to the first state through the state page: its figures are still its own.
        QTest::mouseClick(on<crashlocalesummaryrepopage>(w).cmdFirstPage, Qt::LeftButton);
        stateselectionpage& back = on<stateselectionpage>(w);
        EXPECT_EQ(back.cntMultiStateMoverList->chosen()->count(), 2);
        // Row 0 is Iowa, the first state picked. Making it the current row is what the test relies
        // on to have Next work on Iowa again after Ohio was costed last.
        back.cntMultiStateMoverList->chosen()->setCurrentRow(0);
        next(w);
        EXPECT_EQ(crash(w).cselectedstate, "Iowa");
        expectcosts(w, tosummary(w), expected[0]);
        closeAll(w);
    });
}

TEST_F(DrumseyRuns, AStateTheLocalityCostViewLacksTakesTheUsersFatalities) {
    ReferenceCopy copy;
    copy.dropState("v_BeltCost", "Wyoming");
    QString errors;
    // The edited data must be in the run tree before the wizard opens, as the wizard reads it from
    // there.
    ASSERT_TRUE(copy.installInto(tree->path(), &errors)) << errors.toStdString();
    Costs expected;
    opendrumsey([&](analysiswizardform& w) {
        tostate(w, "Wyoming");
        next(w);
        crashfatalitiespage& f = on<crashfatalitiespage>(w);
        EXPECT_EQ(boxes(), QStringList{"Could not find Fatalities data for state : Wyoming"});
        // With no data for the state, the page has already moved to the user's figures, so the
        // test types into the boxes without choosing an option first.
        EXPECT_EQ(f.option(), 3);
        type(*f.txtTotFatalities, "150");
        type(*f.txtDistYear, "2003");
        crashsummaryrepopage& page = tosummary(w);
        {
            // Worked by hand once the wizard has opened the edited database, so that both read
            // the same one.
            FormEnvironment env("QVDrumseyEnvironment");
            ASSERT_TRUE(env.loaded);
            // Only the fatalities are given; the other inputs keep their defaults, matching pages
            // that tosummary passes unchanged.
            expected = crashbyhand(env.views(), "Wyoming", {.fatalities = 150.0});
        }
        expectcosts(w, page, expected);
        EXPECT_EQ(crash(w).ainitrepinc(7, 4).toString(), "USER");
        // Said once, on the fatalities page.
        EXPECT_EQ(boxes().count("Could not find Fatalities data for state : Wyoming"), 1);
        closeAll(w);
    });
}

TEST_F(DrumseyRuns, ASelectionsFileSavedHalfwayBringsBackEveryPage) {
    const QString path = dir.filePath("ohio.dt2");
    // Carries the grand total as shown from the first run to the second. The test compares the two
    // runs with each other, not with a hand calculation.
    QString summary;
    opendrumsey([&](analysiswizardform& w) {
        tostate(w, "Ohio");
        next(w);
        crashfatalitiespage& f = on<crashfatalitiespage>(w);
        choose(*f.opgDistribution, 3);
        type(*f.txtTotFatalities, "900");
        type(*f.txtDistYear, "2002");
        next(w);
        crashpdopage& pdo = on<crashpdopage>(w);
        choose(*pdo.opgPDO, 2);
        type(*pdo.txtPDORate, "4.25");
        next(w);
        crashinjuriespage& inj = on<crashinjuriespage>(w);
        choose(*inj.opgReported, 4);
        type(*inj.txtTotRep, "50000");
        choose(*inj.opgUnreported, 1);
        next(w);
        drumseypage& costs = on<drumseypage>(w);
        choose(*costs.opgLocale, 3);
        type(*costs.txtLocaleUsed, "1.2");
        next(w);
        next(w);
        summary = shown(on<crashsummaryrepopage>(w), "txtGTot");
        // Back to the unit cost page, and the wizard cancelled there, the selections kept.
        previous(w);
        // Two steps back, from the costs summary over the input summary to the unit cost page, so
        // the file is saved from the middle of the wizard.
        previous(w);
        on<drumseypage>(w);
        // Both replies are queued before Cancel: Yes to keeping the selections, then the path for
        // the file they are saved to.
        ui.messageBox.queueAnswer(Yes);
        ui.pathPicker.queueChoice(path);
        w.cmdCancel->click();
    });
    ASSERT_TRUE(QFile::exists(path));
    // Drops the first run's boxes, the save question among them, so that the check after Restore
    // sees only what the second run said.
    ui.messageBox.forget();
    opendrumsey([&](analysiswizardform& w) {
        next(w);
        stateselectionpage& s = on<stateselectionpage>(w);
        ui.pathPicker.queueChoice(path);
        QTest::mouseClick(s.cmdRestore, Qt::LeftButton);
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join(" | ").toStdString();
        EXPECT_EQ(s.cntSingleStateMoverList->savevalue(), "Ohio\r\n");
        next(w);
        crashfatalitiespage& f = on<crashfatalitiespage>(w);
        EXPECT_EQ(f.option(), 3);
        EXPECT_EQ(number(*f.txtTotFatalities), 900);
        EXPECT_EQ(number(*f.txtDistYear), 2002);
        next(w);
        crashpdopage& pdo = on<crashpdopage>(w);
        EXPECT_EQ(pdo.opgPDO->value().toInt(), 2);
        EXPECT_DOUBLE_EQ(number(*pdo.txtPDORate), 4.25);
        next(w);
        // Read after Next has left the PDO page, to show that the restored rate reached the
        // calculator and not just the box.
        EXPECT_DOUBLE_EQ(crash(w).npdouserselectedrate, 4.25);
        crashinjuriespage& inj = on<crashinjuriespage>(w);
        EXPECT_EQ(inj.reportedsource(), 4);
        EXPECT_EQ(inj.unreportedsource(), 1);
        EXPECT_EQ(number(*inj.txtTotRep), 50000);
        EXPECT_EQ(number(*inj.txtFatalUnrep), 0);
        next(w);
        drumseypage& costs = on<drumseypage>(w);
        EXPECT_EQ(costs.localeoption(), 3);
        EXPECT_DOUBLE_EQ(number(*costs.txtLocaleUsed), 1.2);
        next(w);
        next(w);
        EXPECT_EQ(shown(on<crashsummaryrepopage>(w), "txtGTot"), summary);
        closeAll(w);
    });
}

// One Print on the costs summary after a run: the input summary, then the costs, to the
// current printer (the tests' queue writing PDF), read back in the order they were printed.
struct DrumseyPrints : DrumseyRuns {
    void SetUp() override {
        // A skip or fatal failure inside requireQueue returns only from that call, so the next
        // line has to test for it and leave before the rest of the setup.
        printtest::requireQueue(queue.start());
        if (IsSkipped() || HasFatalFailure()) return;
        rt::ReportPrinter::setCurrentPrinterName(QString());
        DrumseyRuns::SetUp();
    }
    // GoogleTest calls this even when SetUp left early, so it can run without DrumseyRuns::SetUp
    // having run.
    void TearDown() override {
        rt::ReportPrinter::setCurrentPrinterName(QString());
        DrumseyRuns::TearDown();
    }
    printtest::CupsQueue queue;
};

TEST_F(DrumseyPrints, TheInputSummaryThenTheCostsOfTheState) {
    // Grows to the whole total row as printed: the word, seven severities and the row total.
    // Joined by single spaces, it must appear as one run of text in the PDF, which checks the
    // order of the columns too.
    QStringList totalrow{"TOTAL"};
    QString fatalities;
    opendrumsey([&](analysiswizardform& w) {
        tostate(w, "Ohio");
        next(w);
        crashsummaryrepopage& page = tosummary(w);
        const int L = page.rowcount();
        // The report groups the thousands of the figures the page shows.
        const auto millions = [&](const QString& box) {
            return rt::formatReportValue(rt::Value(shownnumber(page, box), 1), "999,999,999,999.9").trimmed();
        };
        for (int col = 2; col <= 8; ++col) totalrow << millions(QStringLiteral("txtCost%1%2").arg(L).arg(col));
        totalrow << millions("txtRowTot" + QString::number(L));
        const drumseycalc& c = crash(w);
        // Built while the wizard is open, because the calculator is read here and the PDF only
        // after the wizard has closed.
        fatalities = QStringLiteral("Fatalities %1 %2 %3 Korta Jex")
                         .arg(rt::formatReportValue(c.ainitrepinc(7, 1), "999,999,999").trimmed(),
                              rt::formatReportValue(c.ainitrepinc(7, 2), "999,999,999").trimmed(),
                              rt::formatReportValue(c.ainitrepinc(7, 3), "999,999,999").trimmed());
        ui.messageBox.forget();
        QTest::mouseClick(page.cmdPrint, Qt::LeftButton);
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join(" | ").toStdString();
        closeAll(w);
    });
    // Printing goes on outside the wizard, so the files are waited for, up to 60 seconds.
    const QStringList pdfs = queue.waitForPdfs(2, 60);
    // Has to be fatal, since both entries of the list are read right after it.
    ASSERT_EQ(pdfs.size(), 2) << "the queue wrote too few PDF files within 60 s\n" << queue.diagnosis().toStdString();
    const QString inputs = testpdf::pdfText(pdfs[0]);
    const QString costs = testpdf::pdfText(pdfs[1]);
    for (const QString& expected : {QStringLiteral("DRUMSEY Summary, Ohio"), QStringLiteral("2003 Incidence"), fatalities,
                                    QStringLiteral("MAIS 1 Injuries"), QStringLiteral("PDO Vehicles"),
                                    QStringLiteral("Unit Costs ($)")})
        EXPECT_TRUE(inputs.contains(expected)) << expected.toStdString() << " not in: " << inputs.toStdString();
    for (const QString& expected : {QStringLiteral("Cost of Motor Vehicle Crashes in Ohio in 2003"),
                                    QStringLiteral("Millions of"), QStringLiteral("MAIS 1"), QStringLiteral("MAIS 5"),
                                    QStringLiteral("Fatal"), QStringLiteral("PDO"), totalrow.join(' ')})
        EXPECT_TRUE(costs.contains(expected)) << expected.toStdString() << " not in: " << costs.toStdString();
    EXPECT_FALSE(costs.contains("***"));
}

} // namespace
