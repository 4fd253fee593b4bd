/*
 * Shows what higher usage prevents and saves for the current state, and prints it. On entry the
 * calculator gathers its data, then setpagedata works out the counts and savings, showresults puts
 * them in the boxes, and writemultistaterow copies them from the boxes to the state's row. The
 * belt page also draws a graph from a cursor of points; the helmet page has its own formulas and
 * no graph. Printing reads the boxes too, so the page must have been calculated before fillsumrep
 * runs.
 */
#include "analysis/summaryrepopage.h"

#include "analysis/acalcmain.h"
#include "analysis/helmetusecalc.h"
#include "analysis/usageratespage.h"
#include "controls/cwizardform.h"
#include "core/basecontrols/cshape.h"
#include "core/data/cselect.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/value/numberformat.h"
#include "core/procs/listprocs.h"

namespace {

const rt::ClassRegistration regBelt("analysis", "summaryrepopage", "aqvwizardpage",
                                    [] { return new summaryrepopage; });
const rt::ClassRegistration regHelmet("analysis", "helmetsummaryrepopage", "summaryrepopage",
                                      [] { return new helmetsummaryrepopage; });

const QString kGraphData = QStringLiteral("cGraphData");

// Reads back what the box holds, so the multi-state row and the print agree with the screen.
double number(const aqvtextbox* box) { return box->value().toDouble(); }
// A row that is not there counts as 0, which lets the calculations run with input missing;
// ratesnottyped tells the user when that concerns a usage rate.
double initrep(const acalcmain& calc, int row) {
    return calc.ainitrep.contains(row, 1) ? calc.ainitrep(row, 1).toDouble() : 0.0;
}
// Gives "CORN BELT, " with a region name and an empty string without one, so callers can put it
// straight before the state.
QString regionprefix(const acalcmain& calc) {
    const QString region = calc.creglocselected.trimmed();
    return region.isEmpty() ? QString() : region + QStringLiteral(", ");
}

// The names are built from row and column: row 11 gives ninitrep111 for the number and cinitrep112
// for the text. fillsumrep builds the same names to write the values, so the two must be changed
// together.
QList<rt::FieldInfo> sumrepfields() {
    QList<rt::FieldInfo> f{{QStringLiteral("ggraph"), rt::Type::Memo, 4, 0},
                           {QStringLiteral("cstate"), rt::Type::Character, 30, 0},
                           {QStringLiteral("cvehstr"), rt::Type::Character, 50, 0},
                           {QStringLiteral("cseatstr"), rt::Type::Character, 50, 0},
                           {QStringLiteral("nbaseyear"), rt::Type::Numeric, 10, 0}};
    for (int i = 1; i <= 14; ++i) {
        f.append({QStringLiteral("ninitrep%1%2").arg(i).arg(1), rt::Type::Numeric, 20, 2});
        f.append({QStringLiteral("cinitrep%1%2").arg(i).arg(2), rt::Type::Character, 10, 0});
    }
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 2; ++j) f.append({QStringLiteral("nsumrep%1%2").arg(i).arg(j), rt::Type::Numeric, 20, 2});
    // The page's totals, so that the print carries them: the non-fatal injuries prevented and the
    // whole saving.
    f.append({QStringLiteral("nsumrep41"), rt::Type::Numeric, 20, 2});
    f.append({QStringLiteral("nsumrep52"), rt::Type::Numeric, 20, 2});
    return f;
}

} // namespace

summaryrepopage::summaryrepopage(QWidget* parent) : aqvwizardpage(parent) {
    using namespace pagecontrols;
    resize(720, 440);
    lallowsavepageselections = false;
    cmdPageHelp->ctopic = QStringLiteral("Summary Report");
    // The savings and the graph option stand right of the counts' heading, which is wider than its column.
    constexpr int kSavings = 372, kOption = 547;
    label(this, QStringLiteral("lblPrevented"), QStringLiteral("Fatalities/Injuries Prevented"), 200, 10, kSavings - 204);
    label(this, QStringLiteral("lblSavings"), QStringLiteral("Economic Savings"), kSavings, 10, 160);
    const char* rows[5] = {"Fatalities ", "MAIS 2-5 Injuries ", "MAIS 1 Injuries ", "Total Non-Fatal Injuries ", "Total "};
    for (int r = 0; r < 5; ++r)
        label(this, QStringLiteral("lblRow%1").arg(r + 1), QString::fromLatin1(rows[r]), 10, 37 + r * 26, 185);
    // Pointers to the members let the loops below create each box and store it in its own field.
    // The fourth row, the non-fatal total, has a count but no savings box.
    Box** counts[4] = {&txt11, &txt21, &txt31, &txt41};
    Box** savings[3] = {&txt12, &txt22, &txt32};
    for (int r = 0; r < 4; ++r)
        *counts[r] = numberbox(this, QStringLiteral("txt%1%2").arg(r + 1).arg(1), QStringLiteral("999,999,999"), 200, 35 + r * 26,
                               120, 156528826);
    for (int r = 0; r < 3; ++r)
        *savings[r] = numberbox(this, QStringLiteral("txt%1%2").arg(r + 1).arg(2), QStringLiteral("999,999,999,999,999"), kSavings,
                                35 + r * 26, 160, 156528886);
    // The top of 139 is that of the fifth row, 35 + 4 * 26, which puts the total beside its label.
    txtTotCol2 = numberbox(this, QStringLiteral("txtTotCol2"), QStringLiteral("999,999,999,999,999"), kSavings, 139, 160,
                           156528886);
    // These values are worked out anew at each visit, so they are neither saved with the
    // selections nor given defaults.
    for (Box* b : {txt11, txt21, txt31, txt41, txt12, txt22, txt32, txtTotCol2}) {
        showonly(b);
        b->lallowsave = false;
        b->lallowsetdefaults = false;
    }
    for (Box* b : {txt12, txt22, txt32, txtTotCol2}) b->setFormat(QStringLiteral("$"));

    Cshape2 = new cshape(this);
    Cshape2->setObjectName(QStringLiteral("Cshape2"));
    Cshape2->setGeometry(kOption - 5, 5, 160, 60);
    lblGraphOption = label(this, QStringLiteral("lblGraphOption"), QStringLiteral("Graph Option"), kOption, 10, 100);
    chkShow100 = checkbox(this, QStringLiteral("chkShow100"), QStringLiteral("Show 100% Belt Use"), true, kOption, 32, 150);
    chkShow100->lallowsave = false;
    chkShow100->lallowsetdefaults = false;
    rt::setHelpContextId(chkShow100, 156463143);
    // Ticking the box runs the whole calculation again, not just the drawing, and so rewrites the
    // state's row with the same figures.
    chkShow100->onChange = [this] { refreshobjects(); };
    cmdPrint = button(this, QStringLiteral("cmdPrint"), QStringLiteral("Print ?"), kOption, 75, 104, 1578394450);
    cmdPrint->onClick = [this] { printclick(); };

    cntGraph = new agraphcontainer(this);
    cntGraph->setObjectName(QStringLiteral("cntGraph"));
    cntGraph->setGeometry(10, 170, 600, 262);
    // Lies over the area of the graph; setpagedata hides the graph whenever this message is shown.
    lblRatesNotTyped = label(this, QStringLiteral("lblRatesNotTyped"), QString(), 10, 175, 600, 60);
    lblRatesNotTyped->setWordWrap(true);
    lblRatesNotTyped->hide();
}

helmetsummaryrepopage::helmetsummaryrepopage(QWidget* parent) : summaryrepopage(parent) {
    cmdPageHelp->ctopic = QStringLiteral("Helmet Usage Savings Report");
    // The helmet page draws no graph, so the option for it, its heading and its frame have nothing
    // to act on.
    for (QWidget* w : std::initializer_list<QWidget*>{chkShow100, lblGraphOption, Cshape2}) w->hide();
}

bool summaryrepopage::Init() {
    csetfocusobject = objectName() + QStringLiteral(".cmdPrint");
    const bool ok = aqvwizardpage::Init();
    // The graph stays hidden until drawgraph has points for it. The result of the base Init is
    // kept and returned unchanged.
    cntGraph->makeinvisible();
    return ok;
}

bool summaryrepopage::AllowAccess() {
    acalcmain* calc = calculator();
    if (!calc) return true;
    cpagecaption = QStringLiteral("Summary of Results for State ") + regionprefix(*calc) + calc->cselectedstate.trimmed();
    // Has to run before refreshobjects, which calculates from the figures gathered here. The
    // caption is rebuilt at each entry because the current state may have changed since the last
    // one.
    calc->getsummaryrepodata();
    refreshobjects();
    return true;
}

bool summaryrepopage::AllowNext() {
    cntGraph->makeinvisible();
    return true;
}

bool summaryrepopage::AllowPrior() {
    cntGraph->makeinvisible();
    return true;
}

void summaryrepopage::refreshobjects() { setpagedata(); }

// Takes three counts and three savings and derives both totals itself. Counts of 10, 200 and 300
// show 500 non-fatal injuries, leaving out the 10 fatalities, while the total saving adds all
// three amounts.
void summaryrepopage::showresults(double fatal, double mais25, double mais1, double fatalsaving,
                                  double mais25saving, double mais1saving) {
    txt11->setValue(rt::Value(fatal, 0));
    txt21->setValue(rt::Value(mais25, 0));
    txt31->setValue(rt::Value(mais1, 0));
    txt41->setValue(rt::Value(mais25 + mais1, 0));
    txt12->setValue(rt::Value(fatalsaving, 0));
    txt22->setValue(rt::Value(mais25saving, 0));
    txt32->setValue(rt::Value(mais1saving, 0));
    txtTotCol2->setValue(rt::Value(fatalsaving + mais25saving + mais1saving, 0));
}

// Call it after showresults, since counts and saving are taken from the boxes. The usage figures
// are percentages, not fractions. With a single state there is no row to keep and nothing is
// written.
void summaryrepopage::writemultistaterow(double currusage, double futusage) {
    acalcmain* calc = calculator();
    cWizardForm* form = wizard();
    if (!calc || !form || !calc->lmultistateselected) return;
    rt::Cursor* c = form->datasession().cursor(calc->cmultistatecur);
    if (!c) return;
    // The fatalities page left the cursor on the state's row; find it by name all the same.
    const QString state = calc->cselectedstate.trimmed();
    if (!c->hasCurrentRow() || c->value(QStringLiteral("cState")).toString().trimmed() != state) {
        for (c->goTop(); !c->eof(); c->skip(1))
            if (!c->isDeleted() && c->value(QStringLiteral("cState")).toString().trimmed() == state) break;
        // The search ran off the end, so the state has no row; writing now would not reach a row
        // of its own.
        if (c->eof()) return;
    }
    c->setValue(QStringLiteral("nFatPrev"), rt::Value(number(txt11), 0));
    c->setValue(QStringLiteral("nMAIS25Prev"), rt::Value(number(txt21), 0));
    c->setValue(QStringLiteral("nMAIS1Prev"), rt::Value(number(txt31), 0));
    c->setValue(QStringLiteral("nEcoSaving"), rt::Value(number(txtTotCol2), 2));
    c->setValue(QStringLiteral("nCurrUsage"), rt::Value(currusage, 2));
    c->setValue(QStringLiteral("nFutUsage"), rt::Value(futusage, 2));
    c->setValue(QStringLiteral("lResults"), rt::Value(true));
}

void summaryrepopage::setpagedata() {
    acalcmain* calc = calculator();
    if (!calc) return;
    using resultsmath::improvement;
    const double pf = improvement(calc->neavgfatalities, initrep(*calc, 7) / 100, initrep(*calc, 8) / 100,
                                  initrep(*calc, 9) / 100, calc->ntotfatalities);
    const double b = calc->aobservedusage.contains(1) ? calc->aobservedusage(1) / 100 : 0;
    const double c = calc->aobservedusage.contains(2) ? calc->aobservedusage(2) / 100 : 0;
    const double f = calc->aobservedusage.contains(3) ? calc->aobservedusage(3) / 100 : 0;
    // Entry 6 holds the injuries for the MAIS 2-5 row and entry 1 those for MAIS 1; a missing
    // entry counts as no injuries.
    const double p25 = improvement(calc->neavgmais25, b, c, f, calc->amaisinjtot.contains(6) ? calc->amaisinjtot(6) : 0);
    const double p1 = improvement(calc->neavgmais1, b, c, f, calc->amaisinjtot.contains(1) ? calc->amaisinjtot(1) : 0);
    // The savings are the rounded products of the unrounded counts.
    showresults(rt::round(pf, 0), rt::round(p25, 0), rt::round(p1, 0), rt::round(pf * initrep(*calc, 10), 0),
                rt::round(p25 * initrep(*calc, 11), 0), rt::round(p1 * initrep(*calc, 12), 0));
    writemultistaterow(initrep(*calc, 5), initrep(*calc, 6));
    // Comes before the check for untyped rates because it makes the graph visible; the other way
    // round, the graph would cover the message.
    drawgraph();
    const QString nottyped = ratesnottyped();
    lblRatesNotTyped->setText(nottyped);
    lblRatesNotTyped->setVisible(!nottyped.isEmpty());
    if (!nottyped.isEmpty()) cntGraph->makeinvisible();
}

// Returns an empty string when all three rates are numbers, and setpagedata takes that as a sign
// to leave the graph up. The calculator is used without a test here, so the caller must have made
// sure there is one.
QString summaryrepopage::ratesnottyped() const {
    const acalcmain* calc = calculator();
    const char* names[3] = {"base year", "current", "future"};
    QStringList missing;
    for (int i = 0; i < 3; ++i)
        if (!calc->ainitrep.contains(7 + i, 1) || !calc->ainitrep(7 + i, 1).isNumber()) missing << QString::fromLatin1(names[i]);
    if (missing.isEmpty()) return {};
    // Settled before takeLast shortens the list, as the choice between singular and plural depends
    // on the full number.
    const bool one = missing.size() == 1;
    const QString them = one ? QStringLiteral("it") : QStringLiteral("them");
    // The last name is split off so that it can be joined with "and": three missing rates read
    // "base year, current and future", a single one stands alone.
    const QString last = missing.takeLast();
    const QString rates = missing.isEmpty() ? last : missing.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    const QString text = QStringLiteral("The %1 usage %2 not typed: the results count %3 as 0.")
                             .arg(rates, one ? QStringLiteral("rate was") : QStringLiteral("rates were"), them);
    // Where they are typed: the usage rates page of this wizard, so many pages back.
    const cWizardForm* form = wizard();
    // Pages count from 1, so 0 means not found. Without a wizard the loop does not run and the
    // text falls back to the general hint.
    int here = 0, usage = 0;
    QString caption;
    for (int n = 1; form && n <= form->pagecount(); ++n) {
        if (form->page(n) == this) here = n;
        if (const auto* u = qobject_cast<const usageratespage*>(form->page(n))) {
            usage = n;
            caption = u->cpagecaption;
        }
    }
    if (usage == 0 || here <= usage) return text + QStringLiteral(" Type %1 on the usage rates page.").arg(them);
    // With this page at 6 and the rates page at 4, the text says "2 pages back"; a difference of 1
    // is written out as "one page".
    const int back = here - usage;
    // One arg call fills all three places in a single pass, so a percent sign with a digit in the
    // caption is not taken for another place.
    return text + QStringLiteral(" Type %1 on the page \"%2\", %3 back with Previous.")
                      .arg(them, caption, back == 1 ? QStringLiteral("one page") : QStringLiteral("%1 pages").arg(back));
}

// Without a calculator the model comes back with its default values. Row 7 is divided by 100 here,
// whereas drawgraph passes the current and goal usage to graphpoints as percentages, so the two
// must not be mixed up.
resultsmath::GraphModel summaryrepopage::graphmodel() const {
    const acalcmain* calc = calculator();
    resultsmath::GraphModel m;
    if (!calc) return m;
    m.observation = calc->nratesource == 1;
    m.F = calc->ntotfatalities;
    m.E = calc->neavgfatalities;
    m.u0 = initrep(*calc, 7) / 100;
    m.e = calc->nevalue;
    m.a = calc->npolyufa;
    m.b = calc->npolyufb;
    return m;
}

void summaryrepopage::drawgraph() {
    acalcmain* calc = calculator();
    cWizardForm* form = wizard();
    if (!calc || !form) return;
    rt::DataSession& s = form->datasession();
    // The cursor is created at the first drawing and stays in the wizard's data session. Later
    // drawings find it by name and only empty it, so points of an earlier state do not remain.
    if (!s.cursor(kGraphData)) {
        rt::DataSession::Activation active(s);
        CSelect keep;
        keep.Init();
        s.open(rt::Cursor::create({{QStringLiteral("nx"), rt::Type::Numeric, 7, 2},
                                   {QStringLiteral("ny"), rt::Type::Numeric, 7, 2},
                                   {QStringLiteral("cLabel"), rt::Type::Character, 70, 0},
                                   {QStringLiteral("nannottype"), rt::Type::Numeric, 3, 0}}),
               kGraphData);
        cntGraph->cgraphdataalias = kGraphData;
    }
    rt::Cursor& data = *s.cursor(kGraphData);
    data.zap();
    // The rate source decides two things that have to match: which rows supply the marked usages,
    // 5 and 6 or 8 and 9, and which text stands on the horizontal axis.
    const bool observation = calc->nratesource == 1;
    // The labels mark the observed usage on the observation graph, the usage in potentially
    // fatal crashes on the fatal one.
    const double current = initrep(*calc, observation ? 5 : 8), goal = initrep(*calc, observation ? 6 : 9);
    for (const rt::ChartPoint& p : resultsmath::graphpoints(graphmodel(), current, goal, chkShow100->isChecked())) {
        data.appendBlank();
        data.setValue(QStringLiteral("nx"), rt::Value(p.x, 2));
        data.setValue(QStringLiteral("ny"), rt::Value(p.y, 2));
        data.setValue(QStringLiteral("cLabel"), rt::Value::character(p.label, 70));
        data.setValue(QStringLiteral("nannottype"), rt::Value(double(p.annotationType), 0));
    }
    cntGraph->cxaxislabel = observation ? QStringLiteral("Observed Usage") : QStringLiteral("Usage in Potentially Fatal Crashes");
    cntGraph->cyaxislabel = QStringLiteral("Lives Saved");
    cntGraph->makevisible();
    // Called last, when the points, the alias and the axis texts are all in place.
    cntGraph->showgraph();
}

// Does nothing unless the calculator is a helmetusecalc. Each severity has its own effectiveness
// and its own pair of adjusted and future rates. Unlike the belt page, it rounds the count before
// multiplying: 10.4 becomes 10, and at 1,000,000 each the saving is 10,000,000.
void helmetsummaryrepopage::setpagedata() {
    acalcmain* calc = calculator();
    auto* h = dynamic_cast<helmetusecalc*>(calc);
    if (!h) return;
    using resultsmath::helmetimprovement;
    const double E1 = h->aeavg.contains(1, 1) ? h->aeavg(1, 1) : 0;
    const double E2 = h->aeavg.contains(1, 2) ? h->aeavg(1, 2) : 0;
    const double E3 = h->aeavg.contains(1, 3) ? h->aeavg(1, 3) : 0;
    const double rep25 = h->arepoinjuries.contains(6) ? h->arepoinjuries(6) : 0;
    const double rep1 = h->arepoinjuries.contains(1) ? h->arepoinjuries(1) : 0;
    const double fatal = rt::round(
        h->ntotfatalities * helmetimprovement(E1, h->nadjustedfusagerate / 100, h->nfuturefusagerate / 100), 0);
    const double mais25 =
        rt::round(rep25 * helmetimprovement(E2, h->nadjustedm25usagerate / 100, h->nfuturem25usagerate / 100), 0);
    const double mais1 =
        rt::round(rep1 * helmetimprovement(E3, h->nadjustedm1usagerate / 100, h->nfuturem1usagerate / 100), 0);
    // The rounded counts times the unit costs.
    showresults(fatal, mais25, mais1, fatal * initrep(*h, 10), mais25 * initrep(*h, 11), mais1 * initrep(*h, 12));
    // The fatality rates stand for the state's usage, passed as percentages as on the belt page.
    writemultistaterow(h->nadjustedfusagerate, h->nfuturefusagerate);
    cntGraph->makeinvisible();
}

// Fills the single record of cSumRep, adds the graph to drawings where there is one, and returns
// the name of the layout to print with. Calculator and wizard must both exist, because neither is
// tested here.
QString summaryrepopage::fillsumrep(ReportDrawings& drawings) {
    acalcmain* calc = calculator();
    cWizardForm* form = wizard();
    rt::Cursor& rep = onerecordcursor(form->datasession(), QStringLiteral("cSumRep"), sumrepfields());
    const QString state = calc->cselectedstate.trimmed();
    rep.setValue(QStringLiteral("nbaseyear"), rt::Value(calc->nbaseyear, 0));
    for (int i = 1; i <= 14; ++i) {
        // A rate that was not typed goes to the report as null, so it can be told apart from a
        // typed 0, although the results count it as 0.
        const bool given = calc->ainitrep.contains(i, 1) && calc->ainitrep(i, 1).isNumber();
        rep.setValue(QStringLiteral("ninitrep%1%2").arg(i).arg(1),
                     given ? rt::Value(initrep(*calc, i), 2) : rt::Value::null(rt::Type::Numeric));
        rep.setValue(QStringLiteral("cinitrep%1%2").arg(i).arg(2), rt::Value::character(calc->ainitrep(i, 2).toString(), 10));
    }
    // Rows are the severities, columns the count and the saving; the field names count from 1 and
    // the array from 0.
    Box* sums[3][2] = {{txt11, txt12}, {txt21, txt22}, {txt31, txt32}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 2; ++j)
            rep.setValue(QStringLiteral("nsumrep%1%2").arg(i).arg(j), rt::Value(number(sums[i - 1][j - 1]), 2));
    rep.setValue(QStringLiteral("nsumrep41"), rt::Value(number(txt41), 2));
    rep.setValue(QStringLiteral("nsumrep52"), rt::Value(number(txtTotCol2), 2));
    // The helmet report ends here: its state goes in without the region name, and vehicle types,
    // seats and graph are left out.
    if (helmet()) {
        rep.setValue(QStringLiteral("cstate"), rt::Value::character(state, 30));
        return QStringLiteral("Reports\\HelmetSum");
    }
    // Region name and state share one field of 30 characters; "CORN BELT, Iowa" takes 15 of them.
    rep.setValue(QStringLiteral("cstate"), rt::Value::character(regionprefix(*calc) + state, 30));
    rep.setValue(QStringLiteral("cvehstr"),
                 rt::Value::character(mergedelimatedexpr(QStringLiteral(" and "),
                                                         {calc->lpc ? QStringLiteral("Passenger Cars") : QString(),
                                                          calc->llt ? QStringLiteral("Light Trucks") : QString()}),
                                      50));
    rep.setValue(QStringLiteral("cseatstr"),
                 rt::Value::character(mergedelimatedexpr(QStringLiteral(" and "),
                                                         {calc->lfs ? QStringLiteral("Front") : QString(),
                                                          calc->lrs ? QStringLiteral("Rear") : QString()}),
                                      50));
    // The graph goes onto the report's page with the state and the locality as its titles.
    auto graph = std::make_shared<rt::LivesSavedChart>(cntGraph->chart());
    // The titles are set on the report's own chart object, not on the one the page shows.
    graph->setMainTitle(state);
    graph->setSubtitle(calc->creglocselected.trimmed());
    drawings.insert(QStringLiteral("graph"), graph);
    return QStringLiteral("Reports\\BeltSum");
}

rt::ReportDocument summaryrepopage::report() {
    ReportDrawings drawings;
    // Must come first, as it makes the cSumRep cursor that the next line looks up and
    // dereferences.
    const QString layout = fillsumrep(drawings);
    return buildreport(layout, *wizard()->datasession().cursor(QStringLiteral("cSumRep")), {}, drawings);
}

// Takes the same steps as report but sends the result to printcursor. A click without a calculator
// or wizard does nothing, which meets what fillsumrep requires.
void summaryrepopage::printclick() {
    if (!calculator() || !wizard()) return;
    ReportDrawings drawings;
    const QString layout = fillsumrep(drawings);
    printcursor(layout, *wizard()->datasession().cursor(QStringLiteral("cSumRep")), {}, drawings);
}
