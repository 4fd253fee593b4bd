// The belt-use and helmet-use wizards run through their real pages, opened from the main menu
// (or, for the helmet-use wizard, by class name as its hidden button does), the way an analyst
// runs them: one state with the default data, a region of three states visited with Next State
// down to the locale summary's TOTAL, and a saved selections file opened again. The results the
// pages show are checked against the calculator worked by hand with the same inputs.
#include "byhand.h"
#include "pagefixture.h"

#include "analysis/costspage.h"
#include "analysis/fatalitiespage.h"
#include "analysis/helmetratespage.h"
#include "analysis/helmetusecalc.h"
#include "analysis/initialrepopage.h"
#include "analysis/injuriesmath.h"
#include "analysis/injuriespage.h"
#include "analysis/kortaregionselection.h"
#include "analysis/localesummaryrepopage.h"
#include "analysis/resultsmath.h"
#include "analysis/stateselectionpage.h"
#include "analysis/statemoverlist.h"
#include "analysis/summaryrepopage.h"
#include "analysis/usageratespage.h"
#include "analysis/velkarcalc.h"
#include "controls/moverlists.h"
#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/clistbox.h"
#include "analysis/formenvironment.h"
#include "menus/qvmenu.h"
#include "platform/data/cursor.h"
#include "platform/ui/menusystem.h"
#include "platform/ui/messageboxstyle.h"
#include "platform/value/numberformat.h"
#include "analysis/referencecopy.h"
#include "platform/report/reportformat.h"
#include "platform/report/reportprinter.h"
#include "support/cupsqueue.h"
#include "support/pdftext.h"

#include <QAction>
#include <QTemporaryDir>

using namespace wizardtest;
using namespace rt::ui::answer;

namespace {

// Runs whole wizard sessions inside the callback given to openvelkar or openhelmet: next and
// previous turn pages, on<Page> fetches the page now shown as its type, and pick, choose and type
// fill it in. Expected figures come from velkarbyhand and helmetbyhand, fed with the views of a
// separate FormEnvironment. A message box or file picker opens within the click that causes it, so
// its answer is queued before that click. A callback has to end by leaving the wizard, through
// closeAll or through Finish with an answer queued. The print tests derive from this fixture and
// add a printer queue.
struct WizardRuns : PageFixture {
    void SetUp() override {
        PageFixture::SetUp();
        // The menu comes after the base fixture and before a test body, because the belt-use
        // wizard is opened from it.
        QVMENU();
    }
    // Holds the saved selections files. Googletest builds a new fixture object for each test and
    // QTemporaryDir deletes its folder when destroyed, so no file is left for the next test.
    QTemporaryDir dir;
};

// The expected results are worked out before the wizard opens, from the same state and the same
// two usage figures, 70 now and 85 as the goal, that are typed into the pages.
TEST_F(WizardRuns, VelkarForOneStateWithTheDefaultsShowsTheCalculatorsResults) {
    FormEnvironment env("QVVelkarEnvironment");
    ASSERT_TRUE(env.loaded);
    const Results expected = velkarbyhand(env.views(), "Ohio", 70, 85);
    // Two empty results would also compare equal, so the hand calculation has to give some lives
    // saved before the comparison means anything.
    ASSERT_GT(expected.fatal, 0);
    openvelkar([&](analysiswizardform& w) {
        EXPECT_EQ(w.windowTitle(), "Welcome to VELKAR");
        // The belt-use wizard has a page in front of the state selection; the helmet-use wizard
        // opens on the selection itself and needs no such step.
        next(w);
        stateselectionpage& s = on<stateselectionpage>(w);
        pick(*s.cntSingleStateMoverList, {"Ohio"});
        // beltstate starts on the state selection page with the state picked and stops on the
        // results page, returning the figures shown there. For a state entered later in a region,
        // belttoresults does the last part, from the usage rates page on.
        const Results results = beltstate(w, "70", "85");
        EXPECT_EQ(results, expected);
        EXPECT_EQ(w.windowTitle(), "Summary of Results for State Ohio");
        // With a single state the results are the last page, so Finish is on and Next is off. A
        // region has its summary after them.
        EXPECT_EQ(buttons(w), "P-F");
        // The graph of the results: 100 curve points and the three labels.
        summaryrepopage& r = on<summaryrepopage>(w);
        // The position tells whether the graph is in view: the helmet-use page, which has none,
        // keeps the same control at a negative x.
        EXPECT_GE(r.cntGraph->x(), 0);
        const QList<rt::ChartPoint>& points = r.cntGraph->chart().points();
        ASSERT_EQ(points.size(), 103);
        int labelled = 0;
        for (const rt::ChartPoint& p : points) labelled += p.label.isEmpty() ? 0 : 1;
        EXPECT_EQ(labelled, 3);
        // No declines to save, so no path has to be queued for the file picker.
        ui.messageBox.queueAnswer(No);
        w.cmdFinish->click();
    });
    EXPECT_TRUE(boxes().contains("Do you want to save current selections?"));
}

// Without figures for the state the fatalities page falls back to option 3, the user's own total,
// and Next is refused until that total is typed. The hand calculation uses the same 150 fatalities
// and the goal of 90.
TEST_F(WizardRuns, ZovaveDazWithoutMotorcycleFatalitiesAsksForTheUsersTotal) {
    FormEnvironment env("QVHelmetUseEnvironment");
    ASSERT_TRUE(env.loaded);
    const Results expected = helmetbyhand(env.views(), "Ohio", 150, 90);
    openhelmet([&](analysiswizardform& w) {
        stateselectionpage& s = on<stateselectionpage>(w);
        pick(*s.cntSingleStateMoverList, {"Ohio"});
        next(w);
        // The shipped data have no motorcycle fatalities: the page says so and takes the user's.
        fatalitiespage& f = on<helmetfatalitiespage>(w);
        EXPECT_TRUE(boxes().contains("Could not find Fatalities data for state : Ohio")) << boxes().join("|").toStdString();
        EXPECT_FALSE(f.opgDistribution->button(1)->isEnabled());
        EXPECT_EQ(f.option(), 3);
        EXPECT_TRUE(f.txtTotFatalities->isEnabled());
        // Clears the box about the missing data, so that the text read after the next click
        // belongs to that click.
        ui.messageBox.forget();
        // This Next is refused, which leaves the wizard on the fatalities page; the typing that
        // follows still goes to the same page object.
        next(w);
        EXPECT_EQ(ui.messageBox.last().text, "Enter fatality data before proceeding");
        type(*f.txtTotFatalities, "150");
        type(*f.txtDistYear, "2001");
        next(w);
        on<injuriespage>(w);
        next(w);
        helmetratespage& h = on<helmetratespage>(w);
        EXPECT_EQ(number(*h.box(3, 1)), 71); // the state's default helmet use
        // The boxes are addressed by row and column. The goal is column 3 and has three rows, and
        // all of them get the 90 that the hand calculation was given.
        for (int r = 1; r <= 3; ++r) type(*h.box(r, 3), "90");
        next(w);
        on<beltcostpage>(w);
        next(w);
        on<helmetinitialrepopage>(w);
        next(w);
        helmetsummaryrepopage& results = on<helmetsummaryrepopage>(w);
        EXPECT_EQ(shown(results), expected);
        // No graph on the helmet page.
        EXPECT_LT(results.cntGraph->x(), 0);
        EXPECT_FALSE(results.chkShow100->isVisible());
        closeAll(w);
    });
}

// The shipped data hold no motorcycle fatalities, so the test builds a database in which Ohio has
// 190 and puts it in the program's tree. Wizard and hand calculation then have to agree on that
// figure without a total being typed.
TEST_F(WizardRuns, ZovaveDazOnTheStatesOwnFatalitiesShowsTheCalculatorsResults) {
    ReferenceCopy copy;
    // The columns are looked up by name once, then every row of Ohio gets 190; the rows of other
    // states stay as they were.
    copy.edit("v_MotorCyc", [](rt::CsvTable& t) {
        const int state = t.column("State"), fatals = t.column("fatals");
        for (QStringList& row : t.rows)
            if (row[state] == "Ohio") row[fatals] = "190";
    });
    QString errors;
    ASSERT_TRUE(copy.makeDatabase(&errors)) << errors.toStdString();
    // QFile::copy does not overwrite an existing file, so the shipped database container has to be
    // removed first. Both steps come before the wizard opens.
    ASSERT_TRUE(QFile::remove(tree->file("DATA/BELTDAT.DBC")));
    ASSERT_TRUE(QFile::copy(copy.folder() + "/BELTDAT.DBC", tree->file("DATA/BELTDAT.DBC")));
    // The hand calculation gets the settings of the edited copy, so that it too works from the 190
    // fatalities.
    FormEnvironment env("QVHelmetUseEnvironment", copy.settings());
    ASSERT_TRUE(env.loaded);
    const Results expected = helmetbyhand(env.views(), "Ohio", 190, 90);
    ASSERT_GT(expected.fatal, 0);
    openhelmet([&](analysiswizardform& w) {
        pick(*on<stateselectionpage>(w).cntSingleStateMoverList, {"Ohio"});
        next(w);
        fatalitiespage& f = on<helmetfatalitiespage>(w);
        EXPECT_TRUE(f.opgDistribution->button(1)->isEnabled());
        // Option 1, the state's own data, is now the one selected when the page opens, where the
        // shipped data led to option 3.
        EXPECT_EQ(f.option(), 1);
        EXPECT_EQ(number(*f.txtTotFatalities), 190);
        EXPECT_EQ(number(*f.txtDistYear), 2003);
        EXPECT_FALSE(boxes().contains("Could not find Fatalities data for state : Ohio"));
        next(w);
        // Leaving the fatalities page has handed its total to the calculator. The second column of
        // the input summary row names the source of the figure; a total typed by the user is
        // printed there as USER.
        EXPECT_EQ(w.calculator()->ntotfatalities, 190);
        EXPECT_EQ(w.calculator()->ainitrep(1, 2).toString(), "Korta Jex");
        // Every other figure the state's default too, the goal typed: the calculator's results.
        next(w);
        helmetratespage& h = on<helmetratespage>(w);
        for (int r = 1; r <= 3; ++r) type(*h.box(r, 3), "90");
        next(w);
        on<beltcostpage>(w);
        next(w);
        on<helmetinitialrepopage>(w);
        next(w);
        EXPECT_EQ(shown(on<helmetsummaryrepopage>(w)), expected);
        closeAll(w);
    });
}

// Every pass of the loop takes one state to its results, adds these to a running total and
// compares that with the TOTAL row of the summary, which is thus checked after one, two and three
// states.
TEST_F(WizardRuns, ARegionOfThreeStatesIsVisitedStateByStateAndSummed) {
    FormEnvironment env("QVVelkarEnvironment");
    ASSERT_TRUE(env.loaded);
    // The names are in alphabetical order, and the checks rely on it: Next State is expected to
    // lead from states[i] to states[i + 1].
    const QStringList states = {"Iowa", "Ohio", "Utah"};
    QList<Results> expected;
    for (const QString& s : states) expected << velkarbyhand(env.views(), s, 70, 85);
    openvelkar([&](analysiswizardform& w) {
        next(w);
        stateselectionpage& s = on<stateselectionpage>(w);
        // Option 3 of the locale is a region of several states, which takes its states from the
        // multi-state list and needs a name.
        choose(*s.opgLocale, 3);
        pick(*s.cntMultiStateMoverList, states);
        type(*s.cntKortaRegionInput->txtRegLoc, "corn belt");
        Results total;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(states[i].toStdString());
            // The first state starts from the selection page. Next State lands on the fatalities
            // page of the following one, so from there the injuries page is passed by hand and
            // belttoresults takes over at the usage rates.
            const Results r = i == 0 ? beltstate(w, "70", "85") : [&] {
                next(w);
                on<injuriespage>(w);
                next(w);
                return belttoresults(w, "70", "85");
            }();
            EXPECT_EQ(r, expected[i]);
            EXPECT_EQ(w.calculator()->cselectedstate, states[i]);
            total.fatal += r.fatal;
            total.mais25 += r.mais25;
            total.mais1 += r.mais1;
            total.saving += r.saving;
            next(w);
            localesummaryrepopage& l = on<localesummaryrepopage>(w);
            // The region name was typed in small letters and comes back in capitals, as it also
            // does from a saved file.
            EXPECT_EQ(w.windowTitle(), "CORN BELT Summary");
            // The states analysed so far in name order, and TOTAL.
            rt::Cursor* summary = w.datasession().cursor("cRegSummary");
            // There are i + 1 states computed so far plus the TOTAL row: 2 rows after Iowa, 3
            // after Ohio, 4 after Utah. TOTAL is therefore record i + 2.
            ASSERT_EQ(summary->recCount(), i + 2);
            summary->go(i + 2);
            EXPECT_EQ(summary->value("cstate").toString().trimmed(), "TOTAL");
            // The extra parentheses keep the preprocessor from taking the commas in the braced
            // list as separators of the macro's arguments.
            EXPECT_EQ((Results{summary->value("nfatprev").toDouble(), summary->value("nmais25prev").toDouble(),
                               summary->value("nmais1prev").toDouble(), summary->value("necosaving").toDouble()}),
                      total);
            // Usage is a rate and cannot be summed over states, so the TOTAL row holds 0 there.
            EXPECT_EQ(summary->value("ncurrusage").toDouble(), 0);
            EXPECT_EQ(l.grdLocaleSum->model()->rowCount(), i + 2);
            // Next State is on while a state of the region is still to be computed: after the
            // first and the second of the three, not after the last.
            EXPECT_EQ(l.cmdNextState->isEnabled(), i < 2);
            if (i < 2) {
                QTest::mouseClick(l.cmdNextState, Qt::LeftButton);
                on<fatalitiespage>(w);
                EXPECT_EQ(w.calculator()->cselectedstate, states[i + 1]);
            }
        }
        // Previous shows the last state's results with their graph.
        previous(w);
        EXPECT_GE(on<summaryrepopage>(w).cntGraph->x(), 0);
        next(w);
        // Return to Region Selection keeps the region.
        QTest::mouseClick(on<localesummaryrepopage>(w).cmdFirstPage, Qt::LeftButton);
        EXPECT_EQ(on<stateselectionpage>(w).cntMultiStateMoverList->chosen()->count(), 3);
        closeAll(w);
    });
}

// Entering a state makes it the selected one but not a computed one. The summary must leave it
// out, and Next State must still offer it.
TEST_F(WizardRuns, AStateThatWasEnteredButNotComputedIsNeitherListedNorSummed) {
    openvelkar([&](analysiswizardform& w) {
        next(w);
        stateselectionpage& s = on<stateselectionpage>(w);
        choose(*s.opgLocale, 3);
        pick(*s.cntMultiStateMoverList, {"Iowa", "Ohio"});
        type(*s.cntKortaRegionInput->txtRegLoc, "two");
        beltstate(w, "70", "85");
        next(w);
        QTest::mouseClick(on<localesummaryrepopage>(w).cmdNextState, Qt::LeftButton);
        // Ohio entered, its results never reached: straight to the summary.
        EXPECT_EQ(w.calculator()->cselectedstate, "Ohio");
        // The jump goes directly to the last page, the region's summary, and so passes by Ohio's
        // results page, where its figures would have been worked out.
        ASSERT_TRUE(w.gopage(w.pagecount()));
        localesummaryrepopage& l = on<localesummaryrepopage>(w);
        rt::Cursor* summary = w.datasession().cursor("cRegSummary");
        // Two records are Iowa and TOTAL; Ohio would have made it three.
        ASSERT_EQ(summary->recCount(), 2);
        summary->goTop();
        EXPECT_EQ(summary->value("cstate").toString().trimmed(), "Iowa");
        EXPECT_TRUE(l.cmdNextState->isEnabled());
        QTest::mouseClick(l.cmdNextState, Qt::LeftButton);
        EXPECT_EQ(w.calculator()->cselectedstate, "Ohio");
        closeAll(w);
    });
}

// Two wizard runs save a file each, one for a single state and one for a region, and two further
// runs restore them. The figures are chosen to differ from what the pages offer by themselves, so
// that a page which lost its saved values would show it.
TEST_F(WizardRuns, ASavedFileBringsBackEveryPage) {
    const QString single = dir.filePath("ohio.dt1"), region = dir.filePath("region.dt1");
    // These outlive the wizards: the first two runs fill them from the results pages, and the last
    // two compare the restored results with them.
    Results ohio, iowa, utah;
    openvelkar([&](analysiswizardform& w) {
        next(w);
        stateselectionpage& s = on<stateselectionpage>(w);
        pick(*s.cntSingleStateMoverList, {"Ohio"});
        next(w);
        // Own figures on every page that takes them.
        fatalitiespage& f = on<fatalitiespage>(w);
        // The option for the user's own total goes first, then the total and its year.
        choose(*f.opgDistribution, 3);
        type(*f.txtTotFatalities, "900");
        type(*f.txtDistYear, "2002");
        next(w);
        injuriespage& inj = on<injuriespage>(w);
        choose(*inj.opgReported, 4);
        type(*inj.txtTotRep, "50000");
        next(w);
        usageratespage& u = on<usageratespage>(w);
        type(*u.txtObsFatCurrObsrved, "68");
        type(*u.txtObsFatFutureObsrved, "90");
        next(w);
        costspage& c = on<beltcostpage>(w);
        choose(*c.opgLocale, 3);
        type(*c.txtLocaleUsed, "1.2");
        next(w);
        on<initialrepopage>(w);
        next(w);
        ohio = shown(on<summaryrepopage>(w));
        // Finish asks two things in turn: whether to save, then where. Both answers have to be
        // waiting before the click.
        ui.messageBox.queueAnswer(Yes);
        ui.pathPicker.queueChoice(single);
        w.cmdFinish->click();
    });
    openvelkar([&](analysiswizardform& w) {
        next(w);
        stateselectionpage& s = on<stateselectionpage>(w);
        choose(*s.opgLocale, 3);
        pick(*s.cntMultiStateMoverList, {"Iowa", "Utah"});
        type(*s.cntKortaRegionInput->txtRegLoc, "west");
        iowa = beltstate(w, "71", "88");
        next(w);
        QTest::mouseClick(on<localesummaryrepopage>(w).cmdNextState, Qt::LeftButton);
        next(w);
        injuriespage& inj = on<injuriespage>(w);
        // Utah gets another unreported-injuries option than Iowa, which stays on 2. The restored
        // file can so be checked for keeping the two states' pages apart.
        choose(*inj.opgUnreported, 1);
        next(w);
        utah = belttoresults(w, "60", "95");
        // The last page of a region is its summary.
        next(w);
        on<localesummaryrepopage>(w);
        ui.messageBox.queueAnswer(Yes);
        ui.pathPicker.queueChoice(region);
        w.cmdFinish->click();
    });
    // The restoring runs below depend on both files, so the test stops here if either was not
    // written.
    ASSERT_TRUE(QFile::exists(single));
    ASSERT_TRUE(QFile::exists(region));
    // One state: every page comes back as it was left; Next through them gives the same results.
    openvelkar([&](analysiswizardform& w) {
        next(w);
        stateselectionpage& s = on<stateselectionpage>(w);
        // Restore asks for its file through the same picker as saving, so the path is queued
        // before the button is clicked.
        ui.pathPicker.queueChoice(single);
        QTest::mouseClick(s.cmdRestore, Qt::LeftButton);
        // The list is saved as text, with a line end of carriage return and line feed after the
        // state's name.
        EXPECT_EQ(s.cntSingleStateMoverList->savevalue(), "Ohio\r\n");
        next(w);
        fatalitiespage& f = on<fatalitiespage>(w);
        EXPECT_EQ(f.option(), 3);
        EXPECT_EQ(number(*f.txtTotFatalities), 900);
        next(w);
        injuriespage& inj = on<injuriespage>(w);
        EXPECT_EQ(inj.reportedsource(), 4);
        EXPECT_EQ(number(*inj.txtTotRep), 50000);
        next(w);
        usageratespage& u = on<usageratespage>(w);
        EXPECT_EQ(number(*u.txtObsFatCurrObsrved), 68);
        next(w);
        costspage& c = on<beltcostpage>(w);
        EXPECT_EQ(c.localeoption(), 3);
        EXPECT_DOUBLE_EQ(number(*c.txtLocaleUsed), 1.2);
        // The first step goes to the input summary, the second to the results.
        next(w);
        next(w);
        EXPECT_EQ(shown(on<summaryrepopage>(w)), ohio);
        closeAll(w);
    });
    // The region: both states' pages, each with its own figures, and the results already worked out.
    openvelkar([&](analysiswizardform& w) {
        next(w);
        stateselectionpage& s = on<stateselectionpage>(w);
        ui.pathPicker.queueChoice(region);
        QTest::mouseClick(s.cmdRestore, Qt::LeftButton);
        EXPECT_EQ(s.locale(), 3);
        EXPECT_EQ(s.cntKortaRegionInput->txtRegLoc->value().toString(), "WEST");
        // Both passes start on the state selection page, and the first Next enters the state. Five
        // more lead through injuries, usage rates, costs and the input summary to the results.
        for (const auto& [state, expected] : {std::pair{QString("Iowa"), iowa}, std::pair{QString("Utah"), utah}}) {
            SCOPED_TRACE(state.toStdString());
            next(w);
            EXPECT_EQ(w.calculator()->cselectedstate, state);
            next(w);
            EXPECT_EQ(on<injuriespage>(w).unreportedsource(), state == "Utah" ? 1 : 2);
            next(w);
            next(w);
            next(w);
            next(w);
            EXPECT_EQ(shown(on<summaryrepopage>(w)), expected);
            if (state == "Iowa") {
                next(w);
                // Both states were computed when the file was saved.
                EXPECT_EQ(w.datasession().cursor("cRegSummary")->recCount(), 3);
                // With nothing left to compute Next State is off, so Utah has to be reached in
                // another way.
                EXPECT_FALSE(on<localesummaryrepopage>(w).cmdNextState->isEnabled());
                // To Utah through the state list, as the user picks a state of the region.
                QTest::mouseClick(on<localesummaryrepopage>(w).cmdFirstPage, Qt::LeftButton);
                // Rows count from 0, so row 1 is Utah. The Next at the start of the second pass
                // then enters it.
                on<stateselectionpage>(w).cntMultiStateMoverList->chosen()->setCurrentRow(1);
            }
        }
        closeAll(w);
    });
}

// Each print button prints its report to the current printer, here the tests' own queue that
// writes PDF: the text read back holds the state, the inputs and the results, and the results
// report the lives-saved graph drawn on its page (its labels and axis title).
struct WizardPrints : WizardRuns {
    void SetUp() override {
        // Before anything asks CUPS about printers.
        printtest::requireQueue(queue.start());
        // A skip or a fatal failure raised inside a called function ends that function alone.
        // SetUp has to look for it and return by itself, or the rest would run without a queue.
        if (IsSkipped() || HasFatalFailure()) return;
        WizardRuns::SetUp();
    }
    void TearDown() override {
        // The printer name is a static setting that outlasts the fixture, so it is cleared to keep
        // it from reaching the next test.
        rt::ReportPrinter::setCurrentPrinterName(QString());
        WizardRuns::TearDown();
    }
    // Prints with the button; the text of the PDF the queue wrote for it, whitespace folded.
    QString printed(QAbstractButton* button) {
        // Forgets earlier boxes, so that the check after the click sees those of this print alone.
        ui.messageBox.forget();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(ui.messageBox.shown().isEmpty()) << boxes().join("|").toStdString();
        // Prints are numbered from 1 within a test, and the wait is for the PDF with this number.
        // Its path stays in m_pdf, where inked reads it, so inked speaks of the latest print.
        m_pdf = queue.waitForPdf(++m_printed, 60);
        EXPECT_FALSE(m_pdf.isEmpty()) << "the queue wrote no PDF within 60 s";
        QString error;
        const QString text = testpdf::pdfText(m_pdf, &error);
        EXPECT_FALSE(text.isEmpty()) << error.toStdString();
        return text;
    }
    // The share of the last print's first page that is inked inside the part (mm on the page of
    // the report), its edges left out: what a drawing there shows, where no text says it.
    double inked(const rt::ReportDocument& doc, const QRectF& mm) const {
        QString error;
        const QImage page = testpdf::pdfPageImage(m_pdf, 1, 50, &error);
        EXPECT_FALSE(page.isNull()) << error.toStdString();
        // No share of ink can be -1, and the value fails both kinds of check made on it, above
        // 0.01 and equal to 0.
        if (page.isNull()) return -1;
        // Pixels per millimetre, taken for each direction from the size of the image and of the
        // report's page.
        const double sx = page.width() / doc.pageSizeMm.width(), sy = page.height() / doc.pageSizeMm.height();
        // A tenth comes off every side, so that lines along the border do not count. The part at
        // (0, 160) of 200 by 90 mm becomes the one at (20, 169) of 160 by 72 mm.
        const QRectF inner = mm.adjusted(mm.width() * 0.1, mm.height() * 0.1, -mm.width() * 0.1, -mm.height() * 0.1);
        return testpdf::inkedShare(page, QRectF(inner.x() * sx, inner.y() * sy, inner.width() * sx,
                                                inner.height() * sy).toRect());
    }
    // Where the report draws its graph (mm), or an empty rectangle when it has none.
    static QRectF graphplace(const rt::ReportDocument& doc) {
        for (const rt::ReportPage& page : doc.pages)
            for (const rt::ReportItem& item : page.items)
                if (item.kind == rt::ReportItem::Kind::Drawing) return item.rect;
        // An empty rectangle stands for a report without a drawing, and callers test it with
        // isEmpty.
        return {};
    }
    printtest::CupsQueue queue;
    int m_printed = 0;
    QString m_pdf;
    // Besides looking for the expected texts it refuses a run of asterisks, the mark of a number
    // that did not fit its format.
    static void expectIn(const QString& text, const QStringList& expected) {
        for (const QString& e : expected) EXPECT_TRUE(text.contains(e)) << e.toStdString() << " not in: " << text.toStdString();
        EXPECT_FALSE(text.contains("***")) << text.toStdString();
    }
    // Uses the report's own formatter, so that the expected text has the same grouping by commas
    // as the print, without decimals.
    static QString grouped(double v) { return rt::formatReportValue(rt::Value(v, 0), "999,999,999,999,999,999"); }
};

// The input summary is printed first and the results after it, in one session. The expected result
// lines are built from the boxes on the page, so the print is held against what the screen shows.
TEST_F(WizardPrints, TheBeltUseInputSummaryAndResults) {
    openvelkar([&](analysiswizardform& w) {
        next(w);
        pick(*on<stateselectionpage>(w).cntSingleStateMoverList, {"Ohio"});
        next(w);
        // The four groups of the state's fatalities add up to the base-year total.
        EXPECT_EQ(number(*on<fatalitiespage>(w).txtTotFatalities), 527 + 59 + 335 + 37);
        next(w);
        next(w);
        usageratespage& u = on<usageratespage>(w);
        type(*u.txtObsFatCurrObsrved, "70");
        type(*u.txtObsFatFutureObsrved, "85");
        next(w);
        next(w);
        const QString init = printed(on<initialrepopage>(w).cmdPrint);
        // The 958 is the sum of the four groups checked on the fatalities page: 527 + 59 + 335 +
        // 37. The 70.0 and 85.0 are the usage figures typed above.
        expectIn(init, {"VELKAR Input Summary", "State: Ohio", "Passenger Cars and Light Trucks", "Front and Rear",
                        "Base Year: 2003", "1. Number of fatalities - Base Year 958 Korta Jex", "65.3", "70.0", "85.0",
                        "13. Cost per fatality $"});
        next(w);
        summaryrepopage& r = on<summaryrepopage>(w);
        const QString sum = printed(r.cmdPrint);
        expectIn(sum, {"VELKAR Summary of Results", "State: Ohio", "1. Number of fatalities - Base Year 958 Korta Jex",
                       "5. Current usage in non-fatal crashes 70.0 USER", "6. Future usage in non-fatal crashes 85.0 USER",
                       "Fatalities " + grouped(number(*r.txt11)) + " $" + grouped(number(*r.txt12)),
                       "MAIS 2-5 Injuries " + grouped(number(*r.txt21)) + " $" + grouped(number(*r.txt22)),
                       "MAIS 1 Injuries " + grouped(number(*r.txt31)) + " $" + grouped(number(*r.txt32)),
                       "Total Non-Fatal Injuries " + grouped(number(*r.txt41)), "Total $" + grouped(number(*r.txtTotCol2)),
                       "Observed Usage", "@ 70.0% Current Lives Saved =", "@ 85.0% GOAL Lives Saved =",
                       "@ 100% Lives Saved ="});
        EXPECT_FALSE(sum.contains("|r"));
        // The graph's picture in its place on the page: its curve, axes and labels ink it.
        const rt::ReportDocument doc = r.report();
        // The report says where the graph belongs in millimetres, and the printed page is then
        // examined at that place. No text in the PDF would reveal a missing curve.
        const QRectF graph = graphplace(doc);
        ASSERT_FALSE(graph.isEmpty());
        EXPECT_GT(graph.top(), 140);
        EXPECT_GT(inked(doc, graph), 0.01);
        closeAll(w);
    });
}

TEST_F(WizardPrints, AResultTooLargeForTheFieldsIsPrintedInFull) {
    openvelkar([&](analysiswizardform& w) {
        next(w);
        pick(*on<stateselectionpage>(w).cntSingleStateMoverList, {"Ohio"});
        next(w);
        fatalitiespage& f = on<fatalitiespage>(w);
        choose(*f.opgDistribution, 3);
        type(*f.txtTotFatalities, "999999999");
        type(*f.txtDistYear, "2003");
        next(w);
        next(w);
        belttoresults(w, "10", "99");
        summaryrepopage& r = on<summaryrepopage>(w);
        // Makes sure that the inputs, nearly a billion fatalities and usage going from 10 to 99,
        // really give a total beyond 1e12. With a smaller one the test would prove nothing about
        // wide figures.
        ASSERT_GT(number(*r.txtTotCol2), 1e12);
        const QString sum = printed(r.cmdPrint);
        expectIn(sum, {"$" + grouped(number(*r.txt12)), grouped(number(*r.txt21))});
        closeAll(w);
    });
}

// The grid on the page has a TOTAL row that the printed report leaves out. The test therefore
// looks for the row of each state and for the absence of the total.
TEST_F(WizardPrints, TheRegionSummaryHoldsTheStatesButNoTotal) {
    openvelkar([&](analysiswizardform& w) {
        next(w);
        stateselectionpage& s = on<stateselectionpage>(w);
        choose(*s.opgLocale, 3);
        pick(*s.cntMultiStateMoverList, {"Iowa", "Ohio"});
        type(*s.cntKortaRegionInput->txtRegLoc, "corn belt");
        beltstate(w, "70", "85");
        next(w);
        QTest::mouseClick(on<localesummaryrepopage>(w).cmdNextState, Qt::LeftButton);
        next(w);
        next(w);
        // Ohio gets other usage figures than Iowa, so the two printed rows cannot be mistaken for
        // each other.
        belttoresults(w, "72", "90");
        next(w);
        localesummaryrepopage& l = on<localesummaryrepopage>(w);
        rt::Cursor* summary = w.datasession().cursor("cRegSummary");
        // Record 3 is TOTAL, after the two states. Its sum is read now because the loop below
        // moves the record pointer.
        summary->go(3);
        const double total = summary->value("nfatprev").toDouble();
        // Each analysed state's row as the grid shows it.
        QStringList rows;
        for (int n = 1; n <= 2; ++n) {
            // Moves the record pointer; the helper v and the state's name then read from this
            // record.
            summary->go(n);
            const auto v = [&](const char* f) { return summary->value(f).toDouble(); };
            rows << summary->value("cstate").toString().trimmed() + " " +
                        rt::formatReportValue(rt::Value(v("ncurrusage"), 2), "9999999.99").trimmed() + " " +
                        rt::formatReportValue(rt::Value(v("nfutusage"), 2), "9999999.99").trimmed() + " " +
                        grouped(v("nfatprev")) + " " + grouped(v("nmais25prev")) + " " + grouped(v("nmais1prev")) +
                        " " + rt::formatReportValue(rt::Value(v("necosaving"), 2), "$999,999,999,999,999,999.99").trimmed();
        }
        const QString text = printed(l.cmdPrint);
        expectIn(text, QStringList{"VELKAR CORN BELT Summary", "Eco. Savings"} + rows);
        EXPECT_FALSE(text.contains("TOTAL"));
        // The spaces on both sides make it match a whole figure, not digits within a longer one.
        EXPECT_FALSE(text.contains(" " + grouped(total) + " ")) << "the sum is not printed";
        closeAll(w);
    });
}

// Walks the first state of a region through the helmet-use wizard and prints on the way. Both
// prints have to carry the helmet-use title and the figures typed, with no trace of the belt-use
// name or the graph.
TEST_F(WizardPrints, TheHelmetUseInputSummaryAndResultsSayZovaveDaz) {
    openhelmet([&](analysiswizardform& w) {
        stateselectionpage& s = on<stateselectionpage>(w);
        choose(*s.opgLocale, 3);
        pick(*s.cntMultiStateMoverList, {"Iowa", "Ohio"});
        type(*s.cntKortaRegionInput->txtRegLoc, "plains");
        next(w);
        fatalitiespage& f = on<helmetfatalitiespage>(w);
        // No option is chosen first, since the page selects the user's own total by itself when
        // the state has no fatalities data.
        type(*f.txtTotFatalities, "150");
        type(*f.txtDistYear, "2001");
        next(w);
        next(w);
        helmetratespage& h = on<helmetratespage>(w);
        for (int r = 1; r <= 3; ++r) type(*h.box(r, 3), "90");
        next(w);
        next(w);
        const QString init = printed(on<helmetinitialrepopage>(w).cmdPrint);
        expectIn(init, {"Zovave Daz Input Summary", "State: Iowa", "1. Number of fatalities - Base Year 150 USER",
                        "5. Future usage in fatal crashes 90.00"});
        EXPECT_FALSE(init.contains("VELKAR"));
        next(w);
        helmetsummaryrepopage& r = on<helmetsummaryrepopage>(w);
        const QString sum = printed(r.cmdPrint);
        expectIn(sum, {"Zovave Daz Summary of Results", "State: Iowa", "1. Number of fatalities - Base Year 150 USER",
                       "5. Future usage in fatal crashes 90.0",
                       "Fatalities " + grouped(number(*r.txt11)) + " $" + grouped(number(*r.txt12)),
                       "MAIS 2-5 Injuries " + grouped(number(*r.txt21)) + " $" + grouped(number(*r.txt22)),
                       "MAIS 1 Injuries " + grouped(number(*r.txt31)) + " $" + grouped(number(*r.txt32))});
        EXPECT_FALSE(sum.contains("Lives Saved"));
        // No graph: below the results the page is blank.
        const rt::ReportDocument doc = r.report();
        EXPECT_TRUE(graphplace(doc).isEmpty());
        // The text alone could not show a stray drawing, so this part of the page must hold no ink
        // at all.
        EXPECT_EQ(inked(doc, QRectF(0, 160, 200, 90)), 0);
        next(w);
        localesummaryrepopage& l = on<localesummaryrepopage>(w);
        EXPECT_EQ(l.reporttitle(), "Zovave Daz PLAINS Summary");
        // Back to the results: the helmet-use wizard has no graph to show.
        previous(w);
        // Coming back from the summary shows the results page again, and that must not bring the
        // graph into view as it does in the belt-use wizard.
        EXPECT_LT(on<helmetsummaryrepopage>(w).cntGraph->x(), 0);
        closeAll(w);
    });
}

} // namespace
