/*
 * Computes the alcohol share of crash costs in four steps, each on its own page: reported rates,
 * adjustment for unreported cases, costs, and savings from a decline. The pages pass figures
 * through the shared drumseycalc: the first fills aratesafterrepadj, the second turns it into
 * aratesafterunrepoadj, the third derives nalcocostab and nalcocostb, and the fourth scales those
 * two. A later page therefore needs the earlier ones to have computed. Opening a page or changing
 * an option runs refreshobjects, which recomputes that page from the calculator and its own boxes.
 */
#include "analysis/alcoholpages.h"

#include "analysis/drumseycalc.h"
#include "analysis/injuriesmath.h"
#include "analysis/safedivide.h"
#include "analysis/showfull.h"
#include "platform/object/classregistry.h"
#include "platform/ui/helpshortcut.h"
#include "platform/value/numberformat.h"

namespace {

const rt::ClassRegistration regRates("analysis", "alcoholratespage", "aqvwizardpage",
                                     [] { return new alcoholratespage; });
const rt::ClassRegistration regUnrep("analysis", "alcoholunrepopage", "aqvwizardpage",
                                     [] { return new alcoholunrepopage; });
const rt::ClassRegistration regCosts("analysis", "alcoholcostspage", "aqvwizardpage",
                                     [] { return new alcoholcostspage; });
const rt::ClassRegistration regDecline("analysis", "alcoholdeclinepage", "aqvwizardpage",
                                       [] { return new alcoholdeclinepage; });

double number(const aqvtextbox* box) { return box->value().toDouble(); }
// Gives 0 for a cell outside the array, so a table that has not been loaded or has fewer rows
// counts as zeros. The default column lets it read one-dimensional results too.
double at(const CalcArray<double>& a, int r, int c = 1) { return a.contains(r, c) ? a(r, c) : 0.0; }

aqveditbox* errorsbox(QWidget* page, int x, int y) {
    pagecontrols::label(page, QStringLiteral("lblErrors"), QStringLiteral("Errors"), x, y, 100);
    auto* e = new aqveditbox(page);
    e->setObjectName(QStringLiteral("edtErrors"));
    e->setReadOnly(true);
    e->setGeometry(x, y + 18, 420, 90);
    return e;
}

// Holds the form's screen updates back while a page moves its containers about.
class HeldScreen {
public:
    // Remembers whether updates were on, so that a window already held back by someone else is not
    // switched on too early when this object ends.
    explicit HeldScreen(QWidget* page) : m_window(page->window()), m_was(m_window->updatesEnabled()) {
        m_window->setUpdatesEnabled(false);
    }
    ~HeldScreen() { m_window->setUpdatesEnabled(m_was); }

private:
    QWidget* m_window;
    bool m_was;
};

} // namespace

// alcoholpage

void alcoholpage::refreshobjects() {
    // Controls are set for the chosen options first, then the figures are computed and shown. The
    // rate table also reaches this method, by name, when an entry is accepted.
    setenabledobj();
    setpagedata();
}

// Null when the page has no calculator or one of another type. The setpagedata methods test for
// that once; the calculation helpers they call rely on it and do not test again.
drumseycalc* alcoholpage::calc() const { return dynamic_cast<drumseycalc*>(calculator()); }

hooked<aqvoptiongroup>* alcoholpage::options(const QString& name, const QString& caption, const QStringList& captions,
                                              int x, int y, int w) {
    // The label's name swaps the group's three-letter prefix: opgRateMethod gets lblRateMethod.
    pagecontrols::label(this, QStringLiteral("lbl") + name.mid(3), caption, x, y, w);
    // The height follows the number of choices: three give 24 * 3 + 8 = 80.
    auto* g = pagecontrols::optiongroup(this, name, captions, 1, x, y + 18, w, 24 * int(captions.size()) + 8);
    g->onChange = [this] { refreshobjects(); };
    return g;
}

// alcoholratespage

alcoholratespage::alcoholratespage(QWidget* parent) : alcoholpage(parent) {
    resize(900, 560);
    cpagecaption = QStringLiteral("Reported Rates");
    rt::setHelpContextId(cmdPageHelp, 1578394383);
    opgRateMethod = options(QStringLiteral("opgRateMethod"), QStringLiteral("Rate Calculation Method"),
                            {QStringLiteral("National Default"), QStringLiteral("Local Data")}, 10, 10, 200);
    opgInvolved = options(QStringLiteral("opgInvolved"), QStringLiteral("Alcohol Any Involved Rates (AB)"),
                          {QStringLiteral("Default (User Fatal Rate)"), QStringLiteral("KABCO Method "),
                           QStringLiteral("MAIS Method / User Entry")},
                          10, 90, 220);
    opgIntoxicated = options(QStringLiteral("opgIntoxicated"), QStringLiteral("Legally Alcohol Intoxicated Rates (B)"),
                             {QStringLiteral("Default"), QStringLiteral("KABCO Method"),
                              QStringLiteral("MAIS Method / User Entry")},
                             10, 200, 220);
    cntAlcoholRates = new alcoholrates(this);
    cntAlcoholRates->setObjectName(QStringLiteral("cntAlcoholRates"));
    cntAlcoholRates->move(240, 10);
    // Leaving the fatal AB box tells the recomputation whether the user changed it.
    cntAlcoholRates->box(7, 3)->onleaving = [this] {
        // The calculator still holds the last computed rate at this moment, since the hook runs
        // before the refresh that replaces it.
        const drumseycalc* c = calc();
        lchangedfatab = c && cntAlcoholRates->value(7, 3) != at(c->aratesafterrepadj, 7, 3);
    };
    cntInvolvedKABCO = new alcoholkabcoselection(this);
    cntInvolvedKABCO->setObjectName(QStringLiteral("cntInvolvedKABCO"));
    cntInvolvedKABCO->settitle(QStringLiteral("KABCO Data for Any Alcohol Involved Rates"));
    cntInvolvedKABCO->move(240, 250);
    cntIntoxicatedKABCO = new alcoholkabcoselection(this);
    cntIntoxicatedKABCO->setObjectName(QStringLiteral("cntIntoxicatedKABCO"));
    cntIntoxicatedKABCO->settitle(QStringLiteral("KABCO Data for Alcohol Intoxicated Rates"));
    cntIntoxicatedKABCO->move(510, 250);
    edtErrors = errorsbox(this, 10, 330);
}

bool alcoholratespage::Init() {
    const bool ok = alcoholpage::Init();
    // Gives the rates their 7 by 3 shape from the start, because the calculations write to the
    // cells directly. The shape is tested again in setpagedata.
    if (drumseycalc* c = calc()) c->aratesafterrepadj.dimension(7, 3);
    return ok;
}

bool alcoholratespage::AllowAccess() {
    // The calculator's alcohol data is fetched before the refresh, which computes from it.
    if (drumseycalc* c = calc()) c->getalcoratesdata();
    refreshobjects();
    return true;
}

// Starts from everything closed and then opens what the two chosen methods need, so no control
// stays open from an earlier choice. Column 1 is not opened here, as it is always worked out from
// the other two.
void alcoholratespage::setenabledobj() {
    // Containers are hidden and perhaps shown again at once; holding the updates keeps that from
    // flickering. The hold ends on the early return as well.
    const HeldScreen held(this);
    cntInvolvedKABCO->makeinvisible();
    cntIntoxicatedKABCO->makeinvisible();
    cntAlcoholRates->enableratecolumn(3, false);
    cntAlcoholRates->enableratecolumn(2, false);
    const bool local = opgRateMethod->value().toInt() == LocalData;
    for (auto* group : {opgInvolved, opgIntoxicated})
        for (int i = 1; i <= group->ButtonCount(); ++i) group->button(i)->setEnabled(local);
    if (!local) return;
    const int involved = int(opgInvolved->value().toInt()), intoxicated = int(opgIntoxicated->value().toInt());
    if (involved == KABCOMethod) cntInvolvedKABCO->makevisible();
    if (intoxicated == KABCOMethod) cntIntoxicatedKABCO->makevisible();
    // With the MAIS method the whole column is typed. With the default source just the fatal row
    // is open, because the other rows are scaled from it.
    if (involved == MAISMethod) cntAlcoholRates->enableratecolumn(3, true);
    else if (involved == DefaultSource) cntAlcoholRates->box(7, 3)->setEnabled(true);
    if (intoxicated == MAISMethod) cntAlcoholRates->enableratecolumn(2, true);
    else if (intoxicated == DefaultSource) cntAlcoholRates->box(7, 2)->setEnabled(true);
}

// How far the fatal AB rate in use lies from the national one: 44 against 40 gives 1.1. It reads
// the calculator, not the box, so the fatal rate must be stored there first.
double alcoholratespage::alpha() const {
    const drumseycalc* c = calc();
    return c ? safeDivide(at(c->aratesafterrepadj, 7, 3), at(c->aoriginalalcorates, 7, 3)) : 0.0;
}

void alcoholratespage::calcdefaultab() {
    drumseycalc* c = calc();
    CalcArray<double>& rates = c->aratesafterrepadj;
    // Stored before alpha is called, which would otherwise use the previous fatal rate.
    rates(7, 3) = cntAlcoholRates->value(7, 3);
    // Taken once ahead of the loop, because the loop also rewrites the fatal row that the factor
    // is made from.
    const double a = alpha();
    // Column 2 of aalcounadj holds the AB shares as fractions, hence the 100. With a factor of
    // 1.1, a share of 0.20 gives 22 percent.
    for (int r = 1; r <= 7; ++r) rates(r, 3) = a * at(c->aalcounadj, r, 2) * 100;
}

// Must follow calcdefaultab, whose fatal AB rate feeds the factor. Column 1 of aalcounadj holds
// the B shares: 1.1 * 0.15 * 100 = 16.5.
void alcoholratespage::calcdefaultb() {
    drumseycalc* c = calc();
    CalcArray<double>& rates = c->aratesafterrepadj;
    // While the fatal AB rate is unchanged, the fatal B rate in the box stands and the loop stops
    // at row 6. After a change to it, the fatal B rate is scaled along with the rest, replacing
    // what the box held.
    if (!lchangedfatab) rates(7, 2) = cntAlcoholRates->value(7, 2);
    const double a = alpha();
    for (int r = 1; r <= (lchangedfatab ? 7 : 6); ++r) rates(r, 2) = a * at(c->aalcounadj, r, 1) * 100;
}

// Used when AB comes from the KABCO or MAIS method, where one factor from the fatal row would not
// fit the other rows. Each row keeps the default proportion of B to AB: an AB of 30 with shares
// 0.15 and 0.20 gives a B of 22.5. Column 3 must be filled first.
void alcoholratespage::calcbforwratio() {
    drumseycalc* c = calc();
    CalcArray<double>& rates = c->aratesafterrepadj;
    for (int r = 1; r <= 7; ++r)
        rates(r, 2) = safeDivide(rates(r, 3) * at(c->aalcounadj, r, 1), at(c->aalcounadj, r, 2));
}

// Takes the column as it stands in the boxes. Right after a switch to this method those are the
// figures last shown, rounded to a tenth, so the user starts from them.
void alcoholratespage::getmaisdata(int col) {
    CalcArray<double> values;
    cntAlcoholRates->getmaisvalues(col, values);
    for (int r = 1; r <= 7; ++r) calc()->aratesafterrepadj(r, col) = values(r);
}

// Turns counts by KABCO category into rates by MAIS level. The involved and the total injured are
// translated separately and divided afterwards, since the rates themselves cannot be added across
// categories. Column 3 reads the involved box, column 2 the intoxicated one.
void alcoholratespage::calckabco(int col) {
    drumseycalc* c = calc();
    alcoholkabcoselection* k = col == 3 ? cntInvolvedKABCO : cntIntoxicatedKABCO;
    CalcArray<double> injured(7), involved(7);
    for (int n = 1; n <= 7; ++n) {
        injured(n) = number(k->txtKABCO[n]);
        // The rate is a percent: 200 injured at 15 give 30 involved.
        involved(n) = injured(n) * number(k->txtKABCORate[n]) / 100;
    }
    // The involved injured through the alcohol translation, all injured through the injury one.
    CalcArray<double> d, m;
    multiplymatrix(involved, c->aalcokabco, d);
    multiplymatrix(injured, c->akabco, m);
    CalcArray<double>& rates = c->aratesafterrepadj;
    // The PDO and fatal rates are taken as typed; the translation below fills just the MAIS rows
    // between them.
    rates(1, col) = number(k->txtPDORate);
    rates(7, col) = number(k->txtFatalRate);
    // MAIS level i belongs in row i + 1. With 30 involved out of 120 injured at level 2, row 3
    // becomes 25 percent.
    for (int i = 1; i <= 5; ++i) rates(i + 1, col) = safeDivide(at(d, i), at(m, i)) * 100;
}

// A is what remains of AB after B: 30 less 22.5 leaves 7.5. A B above its AB makes A negative, as
// 20 less 25 gives -5, and the table's check on A then reports an error.
void alcoholratespage::setaratecolumn() {
    CalcArray<double>& rates = calc()->aratesafterrepadj;
    for (int r = 1; r <= 7; ++r) rates(r, 1) = rates(r, 3) - rates(r, 2);
}

// The order matters: AB is settled first, because the default B is derived from it, then B, then A
// as their difference.
void alcoholratespage::setpagedata() {
    drumseycalc* c = calc();
    if (!c) return;
    if (c->aratesafterrepadj.rows() != 7 || c->aratesafterrepadj.cols() != 3) c->aratesafterrepadj.dimension(7, 3);
    const bool national = opgRateMethod->value().toInt() == NationalDefault;
    // The costs page reads this flag to choose between its simple and its detailed calculation.
    c->lalcoratepagedefaultopt = national;
    if (national) {
        c->aratesafterrepadj = c->aoriginalalcorates;
        // The copy takes over the source's shape, so it is tested again before cells are written.
        if (c->aratesafterrepadj.rows() != 7 || c->aratesafterrepadj.cols() != 3) c->aratesafterrepadj.dimension(7, 3);
    } else {
        const int involved = int(opgInvolved->value().toInt()), intoxicated = int(opgIntoxicated->value().toInt());
        if (involved == DefaultSource) calcdefaultab();
        else if (involved == KABCOMethod) calckabco(3);
        else getmaisdata(3);
        if (intoxicated == DefaultSource) {
            // The single factor holds for B just when AB was scaled by it too; otherwise B follows
            // AB row by row.
            if (involved == DefaultSource) calcdefaultb();
            else calcbforwratio();
        } else if (intoxicated == KABCOMethod) {
            calckabco(2);
        } else {
            getmaisdata(2);
        }
    }
    setaratecolumn();
    // The boxes must be loaded before the check, which reads them and not the calculator.
    cntAlcoholRates->setrates(c->aratesafterrepadj);
    cntAlcoholRates->validateallrates();
    edtErrors->setValue(rt::Value::memo(cntAlcoholRates->cerrorwarning));
    // A changed fatal AB rate counts for one recomputation. Left set, the flag would make the next
    // refresh overwrite a fatal B rate the user has typed.
    lchangedfatab = false;
}

// alcoholunrepopage

alcoholunrepopage::alcoholunrepopage(QWidget* parent) : alcoholpage(parent) {
    resize(900, 460);
    cpagecaption = QStringLiteral("Unreported Rates");
    rt::setHelpContextId(cmdPageHelp, 1578394402);
    opgUnRepo = options(QStringLiteral("opgUnRepo"), QStringLiteral("Unreported Adjustment"),
                        {QStringLiteral("No Adjustment"), QStringLiteral("Default"), QStringLiteral("User Data")}, 10,
                        10, 200);
    // This table is for display: the page opens none of its boxes, and user data is typed in the
    // separate container below.
    cntAlcoholRates = new alcoholrates(this);
    cntAlcoholRates->setObjectName(QStringLiteral("cntAlcoholRates"));
    cntAlcoholRates->move(240, 10);
    edtErrors = errorsbox(this, 10, 250);
    cntUnrepUserData = new alcoholunrepodata(this);
    cntUnrepUserData->setObjectName(QStringLiteral("cntUnrepUserData"));
    cntUnrepUserData->move(240, 370);
}

// Recomputes on each entry, so changes made on the reported rates page are picked up.
bool alcoholunrepopage::AllowAccess() {
    refreshobjects();
    return true;
}

void alcoholunrepopage::setenabledobj() {
    const HeldScreen held(this);
    cntUnrepUserData->makeinvisible();
    if (opgUnRepo->value().toInt() == UserData) cntUnrepUserData->makevisible();
}

// Scales the national rates by the ratio of the reported to the national fatal AB rate. National
// 40 and reported 44 give 1.1, so a national rate of 10 becomes 11. Those rates are already
// percents, so no factor of 100 is applied here.
void alcoholunrepopage::calcdefaultunrepodata() {
    drumseycalc* c = calc();
    const CalcArray<double>& reported = c->aratesafterrepadj;
    const CalcArray<double>& national = c->aoriginalalcorates;
    const double nationalfatal = at(national, 7, 3);
    // Without a positive national fatal rate the factor is 0 and the whole table becomes zeros.
    const double alpha = nationalfatal > 0 ? at(reported, 7, 3) / nationalfatal : 0.0;
    CalcArray<double>& u = c->aratesafterunrepoadj;
    u.dimension(7, 3);
    for (int r = 1; r <= 7; ++r) {
        u(r, 3) = alpha * at(national, r, 3);
        u(r, 2) = alpha * at(national, r, 2);
    }
    // AB and B were scaled, so A follows as their difference.
    setaratecolumn();
}

// Divides each reported rate by the portion of such cases that gets identified: a reported 10
// percent with half identified becomes 20. A low portion can push A past 100, 30 at 25 percent
// giving 120, which the table then reports as an error.
void alcoholunrepopage::calcuserunrepodata() {
    drumseycalc* c = calc();
    const CalcArray<double>& reported = c->aratesafterrepadj;
    const double pa = number(cntUnrepUserData->txtA) / 100, pb = number(cntUnrepUserData->txtB) / 100;
    CalcArray<double>& u = c->aratesafterunrepoadj;
    u.dimension(7, 3);
    for (int r = 1; r <= 6; ++r) {
        u(r, 1) = safeDivide(at(reported, r, 1), pa);
        u(r, 2) = safeDivide(at(reported, r, 2), pb);
    }
    // The fatalities are counted whole: their rates need no scaling up.
    u(7, 1) = at(reported, 7, 1);
    u(7, 2) = at(reported, 7, 2);
    // Here A and B are the sources and AB is their sum, the reverse of the default adjustment.
    setabratecolumn();
}

void alcoholunrepopage::setaratecolumn() {
    CalcArray<double>& u = calc()->aratesafterunrepoadj;
    for (int r = 1; r <= 7; ++r) u(r, 1) = u(r, 3) - u(r, 2);
}

void alcoholunrepopage::setabratecolumn() {
    CalcArray<double>& u = calc()->aratesafterunrepoadj;
    for (int r = 1; r <= 7; ++r) u(r, 3) = u(r, 1) + u(r, 2);
}

void alcoholunrepopage::setpagedata() {
    drumseycalc* c = calc();
    if (!c) return;
    const int adjustment = int(opgUnRepo->value().toInt());
    // Together with the rates page's flag this decides which cost calculation is used; both must
    // be set for the simple one.
    c->lalcounreppagedefaultopt = adjustment == NoAdjustment;
    if (adjustment == NoAdjustment) {
        // Without an adjustment the reported rates pass on unchanged, so the costs page can read
        // the same array whatever was chosen.
        c->aratesafterunrepoadj = c->aratesafterrepadj;
        if (c->aratesafterunrepoadj.rows() != 7 || c->aratesafterunrepoadj.cols() != 3)
            c->aratesafterunrepoadj.dimension(7, 3);
    } else if (adjustment == DefaultAdjustment) {
        calcdefaultunrepodata();
    } else {
        calcuserunrepodata();
    }
    cntAlcoholRates->setrates(c->aratesafterunrepoadj);
    cntAlcoholRates->validateallrates();
    edtErrors->setValue(rt::Value::memo(cntAlcoholRates->cerrorwarning));
}

// alcoholcostspage

alcoholcostspage::alcoholcostspage(QWidget* parent) : alcoholpage(parent) {
    using namespace pagecontrols;
    resize(900, 480);
    cpagecaption = QStringLiteral("Alcohol Costs");
    rt::setHelpContextId(cmdPageHelp, 1578394404);
    label(this, QStringLiteral("lblSummary"), QStringLiteral("Alcohol Costs Summary"), 10, 10, 300);
    // Each entry describes one summary line and points at the member that receives its box, so
    // label, box and pointer are made in one loop.
    const struct {
        const char* name;
        const char* caption;
        bool amount;
        aqvtextbox** box;
    } boxes[] = {
        {"txtEcoCost", "Total Economic Cost ", true, &txtEcoCost},
        {"txtABCost", "Estimated Alcohol Crash Cost for Any Positive Cases ", true, &txtABCost},
        {"txtABPercent", "Percentage of Alcohol Crash Cost for Any Positive Cases ", false, &txtABPercent},
        {"txtBCost", "Estimated Alcohol Crash Cost for Legally Intoxicated Cases ", true, &txtBCost},
        {"txtBPercent", "Percentage of Alcohol Crash Cost for Legally Intoxicated Cases ", false, &txtBPercent},
    };
    // Lines are 28 apart, the fifth at 148. A sixth would start at 176 and run into the costs
    // table at 190.
    int y = 36;
    for (const auto& b : boxes) {
        label(this, QStringLiteral("lbl") + QString::fromLatin1(b.name).mid(3), QString::fromLatin1(b.caption), 10, y + 2,
              430);
        aqvtextbox* box = numberbox(this, QString::fromLatin1(b.name),
                                    b.amount ? QStringLiteral("999,999,999,999,999") : QStringLiteral("9999.9%"), 440,
                                    y, 170);
        if (b.amount) box->setFormat(QStringLiteral("$"));
        box->setAlignment(Qt::AlignRight);
        showonly(box);
        *b.box = box;
        y += 28;
    }
    cntAlcoholCosts = new alcoholcosts(this);
    cntAlcoholCosts->setObjectName(QStringLiteral("cntAlcoholCosts"));
    cntAlcoholCosts->move(10, 190);
}

bool alcoholcostspage::AllowAccess() {
    if (drumseycalc* c = calc()) c->getalcocostsdata();
    refreshobjects();
    return true;
}

// Used when both earlier pages stand at their defaults. B is a proportion of the AB cost, not of
// the total: a total of 1,000,000 with proportions 0.2 and 0.75 gives 200,000 for AB and 150,000
// for B, shown as 20.0 and 75.0 percent.
void alcoholcostspage::calcdefaultcosts() {
    drumseycalc* c = calc();
    c->nalcocostab = rt::round(c->necocostgtot * c->nalcocostabproportion, 0);
    c->nalcopercentab = rt::round(c->nalcocostabproportion * 100, 1);
    c->nalcocostb = rt::round(c->nalcocostab * c->nalcocostbproportion, 0);
    c->nalcopercentb = rt::round(c->nalcocostbproportion * 100, 1);
}

// Builds the costs row by row from the adjusted rates, so the unreported rates page must have
// filled them. The summary figures are then taken from the total row.
void alcoholcostspage::calcdetailedcosts() {
    drumseycalc* c = calc();
    const CalcArray<double>& u = c->aratesafterunrepoadj;
    CalcArray<double>& costs = c->aalcocosts;
    costs.dimension(8, 3);
    // The grand totals of the economic cost by severity: its last row.
    const int last = c->aecocost.rows();
    for (int r = 1; r <= 7; ++r) {
        // PDO is row 1 here but column 8 of the economic costs; rows 2 to 7 use the column of the
        // same number.
        const int severity = r == 1 ? 8 : r;
        const double cost = last > 0 ? at(c->aecocost, last, severity) : 0.0;
        for (int col = 1; col <= 2; ++col)
            costs(r, col) = rt::round(cost * at(u, r, col) * at(c->aalcoweights, r, col) / 100, 0);
        // AB is summed from A and B rather than computed from its own rate, because A and B carry
        // separate weights. For one of them, a cost of 1,000,000 at 20 percent with weight 1.5
        // gives 300,000.
        costs(r, 3) = costs(r, 1) + costs(r, 2);
    }
    // The cells are already rounded, so the totals agree with the rows on display.
    for (int col = 1; col <= 3; ++col) {
        double sum = 0;
        for (int r = 1; r <= 7; ++r) sum += costs(r, col);
        costs(8, col) = sum;
    }
    c->nalcocostab = costs(8, 3);
    c->nalcopercentab = rt::round(safeDivide(c->nalcocostab, c->necocostgtot) * 100, 1);
    c->nalcocostb = costs(8, 2);
    // Measured against the AB cost, as in the default calculation, so the percentage means the
    // same on both paths.
    c->nalcopercentb = rt::round(safeDivide(c->nalcocostb, c->nalcocostab) * 100, 1);
    cntAlcoholCosts->setcosts(costs);
}

void alcoholcostspage::setpagedata() {
    drumseycalc* c = calc();
    if (!c) return;
    showfull(txtEcoCost, c->necocostgtot);
    // One departure from the defaults on either earlier page is enough to bring in the detailed
    // table. On the simple path that table is hidden and not reloaded.
    if (c->lalcoratepagedefaultopt && c->lalcounreppagedefaultopt) {
        cntAlcoholCosts->makeinvisible();
        calcdefaultcosts();
    } else {
        cntAlcoholCosts->makevisible();
        calcdetailedcosts();
    }
    showfull(txtABCost, c->nalcocostab);
    txtABPercent->setValue(rt::Value(c->nalcopercentab, 1));
    showfull(txtBCost, c->nalcocostb);
    txtBPercent->setValue(rt::Value(c->nalcopercentb, 1));
}

// alcoholdeclinepage

alcoholdeclinepage::alcoholdeclinepage(QWidget* parent) : alcoholpage(parent) {
    resize(640, 220);
    cpagecaption = QStringLiteral("Estimate Saving From a Decline in Alcohol Involvement?");
    rt::setHelpContextId(cmdPageHelp, 1578394406);
    opgDecline = options(QStringLiteral("opgDecline"), QStringLiteral("Estimate Input of Decline?"),
                         {QStringLiteral("No"), QStringLiteral("Yes")}, 10, 10, 200);
    cntAlcoholDeclineData = new alcoholdeclinedata(this);
    cntAlcoholDeclineData->setObjectName(QStringLiteral("cntAlcoholDeclineData"));
    cntAlcoholDeclineData->move(10, 90);
}

bool alcoholdeclinepage::AllowAccess() {
    // Recomputes on entry, because the costs it scales may have changed since the last visit.
    refreshobjects();
    return true;
}

void alcoholdeclinepage::setpagedata() {
    drumseycalc* c = calc();
    if (!c) return;
    if (opgDecline->value().toInt() != 2) {
        // The boxes keep their last figures while out of sight.
        cntAlcoholDeclineData->makeinvisible();
        // The results are zeroed so that a decline entered earlier does not live on in the
        // calculator after the user answers No.
        c->nalcodeclinerate = c->nalcoabdeclineamount = c->nalcobdeclineamount = 0;
        return;
    }
    cntAlcoholDeclineData->makevisible();
    // The box holds a percent and the calculator a fraction: 10 becomes 0.1, so costs of 200,000
    // and 150,000 give savings of 20,000 and 15,000. The costs are those last computed by the
    // costs page.
    c->nalcodeclinerate = number(cntAlcoholDeclineData->txtDRate) / 100;
    c->nalcoabdeclineamount = rt::round(c->nalcocostab * c->nalcodeclinerate, 0);
    c->nalcobdeclineamount = rt::round(c->nalcocostb * c->nalcodeclinerate, 0);
    showfull(cntAlcoholDeclineData->txtABReduction, c->nalcoabdeclineamount);
    showfull(cntAlcoholDeclineData->txtBReduction, c->nalcobdeclineamount);
}
