/*
 * Shows unit costs by injury level and lets the user scale them by an economic and a locale
 * factor. Changing an option first puts that option's defaults in the boxes; then, as after an
 * edit, refreshobjects sets what is visible and open to input, and setpagedata passes the year and
 * both factors to the calculator, has it rebuild the final cost array and copies that into the
 * grid. The calculator is the shared state; without one the page computes nothing. AllowAccess
 * loads the cost data and fills the rows, and AllowNext checks the entries and hands a summary
 * back to the calculator.
 */
#include "analysis/costspage.h"

#include "analysis/acalcmain.h"
#include "analysis/safedivide.h"
#include "core/app/capplication.h"
#include "platform/object/classregistry.h"
#include "platform/ui/services.h"
#include "core/strings/stringtables.h"

#include <QFont>

namespace {

const rt::ClassRegistration regCosts("analysis", "costspage", "aqvwizardpage", [] { return new costspage; });
const rt::ClassRegistration regBelt("analysis", "beltcostpage", "costspage", [] { return new beltcostpage; });
const rt::ClassRegistration regLink("analysis", "ahyperlinkbutton", "aqvcommandbutton",
                                    [] { return new ahyperlinkbutton; });

const QString kCPIPage = QStringLiteral("https://www.bls.gov/cpi/data.htm");
const QString kGDPPage =
    QStringLiteral("https://apps.bea.gov/iTable/?reqid=19&step=4&isuri=1&nipa_table_list=13&categories=flatfiles");

double number(const aqvtextbox* box) { return box->value().toDouble(); }
void setnumber(aqvtextbox* box, double v, int decimals = 0) { box->setValue(rt::Value(v, decimals)); }

// Used for the grid cells, which are refilled from the calculator's final array at each refresh; a
// stored or default value in them would only go stale.
void nosave(aqvtextbox* box) {
    box->lallowsave = false;
    box->lallowsetdefaults = false;
}

} // namespace

// Without autodefault, pressing Enter elsewhere in a dialog does not press the link and open a web
// page.
ahyperlinkbutton::ahyperlinkbutton(QWidget* parent) : aqvcommandbutton(parent) { setAutoDefault(false); }

void ahyperlinkbutton::Click() {
    aqvcommandbutton::Click();
    if (!rt::ui::openWebAddress(ctarget))
        rt::ui::messageBox(QStringLiteral("The address \"%1\" is not a web page address (http or https) and is not opened.")
                               .arg(ctarget),
                           48, GetString(QStringLiteral("APPNAME_LOC"), QStringLiteral("appincl")));
}

// An entry in the settings takes the place of the built-in address; with no application object the
// built-in one is used.
QString costspage::webaddress(const QString& entry, const QString& fallback) {
    return goApp ? goApp->getsetting(QStringLiteral("Web Addresses"), entry, fallback) : fallback;
}

costspage::costspage(QWidget* parent) : aqvwizardpage(parent) {
    using namespace pagecontrols;
    resize(760, 450);

    label(this, QStringLiteral("lblEconomic"), QStringLiteral("Economic Cost Adjustment"), 10, 5, 180, 17);
    label(this, QStringLiteral("lblCurrent"), QStringLiteral("Adjust to Current Dollars?"), 10, 22, 180, 17);
    opgCurrent = optiongroup(this, QStringLiteral("opgCurrent"),
                             {QStringLiteral("No Adjustment"), QStringLiteral("CPI Based"), QStringLiteral("GDP Based"),
                              QStringLiteral("User Provided")},
                             NoAdjustment, 10, 40, 180, 100);
    // Both option groups have a button named optNoAdj; a path through the group's name, like the
    // focus path set in Init, tells them apart.
    const char* economicnames[4] = {"optNoAdj", "optCPI", "optGDP", "optUser"};
    for (int i = 1; i <= 4; ++i) {
        opgCurrent->button(i)->setObjectName(QString::fromLatin1(economicnames[i - 1]));
        rt::setHelpContextId(opgCurrent->button(i), 157839358);
    }
    // The defaults must come before the refresh: setpagedata reads the boxes, and in the other
    // order it would price with the figures of the option just left.
    opgCurrent->onChange = [this] {
        setdefaultcurradjdata();
        refreshobjects();
    };
    lblEcoYear = label(this, QStringLiteral("lblEcoYear"), QStringLiteral("Year"), 250, 40, 60);
    lblEcoCostMulti = label(this, QStringLiteral("lblEcoCostMulti"), QStringLiteral("Cost Multipliers"), 320, 40, 170);
    lblEcoBase = label(this, QStringLiteral("lblEcoBase"), QStringLiteral("Base "), 200, 62, 50);
    lblEcoProj = label(this, QStringLiteral("lblEcoProj"), QStringLiteral("Proj. "), 200, 88, 50);
    txtEcoBaseYear = numberbox(this, QStringLiteral("txtEcoBaseYear"), QStringLiteral("9999"), 250, 60, 60, 157839358);
    txtEcoBaseCost = numberbox(this, QStringLiteral("txtEcoBaseCost"), QStringLiteral("999.99"), 320, 60, 80, 157839358);
    txtEcoProjYear = numberbox(this, QStringLiteral("txtEcoProjYear"), QStringLiteral("9999"), 250, 86, 60, 157839358);
    txtEcoProjCost = numberbox(this, QStringLiteral("txtEcoProjCost"), QStringLiteral("999.99"), 320, 86, 80, 157839358);
    showonly(txtEcoBaseYear);
    showonly(txtEcoBaseCost);
    label(this, QStringLiteral("lblEcoAdjCost"), QStringLiteral("Adjustment Factor "), 200, 118, 120);
    txtEcoAdjCost = numberbox(this, QStringLiteral("txtEcoAdjCost"), QStringLiteral("99.999"), 320, 116, 80, 157839358);
    showonly(txtEcoAdjCost);
    lblAdjUserDataYear = label(this, QStringLiteral("lblAdjUserDataYear"), QStringLiteral("Data Year "), 200, 144, 120);
    txtAdjUserDataYear =
        numberbox(this, QStringLiteral("txtAdjUserDataYear"), QStringLiteral("9999"), 320, 142, 60, 157839358);
    // txtEcoAdjCost starts as show-only, but setenabledobj opens it for the user's own factor, so
    // it needs the handler too. These handlers refuse nothing; the checks wait for AllowNext.
    for (Box* b : {txtEcoProjCost, txtEcoProjYear, txtAdjUserDataYear, txtEcoAdjCost})
        b->onValid = [this] {
            refreshobjects();
            return true;
        };
    cmdHotLink = new ahyperlinkbutton(this);
    cmdHotLink->setObjectName(QStringLiteral("cmdHotLink"));
    cmdHotLink->setText(QStringLiteral("CPI Hot Link"));
    cmdHotLink->setGeometry(410, 60, 120, 28);
    cmdHotLink->hide();

    label(this, QStringLiteral("lblLocale"), QStringLiteral("Locale Cost Adjustment"), 540, 5, 160, 17);
    label(this, QStringLiteral("lblAdjLocale"), QStringLiteral("Adjust to Locale?"), 540, 22, 160, 17);
    opgLocale = optiongroup(this, QStringLiteral("opgLocale"),
                            {QStringLiteral("No Adjustment"), QStringLiteral("Yes, Use Defaults"),
                             QStringLiteral("Yes, User Provided")},
                            DefaultLocale, 540, 40, 150, 80);
    const char* localenames[3] = {"optNoAdj", "optDefault", "optUser"};
    for (int i = 1; i <= 3; ++i) {
        opgLocale->button(i)->setObjectName(QString::fromLatin1(localenames[i - 1]));
        rt::setHelpContextId(opgLocale->button(i), 157839372);
    }
    opgLocale->onChange = [this] {
        setdefaultlocadjdata();
        refreshobjects();
    };
    label(this, QStringLiteral("lblLocaleDefault"), QStringLiteral("Default"), 540, 126, 60);
    txtLocaleDefault = numberbox(this, QStringLiteral("txtLocaleDefault"), QStringLiteral("999.999"), 600, 124, 80, 157839363);
    showonly(txtLocaleDefault);
    label(this, QStringLiteral("lblLocaleUsed"), QStringLiteral("Used"), 540, 152, 60);
    txtLocaleUsed = numberbox(this, QStringLiteral("txtLocaleUsed"), QStringLiteral("999.999"), 600, 150, 80, 1578394460);
    showonly(txtLocaleUsed);
    txtLocaleUsed->onValid = [this] {
        if (acalcmain* calc = calculator()) calc->nlocalemultiplier = number(txtLocaleUsed);
        refreshobjects();
        return true;
    };

    lblCostBreakdown = label(this, QStringLiteral("lblCostBreakdown"), QStringLiteral("Unit Cost Breakdown in 2004 Dollars"),
                             10, 180, 400);
    const char* headings[6] = {"MAIS 1", "MAIS 2", "MAIS 3", "MAIS 4", "MAIS 5", "Fatal"};
    // Grid columns carry the column numbers of the calculator's cost arrays. Column 1 there is the
    // row caption, so the figures run from 2 (MAIS 1) to 7 (Fatal).
    for (int c = 2; c <= 7; ++c)
        m_headings[c] = label(this, QStringLiteral("lblHeading%1").arg(c), QString::fromLatin1(headings[c - 2]), 0, 0);
    for (int r = 1; r <= kRows; ++r) {
        m_labels[r] = label(this, QStringLiteral("lblCost%1").arg(r), QString(), 0, 0);
        m_labels[r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_labels[r]->hide();
        for (int c = 2; c <= 7; ++c) {
            Box* b = numberbox(this, QStringLiteral("txtCost%1%2").arg(r).arg(c), QStringLiteral("9,999,999"), 0, 0);
            showonly(b);
            b->hide();
            nosave(b);
            m_cells[r][c] = b;
        }
    }
    placegrid(Grid{});
}

void costspage::placegrid(const Grid& grid) {
    m_grid = grid;
    for (int c = 2; c <= 7; ++c) m_headings[c]->setGeometry(grid.x(c), kGridTop - 22, grid.cellwidth, 20);
    for (int r = 1; r <= kRows; ++r) {
        const int y = kGridTop + (r - 1) * kGridRowHeight;
        m_labels[r]->setGeometry(10, y + 2, grid.captionwidth, 20);
        for (int c = 2; c <= 7; ++c) m_cells[r][c]->setGeometry(grid.x(c), y, grid.cellwidth, 22);
    }
    // The label does not exist yet while the costspage constructor runs, so beltcostpage calls
    // placegrid again once it has made it.
    if (lblTotal) lblTotal->setGeometry(m_labels[kRows]->geometry());
}

beltcostpage::beltcostpage(QWidget* parent) : costspage(parent) {
    cpagecaption = QStringLiteral("Unit Costs in");
    rt::setHelpContextId(cmdPageHelp, 157839363);
    for (int c = 2; c <= 7; ++c) cell(kRows, c)->setFormat(QStringLiteral("$"));
    // The mask from the base constructor holds seven digits; column 6 (MAIS 5) of the last row
    // gets nine, enough for 12,345,678.
    cell(kRows, 6)->setInputMask(QStringLiteral("999,999,999"));
    // The caption of the row of dollar totals, where the cost data's own caption of that row stands.
    lblTotal = pagecontrols::label(this, QStringLiteral("lblTotal"), QStringLiteral("TOTAL "), 0, 0);
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotal->hide();
    placegrid(grid());
}

bool costspage::Init() {
    // The path needs the page's object name, which is set only after the constructor has run.
    csetfocusobject = objectName() + QStringLiteral(".opgCurrent.optNoAdj");
    return aqvwizardpage::Init();
}

int costspage::economic() const { return int(opgCurrent->value().toInt()); }
int costspage::localeoption() const { return int(opgLocale->value().toInt()); }

bool costspage::AllowAccess() {
    acalcmain* calc = calculator();
    if (!calc) return true;
    calc->getcostdata();
    setvisiblerows();
    // The first visit fills both groups with defaults. Later visits keep the economic entries and
    // renew the locale factor only when it is not the user's own, since the default may differ for
    // another state or region.
    if (lfirsttime) {
        setdefaultcurradjdata();
        setdefaultlocadjdata();
        lfirsttime = false;
    } else if (localeoption() == NoLocale || localeoption() == DefaultLocale) {
        setdefaultlocadjdata();
    }
    setnumber(txtLocaleDefault, calc->nlocaledefaultmultiplier, 3);
    refreshobjects();
    const QString region = calc->creglocselected.trimmed();
    // Region "Urban" and state "Ohio" give "Unit Costs in Urban, Ohio"; without a region it is
    // "Unit Costs in Ohio".
    cpagecaption = QStringLiteral("Unit Costs in ") + (region.isEmpty() ? QString() : region + QStringLiteral(", ")) +
                   calc->cselectedstate.trimmed();
    return true;
}

void costspage::setdefaultcurradjdata() {
    acalcmain* calc = calculator();
    if (!calc) return;
    double multiplier = 1;
    switch (economic()) {
    case CPIBased:
    case GDPBased: {
        const bool cpi = economic() == CPIBased;
        setnumber(txtEcoBaseYear, cpi ? calc->ncpibaseyear : calc->ngdpbaseyear);
        setnumber(txtEcoBaseCost, cpi ? calc->ncpibaseindex : calc->ngdpbaseindex, 2);
        // The projected index is the user's to enter, so it starts again at 0 and the factor with
        // it; AllowNext holds the page until an index above 0 is typed. The projected year keeps
        // what it held.
        setnumber(txtEcoProjCost, 0, 2);
        multiplier = safeDivide(number(txtEcoProjCost), number(txtEcoBaseCost));
        break;
    }
    case UserProvided:
        multiplier = calc->necodefaultusermultiplier;
        setnumber(txtEcoBaseYear, calc->nbaseyear);
        break;
    default:
        multiplier = calc->necodefaultnoadjmultiplier;
        setnumber(txtEcoBaseYear, calc->nbaseyear);
        break;
    }
    setnumber(txtEcoAdjCost, multiplier, 3);
    calc->necomultiplier = multiplier;
}

// Box and calculator change together, because setpagedata later reads the factor back from the
// box.
void costspage::setlocaleused(double multiplier) {
    setnumber(txtLocaleUsed, multiplier, 3);
    if (acalcmain* calc = calculator()) calc->nlocalemultiplier = multiplier;
}

void costspage::setdefaultlocadjdata() {
    acalcmain* calc = calculator();
    if (!calc) return;
    double used = calc->nlocaleusednoadjmultiplier;
    if (localeoption() == DefaultLocale) used = calc->nlocaleuseddefaultmultiplier;
    else if (localeoption() == UserLocale) used = calc->nlocaleusedusermultiplier;
    setnumber(txtLocaleDefault, calc->nlocaledefaultmultiplier, 3);
    setlocaleused(used);
}

void costspage::refreshobjects() {
    setenabledobj();
    setpagedata();
}

// Boxes that do not belong to the chosen option are hidden, not emptied, so other code must go by
// the option and not by what a box holds.
void costspage::setenabledobj() {
    const int o = economic();
    pagecontrols::allowinput(txtEcoAdjCost, o == UserProvided);
    const bool index = o == CPIBased || o == GDPBased;
    for (QWidget* w : std::initializer_list<QWidget*>{lblEcoYear, lblEcoCostMulti, lblEcoBase, txtEcoBaseYear,
                                                      txtEcoBaseCost, lblEcoProj, txtEcoProjYear, txtEcoProjCost})
        w->setVisible(index);
    lblEcoCostMulti->setText(o == GDPBased ? QStringLiteral("Gross Domestic Product") : QStringLiteral("Consumer Price Index"));
    pagecontrols::allowinput(txtLocaleUsed, localeoption() == UserLocale);
    lblAdjUserDataYear->setVisible(o == UserProvided);
    txtAdjUserDataYear->setVisible(o == UserProvided);
}

// The year and both factors must be in the calculator before makecostfinalarray runs, and the grid
// can be filled only from the array that call leaves.
void costspage::setpagedata() {
    acalcmain* calc = calculator();
    if (!calc) return;
    const int o = economic();
    // The year of the dollars follows the option: the cost data's own year without adjustment, the
    // projected year for an index, the typed data year for the user's factor. AllowNext stops a
    // year of 0 or less.
    double year = calc->ncostdatayear;
    if (o == UserProvided) year = number(txtAdjUserDataYear);
    else if (o == CPIBased || o == GDPBased) year = number(txtEcoProjYear);
    calc->ncostdatayearoverride = year;
    cmdHotLink->hide();
    double multiplier = calc->necodefaultnoadjmultiplier;
    if (o == CPIBased || o == GDPBased) {
        // A projected index of 250 over a base index of 200 gives a factor of 1.25.
        multiplier = safeDivide(number(txtEcoProjCost), number(txtEcoBaseCost));
        const bool cpi = o == CPIBased;
        cmdHotLink->ctarget = cpi ? webaddress(QStringLiteral("CPI Data Page"), kCPIPage)
                                  : webaddress(QStringLiteral("GDP Data Page"), kGDPPage);
        cmdHotLink->setText(cpi ? QStringLiteral("CPI Hot Link") : QStringLiteral("GDP Hot Link"));
        rt::setHelpContextId(cmdHotLink, cpi ? 1578394484 : 1578394486);
        cmdHotLink->show();
    } else if (o == UserProvided) {
        multiplier = number(txtEcoAdjCost);
    }
    setnumber(txtEcoAdjCost, multiplier, 3);
    lblCostBreakdown->setText(QStringLiteral("Unit Cost Breakdown in ") + QString::number(qint64(year)).rightJustified(4) +
                              QStringLiteral(" Dollars"));
    calc->nlocalemultiplier = number(txtLocaleUsed);
    calc->necomultiplier = number(txtEcoAdjCost);
    calc->makecostfinalarray();
    copyfromfinalarray();
}

void costspage::setvisiblerows() {
    const acalcmain* calc = calculator();
    if (!calc) return;
    // The page has kRows rows; calculator rows beyond that are not shown.
    const int rows = std::min(calc->ncosttotrows, int(kRows));
    for (int r = 1; r <= kRows; ++r) {
        const bool shown = r <= rows;
        bool bold = false;
        if (shown) {
            // The total row and the subtotal rows are bold: with five rows and a subtotal index of
            // 3, rows 3 and 5.
            bold = r == calc->ncosttotrows;
            for (int i = 1; i <= calc->acostsubtotrowindex.rows(); ++i)
                if (calc->acostsubtotrowindex(i) == r) bold = true;
            // Read for shown rows only, as a subscript past the array raises an error.
            m_labels[r]->setText(calc->ainitialcost(r, 1).toString() + QLatin1Char(' '));
        }
        QFont font = m_labels[r]->font();
        font.setBold(bold);
        m_labels[r]->setFont(font);
        // Where the page has its own total label, that label stands in the same spot as the last
        // row's caption, so the caption must stay hidden.
        m_labels[r]->setVisible(shown && !(lblTotal && r == kRows));
        if (lblTotal && r == kRows) {
            lblTotal->setFont(font);
            lblTotal->setVisible(shown);
        }
        for (int c = 2; c <= 7; ++c) {
            m_cells[r][c]->setFont(font);
            m_cells[r][c]->setVisible(shown && c <= calc->ainitialcost.cols());
        }
    }
}

// Fills values only; setvisiblerows decides which cells are seen. Columns are limited to those of
// the array, while rows go by ncosttotrows, so afinalcost must have at least that many rows or
// kRows, whichever is less.
void costspage::copyfromfinalarray() {
    const acalcmain* calc = calculator();
    if (!calc) return;
    const int rows = std::min(calc->ncosttotrows, int(kRows));
    for (int r = 1; r <= rows; ++r)
        for (int c = 2; c <= std::min(calc->afinalcost.cols(), 7); ++c) m_cells[r][c]->setValue(rt::Value(calc->afinalcost(r, c)));
}

bool costspage::refuse(const QString& message) const {
    rt::ui::messageBox(message, 16, GetString(QStringLiteral("APPNAME_LOC"), QStringLiteral("appincl")));
    return false;
}

bool costspage::AllowNext() {
    acalcmain* calc = calculator();
    if (!calc) return true;
    // setpagedata has stored the year by the chosen option, so one test serves all four options.
    if (calc->ncostdatayearoverride <= 0) return refuse(QStringLiteral("Please Enter Data Year"));
    // An index of 0 would price every injury and death at nothing.
    if (economic() == CPIBased || economic() == GDPBased) {
        const QString index = economic() == CPIBased ? QStringLiteral("Consumer Price Index")
                                                     : QStringLiteral("Gross Domestic Product");
        // The base index is show-only, so the message says what is missing and does not ask the
        // user to enter it.
        if (number(txtEcoBaseCost) <= 0)
            return refuse(QStringLiteral("No %1 is known for the base year %2").arg(index).arg(qint64(number(txtEcoBaseYear))));
        if (number(txtEcoProjCost) <= 0) return refuse(QStringLiteral("Please Enter Projected %1").arg(index));
    }
    setinitrepodata();
    return true;
}

// Builds five rows with the value in column 1 and its source text in column 2: the cost of a
// death, of a MAIS 2 to 5 injury and of a MAIS 1 injury, then the locale and the economic factor.
void costspage::setinitrepodata() {
    acalcmain* calc = calculator();
    if (!calc) return;
    const int L = calc->ainitialcost.rows();
    // Reads the last row of the cost table. The row number comes from ainitialcost but the figure
    // from afinalcost, so a cell the latter lacks counts as 0 and raises no subscript error.
    const auto at = [&](int col) { return L >= 1 && calc->afinalcost.contains(L, col) ? calc->afinalcost(L, col) : 0.0; };
    double mais25 = 0;
    // Weights the costs of MAIS 2 to 5 by injury counts; level k stands in column k + 1. Counts of
    // 60, 30, 8 and 2 with 100 in element 6, at costs of 100, 200, 300 and 400, give 60 + 60 + 24
    // + 8 = 152. When element 6 is 0 the result stays 0 and nothing is divided.
    if (calc->amaisinjtot.rows() >= 6 && calc->amaisinjtot(6) != 0)
        for (int k = 2; k <= 5; ++k) mais25 += at(k + 1) * calc->amaisinjtot(k) / calc->amaisinjtot(6);
    const rt::Value program(calc->cconststrprogram), user(calc->cconststruser);
    const rt::Value ecosource = economic() == NoAdjustment ? program : user;
    CalcArray<rt::Value> a(5, 2);
    a(1, 1) = rt::Value(at(7));
    a(2, 1) = rt::Value(mais25);
    a(3, 1) = rt::Value(at(2));
    a(4, 1) = rt::Value(calc->nlocalemultiplier);
    a(5, 1) = rt::Value(calc->necomultiplier);
    // The three costs share the source of the economic factor: CPI and GDP count as the user's
    // too, since the user types the projected index. The locale factor is marked on its own, and
    // its default counts as the program's.
    a(1, 2) = a(2, 2) = a(3, 2) = a(5, 2) = ecosource;
    a(4, 2) = localeoption() == UserLocale ? user : program;
    calc->setinitrepocostdata(a);
}
