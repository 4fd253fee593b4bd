/*
 * Shows the calculator's ainitrep and the choices behind it on a read-only wizard page, and prints
 * the same figures through a one-record cursor. The constructor builds the rows from kRows, and
 * from then on labels and boxes are found by their row in ainitrep, not by their place on the
 * page. AllowAccess reloads the page from the calculator on each visit, and nothing flows back.
 * The print does not read the boxes: fillinitrep goes to the calculator again and applies the
 * rounding itself, so a change to how figures are rounded has to be made in both places. The
 * helmet page reuses all this and changes labels, visibility and report name.
 */
#include "analysis/initialrepopage.h"

#include "analysis/acalcmain.h"
#include "core/data/cursorreport.h"
#include "controls/cwizardform.h"
#include "core/basecontrols/cshape.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/value/numberformat.h"
#include "core/procs/listprocs.h"

namespace {

const rt::ClassRegistration regBelt("analysis", "initialrepopage", "aqvwizardpage",
                                    [] { return new initialrepopage; });
const rt::ClassRegistration regHelmet("analysis", "helmetinitialrepopage", "initialrepopage",
                                      [] { return new helmetinitialrepopage; });

// Ties a place on the page to a row of ainitrep: the position in kRows is the place, the member
// row is the array row, which also indexes the boxes and labels and names the controls. Reordering
// the table moves lines on the page without touching the data.
struct Row {
    int row;
    const char* label;
    const char* mask;
    bool currency;
};

// In the order the page shows them.
const Row kRows[21] = {
    {1, " 1. Number of fatalities - Base Year", "999999999", false},
    {15, " Front seat Passenger Car ", "999,999,999", false},
    {16, " Rear seat Passenger Car ", "999,999,999", false},
    {17, " Front seat Light Truck, Van and SUV ", "999,999,999", false},
    {18, " Rear seat Light Truck, Van and SUV ", "999,999,999", false},
    {2, " 2. Number of MAIS 2-5 injuries ", "999,999,999", false},
    {3, " 3. Number of MAIS 1 injuries ", "999,999,999", false},
    {4, " 4. Base year usage in non-fatal crashes ", "9999999.9", false},
    {5, " 5. Current usage in non-fatal crashes ", "9999999.9", false},
    {6, " 6. Future usage in non-fatal crashes ", "9999999.9", false},
    {19, " 7. Base year usage by fatalities", "9999999.9", false},
    {20, " 8. Current year usage by fatalities", "9999999.9", false},
    {21, " 9. Future usage by fatalities", "9999999.9", false},
    {7, " 10. Base year usage in fatal crashes ", "9999999.9", false},
    {8, " 11. Current usage in fatal crashes ", "9999999.9", false},
    {9, " 12. Future usage in fatal crashes ", "9999999.9", false},
    {10, " 13. Cost per fatality ", "999,999,999", true},
    {11, " 14. Cost per MAIS 2-5 ", "999,999,999", true},
    {12, " 15. Cost per MAIS 1 ", "999,999,999", true},
    {13, " 16. Locality cost adjustment factor ", "999999.999", false},
    {14, " 17. Economic adjustment factor ", "999999.999", false},
};

// Rows 4 to 9 and 19 to 21 hold percentages that are rounded to one decimal. The second test has
// no upper end, which suffices because the callers stop at 21.
bool usagerow(int row) { return (row >= 4 && row <= 9) || row >= 19; }

// A row that is not in kRows gives an empty mask.
QString maskof(int row) {
    for (const Row& r : kRows)
        if (r.row == row) return QString::fromLatin1(r.mask);
    return QString();
}

// The record's layout. fillinitrep builds the same names again, so the two must change together.
// All 21 rows get fields for the helmet report too, though only the first 18 are filled there.
QList<rt::FieldInfo> initrepfields(bool helmet) {
    QList<rt::FieldInfo> f{{QStringLiteral("cstate"), rt::Type::Character, 30, 0},
                           {QStringLiteral("cvehstr"), rt::Type::Character, 50, 0},
                           {QStringLiteral("cseatstr"), rt::Type::Character, 50, 0},
                           {QStringLiteral("nbaseyear"), rt::Type::Numeric, 10, 0},
                           {QStringLiteral("ncurrentyear"), rt::Type::Numeric, 10, 0}};
    // Each row gives two fields, the row number followed by the column: row 13 gives ninitrep131
    // for the figure and cinitrep132 for the source. The last digit is the column, so row 1
    // (ninitrep11) and row 11 (ninitrep111) stay apart.
    for (int i = 1; i <= 21; ++i) {
        // The belt-use layout prints the locality factor with three decimals.
        f.append({QStringLiteral("ninitrep%1%2").arg(i).arg(1), rt::Type::Numeric, 20, i == 13 && !helmet ? 3 : 2});
        f.append({QStringLiteral("cinitrep%1%2").arg(i).arg(2), rt::Type::Character, 10, 0});
    }
    return f;
}

} // namespace

initialrepopage::initialrepopage(QWidget* parent) : aqvwizardpage(parent) {
    using namespace pagecontrols;
    resize(720, 480);
    // The page holds no choices of its own: what it shows is reloaded from the calculator, so
    // there is nothing to save.
    lallowsavepageselections = false;
    cmdPageHelp->ctopic = QStringLiteral("Initial Report");
    label(this, QStringLiteral("lblInputSummary"), QStringLiteral("Input Summary"), 10, 8, 300);
    label(this, QStringLiteral("lblBaseYear"), QStringLiteral("Base Year"), 10, 32, 70);
    txtBaseYear = numberbox(this, QStringLiteral("txtBaseYear"), QStringLiteral("9999"), 80, 30, 60);
    label(this, QStringLiteral("lblCurrentYear"), QStringLiteral("Current Year"), 160, 32, 90);
    txtCurrentYear = numberbox(this, QStringLiteral("txtCurrentYear"), QStringLiteral("9999"), 250, 30, 60);
    label(this, QStringLiteral("lblSource"), QStringLiteral("Source"), 440, 40, 90);
    for (int i = 0; i < 21; ++i) {
        const Row& r = kRows[i];
        // The height comes from the place in the table and the index from the array row: row 15 is
        // second in kRows, so it stands at y = 60 + 19 = 79 and is reached as box(15, 1).
        const int y = 60 + i * 19;
        m_labels[r.row] = label(this, QStringLiteral("lblIniRep%1").arg(r.row), QString::fromLatin1(r.label), 10, y + 1, 300, 18);
        m_boxes[r.row][1] = numberbox(this, QStringLiteral("txtIniRep%1%2").arg(r.row).arg(1), QString::fromLatin1(r.mask), 320, y, 110);
        if (r.currency) m_boxes[r.row][1]->setFormat(QStringLiteral("$"));
        m_boxes[r.row][2] = numberbox(this, QStringLiteral("txtIniRep%1%2").arg(r.row).arg(2), QString(), 440, y, 90);
        // The source column holds words, so it has no mask and starts as an empty text rather than
        // a number.
        m_boxes[r.row][2]->setValue(rt::Value(QString()));
    }
    // This has to follow the creation of the last text box: one added further down would miss the
    // read-only setting and take part in saving and defaults. The height of 18 fits the row pitch
    // of 19.
    for (aqvtextbox* b : findChildren<aqvtextbox*>()) {
        showonly(b);
        b->lallowsave = false;
        b->lallowsetdefaults = false;
        b->setFixedHeight(18);
    }
    auto* frame1 = new cshape(this);
    frame1->setGeometry(550, 55, 160, 70);
    auto* frame2 = new cshape(this);
    frame2->setGeometry(550, 135, 160, 70);
    // m_vehseat gathers the frames, headings and check boxes so that the helmet page can hide them
    // together. A new control in this corner has to be added to it or it stays visible there.
    m_vehseat << frame1 << frame2;
    m_vehseat << label(this, QStringLiteral("lblVehicle"), QStringLiteral("Select Vehicle Type(s)"), 555, 58, 153);
    chkPC = checkbox(this, QStringLiteral("chkPC"), QStringLiteral("Passenger Car"), false, 555, 78, 150);
    chkLT = checkbox(this, QStringLiteral("chkLT"), QStringLiteral("Light Truck/SUV"), false, 555, 100, 150);
    m_vehseat << label(this, QStringLiteral("lblSeating"), QStringLiteral("Select Seating Position(s)"), 555, 138, 153);
    chkFS = checkbox(this, QStringLiteral("chkFS"), QStringLiteral("Front Seat"), false, 555, 158, 150);
    chkRS = checkbox(this, QStringLiteral("chkRS"), QStringLiteral("Rear Seat"), false, 555, 180, 150);
    // The check boxes only show what was chosen on earlier pages, so they are disabled and kept
    // out of saving and defaults.
    for (aqvcheckbox* c : std::initializer_list<aqvcheckbox*>{chkPC, chkLT, chkFS, chkRS}) {
        c->setEnabled(false);
        c->lallowsave = false;
        c->lallowsetdefaults = false;
        m_vehseat << c;
    }
    // Above the vehicle and seating frames, clear of them.
    cmdPrint = button(this, QStringLiteral("cmdPrint"), QStringLiteral("Print ?"), 580, 24, 100, 1578394450);
    cmdPrint->onClick = [this] { printclick(); };
}

// The base constructor has already run, so the labels and m_vehseat exist and only need changing.
// The differences cannot be made there by asking helmet(), because a virtual call during base
// construction still gives the base's answer, false.
helmetinitialrepopage::helmetinitialrepopage(QWidget* parent) : initialrepopage(parent) {
    creponame = QStringLiteral("HelmetInit");
    rt::setHelpContextId(cmdPageHelp, 1578394424);
    for (QWidget* w : std::as_const(m_vehseat)) w->hide();
    // Rows 4 to 9 mean other things here than for belts: pairs of base year and future usage for
    // fatal, MAIS 2-5 and MAIS 1. Element 0 belongs to row 4, hence the r - 4 below.
    const char* labels[6] = {" 4. Base year usage in fatal crashes ", " 5. Future usage in fatal crashes ",
                             " 6. Base year usage in MAIS 2-5 crashes ", " 7. Future usage in MAIS 2-5 crashes ",
                             " 8. Base year usage in MAIS 1 crashes ", " 9. Future usage in MAIS 1 crashes "};
    for (int r = 4; r <= 9; ++r) rowlabel(r)->setText(QString::fromLatin1(labels[r - 4]));
}

bool initialrepopage::Init() {
    // The path begins with the page's own object name, so that name must be set before Init runs.
    csetfocusobject = objectName() + QStringLiteral(".cmdPrint");
    return aqvwizardpage::Init();
}

// Entry is never refused. Without a calculator the page opens with the contents and caption it
// had.
bool initialrepopage::AllowAccess() {
    refreshobjects();
    const acalcmain* calc = calculator();
    if (!calc) return true;
    txtCurrentYear->setValue(rt::Value(calc->ncurrentyear, 0));
    const QString region = calc->creglocselected.trimmed();
    // The region and its comma appear only when a region was chosen: "Region, State" with one,
    // "State" alone without.
    cpagecaption = QStringLiteral("Summary of Inputs Selected For ") +
                   (region.isEmpty() ? QString() : region + QStringLiteral(", ")) + calc->cselectedstate.trimmed();
    return true;
}

void initialrepopage::refreshobjects() {
    showvehseatcombinations();
    setpagedata();
}

// Runs for the helmet page as well, where the boxes are set but stay hidden.
void initialrepopage::showvehseatcombinations() {
    const acalcmain* calc = calculator();
    if (!calc) return;
    chkFS->setValue(rt::Value(calc->lfs));
    chkRS->setValue(rt::Value(calc->lrs));
    chkPC->setValue(rt::Value(calc->lpc));
    chkLT->setValue(rt::Value(calc->llt));
}

void initialrepopage::setpagedata() {
    const acalcmain* calc = calculator();
    if (!calc) return;
    txtBaseYear->setValue(rt::Value(calc->nbaseyear, 0));
    // The array may be smaller than the page, so both loops stop at the shorter of the two. Rows
    // beyond the array keep what they showed before.
    for (int r = 1; r <= std::min(calc->ainitrep.rows(), 21); ++r)
        for (int c = 1; c <= std::min(calc->ainitrep.cols(), 2); ++c) {
            // v is a copy, so rounding a usage rate for display, such as 68.1818 to 68.2, leaves
            // the calculator's figure at full precision.
            rt::Value v = calc->ainitrep(r, c);
            // A figure never handed over stays an empty text, without rounding, and shows
            // nothing of the mask either.
            if (c == 1 && usagerow(r) && v.isNumber()) v = rt::Value(rt::round(v.toDouble(), 1), 1);
            // The mask is chosen again on each pass because a row can change between empty and a
            // figure from one visit to the next. The source column is left without one.
            if (c == 1) box(r, c)->setInputMask(v.isNumber() ? maskof(r) : QString());
            box(r, c)->setValue(v);
        }
    // Rate source 2 is the one with usage by fatalities. The three rows are hidden in place: the
    // rows below do not move up, so a gap remains in the middle of the page.
    const bool fatal = calc->nratesource == 2;
    for (int r = 19; r <= 21; ++r) {
        rowlabel(r)->setVisible(fatal);
        box(r, 1)->setVisible(fatal);
        box(r, 2)->setVisible(fatal);
    }
}

// The caller must make sure that there are a calculator and a wizard, as printclick does. The
// cursor is made in the wizard's data session and handed back by reference, so it is not the
// caller's to delete.
rt::Cursor& initialrepopage::fillinitrep() {
    const acalcmain* calc = calculator();
    rt::Cursor& rep = onerecordcursor(wizard()->datasession(), QStringLiteral("cInitRep"), initrepfields(helmet()));
    rep.setValue(QStringLiteral("cstate"), rt::Value::character(calc->cselectedstate.trimmed(), 30));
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
    rep.setValue(QStringLiteral("nbaseyear"), rt::Value(calc->nbaseyear, 0));
    rep.setValue(QStringLiteral("ncurrentyear"), rt::Value(calc->ncurrentyear, 0));
    // The helmet print stops at row 18, so the fields of rows 19 to 21 keep what the new record
    // gave them.
    const int last = helmet() ? 18 : 21;
    for (int i = 1; i <= last && i <= calc->ainitrep.rows(); ++i) {
        // A figure never handed over prints as nothing, as the page shows it.
        const rt::Value& given = calc->ainitrep(i, 1);
        // v counts only if given is a number; otherwise the null below is stored, which keeps a
        // missing figure apart from a real 0.
        double v = given.toDouble();
        // A belt rate of 85.27 is stored as 85.3, while the helmet report gets the unrounded rate
        // and leaves it to the field's two decimals.
        if (!helmet() && usagerow(i)) v = rt::round(v, 1);
        // The number of decimals repeats the rule in initrepfields: three for the belt locality
        // factor, two for the rest.
        rep.setValue(QStringLiteral("ninitrep%1%2").arg(i).arg(1),
                     given.isNumber() ? rt::Value(v, i == 13 && !helmet() ? 3 : 2) : rt::Value::null(rt::Type::Numeric));
        rep.setValue(QStringLiteral("cinitrep%1%2").arg(i).arg(2), rt::Value::character(calc->ainitrep(i, 2).toString(), 10));
    }
    return rep;
}

void initialrepopage::printclick() {
    if (!calculator() || !wizard()) return;
    rt::Cursor& rep = fillinitrep();
    rt::ReportVariables vars;
    // The belt record carries rows 19 to 21 whatever the rate source is, so the report is also
    // given the source that decides on the page whether they show.
    vars.set(QStringLiteral("pnratesource"), rt::Value(double(calculator()->nratesource), 0));
    printcursor(QStringLiteral("Reports\\") + creponame, rep, vars);
}
