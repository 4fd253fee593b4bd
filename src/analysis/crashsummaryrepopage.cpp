/*
 * Shows the calculator's economic cost table in a grid built at run time, and prints the same
 * figures in a chosen unit. Each entry runs setpagedata, which has the calculator multiply out the
 * costs, copies the result into the boxes and then marks the state as done. The grid is fitted to
 * the table's row count on the way, and its boxes are found again by name, not through stored
 * pointers. Printing goes back to the unrounded table for its figures but takes the captions and
 * the grand total from the page, so the page must be filled first.
 */
#include "analysis/crashsummaryrepopage.h"

#include "analysis/crashinitialrepopage.h"
#include "analysis/drumseycalc.h"
#include "analysis/pagecontrols.h"
#include "analysis/showfull.h"
#include "analysis/reportcursor.h"
#include "core/data/cursorreport.h"
#include "controls/cwizardform.h"
#include "core/data/cselect.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/ui/helpshortcut.h"
#include "platform/value/numberformat.h"

#include <algorithm>

namespace {
const rt::ClassRegistration registration("analysis", "crashsummaryrepopage", "aqvwizardpage",
                                         [] { return new crashsummaryrepopage; });

// Indexed by grid column minus 2: column 2 is MAIS 1 and column 9 the row total. Column 1 is the
// caption.
const QStringList kHeadings = {QStringLiteral("MAIS 1"), QStringLiteral("MAIS 2"),
                               QStringLiteral("MAIS 3"), QStringLiteral("MAIS 4"),
                               QStringLiteral("MAIS 5"), QStringLiteral("Fatal"),
                               QStringLiteral("PDO"),    QStringLiteral("Total")};
const QString kCellMask = QStringLiteral("999999999.9");
// The captions as wide as the longest, "NON-INJURY COMPONENTS SUBTOTAL", needs in bold.
constexpr int kCaptionWidth = 264, kCellWidth = 84, kRowHeight = 24, kGridTop = 50;

// The left edge of grid column c, from 2 up: column 2 starts at 10 + 264 = 274, column 9 at 274 +
// 7 x 86 = 876.
int cellx(int c) { return 10 + kCaptionWidth + (c - 2) * (kCellWidth + 2); }
int rowy(int r) { return kGridTop + r * kRowHeight; }

// The order must match the values printout puts in each row: the caption, seven severity figures,
// then the row total.
const QList<rt::FieldInfo> kReportFields = {
    // The caption is wide enough for any component's name: a printed caption is never cut.
    {QStringLiteral("col1val"), rt::Type::Character, 60, 0},
    {QStringLiteral("col2val"), rt::Type::Numeric, 12, 1},
    {QStringLiteral("col3val"), rt::Type::Numeric, 12, 1},
    {QStringLiteral("col4val"), rt::Type::Numeric, 12, 1},
    {QStringLiteral("col5val"), rt::Type::Numeric, 12, 1},
    {QStringLiteral("col6val"), rt::Type::Numeric, 12, 1},
    {QStringLiteral("col7val"), rt::Type::Numeric, 12, 1},
    {QStringLiteral("col8val"), rt::Type::Numeric, 12, 1},
    {QStringLiteral("coltotval"), rt::Type::Numeric, 14, 1}};
} // namespace

// The totals and the print controls are made at provisional places, since sizegrid puts them under
// the last row. That call has to come last, as placetotals moves all of them.
crashsummaryrepopage::crashsummaryrepopage(QWidget* parent) : aqvwizardpage(parent) {
    cpagecaption = QStringLiteral("Crash Costs Summary");
    lallowsavepageselections = false;
    rt::setHelpContextId(cmdPageHelp, 1578394367);
    pagecontrols::label(this, QStringLiteral("lblEcoCost"), QStringLiteral("Economic Cost ($ MIL)"),
                             10, 10, 300, 20)
        ->setStyleSheet(QStringLiteral("font-weight: bold"));
    for (int c = 2; c <= 9; ++c)
        pagecontrols::label(this, QStringLiteral("lblHead%1").arg(c), kHeadings[c - 2], cellx(c),
                            kGridTop, kCellWidth, 20)
            ->setAlignment(Qt::AlignRight);
    pagecontrols::label(this, QStringLiteral("lblTotEcoCost"), QStringLiteral("TOTAL Eco. Cost"),
                             10, 0, 200, 22)
        ->setStyleSheet(QStringLiteral("font-weight: bold"));
    txtGTot = pagecontrols::numberbox(this, QStringLiteral("txtGTot"),
                                      QStringLiteral("999,999,999,999,999"), 0, 0, 220);
    txtGTot->setAlignment(Qt::AlignRight);
    txtGTot->lallowsave = txtGTot->lallowsetdefaults = false;
    pagecontrols::showonly(txtGTot);
    pagecontrols::label(this, QStringLiteral("lblRepoOpt"), QStringLiteral("Printed Report Format"),
                             0, 0, 200, 20)
        ->setStyleSheet(QStringLiteral("font-weight: bold"));
    opgRepoOpt = pagecontrols::optiongroup(
        this, QStringLiteral("opgRepoOpt"),
        {QStringLiteral("In Millions"), QStringLiteral("In Thousands"), QStringLiteral("Full Value")},
        1, 0, 0, 200, 84);
    // The print format is not kept: each wizard starts "In Millions".
    opgRepoOpt->lallowsave = opgRepoOpt->lallowsetdefaults = false;
    rt::setHelpContextId(opgRepoOpt, 1578394367);
    auto* print = pagecontrols::button(this, QStringLiteral("cmdPrint"), QStringLiteral("Print ?"), 0,
                                       0, kCellWidth + 10, 1578394367);
    print->onClick = [this] { printclick(); };
    cmdPrint = print;
    // As many rows as the crash cost table holds.
    sizegrid(12);
}

bool crashsummaryrepopage::Init() {
    csetfocusobject = objectName() + QStringLiteral(".cmdPrint");
    return aqvwizardpage::Init();
}

drumseycalc* crashsummaryrepopage::calc() const {
    return dynamic_cast<drumseycalc*>(calculator());
}

// Creates the rows that are missing, shows rows 1 to n and hides the rest. The loop runs to the
// larger of the old and new counts because the rows to hide lie beyond n: going from 14 rows to 12
// hides 13 and 14, which are reused if the table grows again.
void crashsummaryrepopage::sizegrid(int n) {
    for (int r = 1; r <= std::max(n, m_rows); ++r) {
        const bool shown = r <= n;
        auto* label = findChild<aLabel*>(QStringLiteral("lblCost%1").arg(r), Qt::FindDirectChildrenOnly);
        if (!label && shown)
            label = pagecontrols::label(this, QStringLiteral("lblCost%1").arg(r), QString(), 10,
                                        rowy(r), kCaptionWidth - 4, 22);
        if (label) label->setVisible(shown);
        for (int c = 2; c <= 9; ++c) {
            // The column is a single digit, so the names stay distinct: txtCost112 can only be row
            // 11, column 2.
            const QString name = c <= 8 ? QStringLiteral("txtCost%1%2").arg(r).arg(c)
                                        : QStringLiteral("txtRowTot%1").arg(r);
            auto* box = findChild<aqvtextbox*>(name, Qt::FindDirectChildrenOnly);
            if (!box && shown) {
                box = pagecontrols::numberbox(this, name, kCellMask, cellx(c), rowy(r), kCellWidth);
                box->setAlignment(Qt::AlignRight);
                box->lallowsave = box->lallowsetdefaults = false;
                pagecontrols::showonly(box);
            }
            if (box) box->setVisible(shown);
        }
    }
    // Stored before placetotals, which works from m_rows.
    m_rows = n;
    placetotals();
    // The width only grows, while the height follows the row count: 12 rows give 338 + 140 = 478.
    resize(std::max(width(), cellx(9) + kCellWidth + 10), rowy(n) + 140);
}

// Starts the totals 34 below the top of the last row, counting an empty grid as one row. With 12
// rows y is 338 + 34 = 372.
void crashsummaryrepopage::placetotals() {
    const int y = rowy(std::max(m_rows, 1)) + 34;
    findChild<QWidget*>(QStringLiteral("lblTotEcoCost"))->move(10, y);
    txtGTot->move(kCaptionWidth + 10, y);
    findChild<QWidget*>(QStringLiteral("lblRepoOpt"))->move(cellx(6), y - 4);
    opgRepoOpt->move(cellx(6), y + 16);
    cmdPrint->move(cellx(9) - 10, y + 40);
}

bool crashsummaryrepopage::AllowAccess() {
    refreshobjects();
    return true;
}

void crashsummaryrepopage::refreshobjects() { setpagedata(); }

// The order matters: the grid copies what makeecocostarray has just computed, and the state is
// marked only after its figures are on the page. Without a calculator nothing changes.
void crashsummaryrepopage::setpagedata() {
    drumseycalc* c = calc();
    if (!c) return;
    c->makeecocostarray();
    copyfromecocostarray();
    markworkedout();
}

void crashsummaryrepopage::markworkedout() {
    drumseycalc* c = calc();
    cWizardForm* form = wizard();
    if (!c || !form || !c->lmultistateselected) return;
    rt::Cursor* states = form->datasession().cursor(c->cmultistatecur);
    if (!states) return;
    // The fatalities page left the cursor on the state's row; find it by name all the same.
    const QString state = c->cselectedstate.trimmed();
    // Both names are trimmed, so padding does not prevent a match. The search leaves the cursor on
    // the row it finds; when no undeleted row matches, it runs to the end and nothing is marked.
    if (!states->hasCurrentRow() || states->value(QStringLiteral("cState")).toString().trimmed() != state) {
        for (states->goTop(); !states->eof(); states->skip(1))
            if (!states->isDeleted() && states->value(QStringLiteral("cState")).toString().trimmed() == state)
                break;
        if (states->eof()) return;
    }
    states->setValue(QStringLiteral("lResults"), rt::Value(true));
}

void crashsummaryrepopage::copyfromecocostarray() {
    drumseycalc* c = calc();
    const CalcArray<double>& eco = c->aecocost;
    const int n = eco.rows();
    // Rows made for a longer table stay out of sight.
    if (n != m_rows) sizegrid(n);
    for (int r = 1; r <= n; ++r) {
        auto* label = findChild<aLabel*>(QStringLiteral("lblCost%1").arg(r), Qt::FindDirectChildrenOnly);
        // Bold goes to the rows listed in acostsubtotrowindex and to the last row, which counts as
        // the grand total whether listed or not.
        const bool subtotal = [&] {
            for (int i = 1; i <= c->acostsubtotrowindex.rows(); ++i)
                if (c->acostsubtotrowindex(i) == r) return true;
            return r == n;
        }();
        QFont f = label->font();
        f.setBold(subtotal);
        label->setFont(f);
        label->setText(r < n && c->ainitialcost.contains(r, 1)
                           ? c->ainitialcost(r, 1).toString() + QLatin1Char(' ')
                           : QStringLiteral("TOTAL ($ - MIL)"));
        // Summed before rounding: two cells of 1,240,000 show as 1.2 each, while their sum of
        // 2,480,000 shows as 2.5.
        double sum = 0;
        for (int col = 2; col <= 8; ++col) {
            const double v = eco.contains(r, col) ? eco(r, col) : 0.0;
            sum += v;
            showfull(findChild<aqvtextbox*>(QStringLiteral("txtCost%1%2").arg(r).arg(col)),
                     rt::round(v / 1000000.0, 1), 1);
        }
        showfull(findChild<aqvtextbox*>(QStringLiteral("txtRowTot%1").arg(r)),
                 rt::round(sum / 1000000.0, 1), 1);
    }
    // Taken from the last row alone, which already holds the column totals; adding up all rows
    // would count the components again. An empty table gives 0.
    double total = 0;
    for (int col = 2; col <= 8 && n > 0; ++col) total += eco.contains(n, col) ? eco(n, col) : 0.0;
    c->necocostgtot = total;
    showfull(txtGTot, total, 0);
}

// When the input summary fails, the cost table is not started. When the wizard has no such page,
// the cost table prints alone.
bool crashsummaryrepopage::printclick() {
    cWizardForm* form = wizard();
    if (!form || !calc()) return false;
    CSelect keep(&form->datasession());
    keep.Init();
    // The input summary comes out first.
    if (auto* inputs = form->findChild<crashinitialrepopage*>())
        if (!inputs->printclick()) return false;
    const Printout out = printout();
    return printcursor(out.layout, *out.rows, out.variables);
}

// Uses the same printout as printclick but leaves out the input summary. The page must be in a
// wizard with its calculator, as printout uses both directly.
rt::ReportDocument crashsummaryrepopage::report() {
    CSelect keep(&wizard()->datasession());
    keep.Init();
    const Printout out = printout();
    return buildreport(out.layout, *out.rows, out.variables);
}

crashsummaryrepopage::Printout crashsummaryrepopage::printout() {
    drumseycalc* c = calc();
    rt::DataSession& s = wizard()->datasession();
    struct Unit {
        double divisor;
        QString prefix;
        QString layout;
    };
    const Unit units[3] = {
        {1000000, QStringLiteral("Millions of "), QStringLiteral("Reports\\CrashSum1")},
        {1000, QStringLiteral("Thousands of "), QStringLiteral("Reports\\CrashSum1")},
        {1, QString(), QStringLiteral("Reports\\CrashSum2")}};
    // A value outside 1 to 3 is brought to the nearest option, so 0 means millions and the index
    // below stays in range.
    const int option = std::clamp(int(opgRepoOpt->value().toInt()), 1, 3);
    const Unit& unit = units[option - 1];
    const CalcArray<double>& eco = c->aecocost;
    const int n = eco.rows();
    QList<QList<rt::Value>> rows;
    for (int r = 1; r <= n; ++r) {
        const auto* label = findChild<aLabel*>(QStringLiteral("lblCost%1").arg(r), Qt::FindDirectChildrenOnly);
        QList<rt::Value> row{rt::Value(r < n && label ? label->text() : QStringLiteral("TOTAL"))};
        double sum = 0;
        for (int col = 2; col <= 8; ++col) {
            const double v = eco.contains(r, col) ? eco(r, col) : 0.0;
            sum += v;
            // Each unit is rounded from the full figure: 1,234,567 gives 1.2 in millions and
            // 1234.6 in thousands.
            row << rt::Value(rt::round(v / unit.divisor, 1), 1);
        }
        row << rt::Value(rt::round(sum / unit.divisor, 1), 1);
        rows << row;
    }
    Printout out;
    out.layout = unit.layout;
    out.rows = &ReportCursor::make(s, QStringLiteral("cSumRep"), kReportFields, rows);
    // A chosen region goes before the state, as in "Franklin, Ohio"; without one the title names
    // the state alone.
    QString place = c->creglocselected.trimmed();
    if (!place.isEmpty()) place += QStringLiteral(", ");
    out.variables.set(QStringLiteral("pctitle"),
                      rt::Value(QStringLiteral("Cost of Motor Vehicle Crashes in ") + place + c->cselectedstate +
                                QStringLiteral(" in ") + rt::formatFixed(c->nbaseyear, 0)));
    out.variables.set(QStringLiteral("pcsubtitle"),
                      rt::Value(unit.prefix + rt::formatFixed(c->ncostdatayearoverride, 0) + QStringLiteral(" Dollars")));
    // The total economic cost in whole dollars, as the page shows it beside the grid.
    out.variables.set(QStringLiteral("pngtot"), rt::Value(txtGTot->value().toDouble(), 0));
    return out;
}
