/*
 * Runs the cost grid as a front for the calculator's afinalcost, with figures moving both ways.
 * setpagedata reads the typed boxes into the array, has the dependent rows worked out there and
 * writes the result back to the boxes. Choosing another cost data option or leaving a box starts a
 * refresh. setinitrepodata builds the summary from the boxes and not from the array, so the boxes
 * must be up to date when it runs. Loops over table rows stop at shownrows, while the boxes
 * themselves exist for the full grid from construction on.
 */
#include "analysis/drumseypage.h"

#include "analysis/drumseycalc.h"
#include "analysis/showfull.h"
#include "platform/object/classregistry.h"
#include "platform/ui/services.h"
#include "core/strings/stringtables.h"

#include <QFont>
#include <QRadioButton>

namespace {

const rt::ClassRegistration registration("analysis", "drumseypage", "costspage",
                                         [] { return new drumseypage; });

// The captions as wide as the longest, "NON-INJURY COMPONENTS SUBTOTAL", needs in bold; the
// cells as the figures of the crash costs, without a dollar sign, need.
const costspage::Grid kGrid{262, 275, 85, 82};

double number(const aqvtextbox* box) { return box->value().toDouble(); }

} // namespace

drumseypage::drumseypage(QWidget* parent) : costspage(parent) {
    using namespace pagecontrols;
    using drumseycosts::kMaxRows;
    resize(880, kGridTop + kMaxRows * kGridRowHeight + 20);
    placegrid(kGrid);
    rt::setHelpContextId(cmdPageHelp, 1578394365);

    label(this, QStringLiteral("lblCostData"), QStringLiteral("Cost Data"), 705, 5, 160, 17);
    opgCost = optiongroup(this, QStringLiteral("opgCost"),
                          {QStringLiteral("Default"), QStringLiteral("Detailed User Data"),
                           QStringLiteral("Total User Data")},
                          drumseycosts::Default, 705, 22, 165, 80);
    const qint64 costhelp[3] = {1578394474, 1578394476, 1578394478};
    for (int i = 1; i <= 3; ++i) rt::setHelpContextId(opgCost->button(i), costhelp[i - 1]);
    opgCost->onChange = [this] { costdatachanged(); };
    lblCostUserDataYear = label(this, QStringLiteral("lblCostUserDataYear"), QStringLiteral("Data Year "), 705, 112, 80);
    txtCostUserDataYear = numberbox(this, QStringLiteral("txtCostUserDataYear"), QStringLiteral("9999"), 785, 110,
                                    60, 157839358);

    label(this, QStringLiteral("lblHeading8"), QStringLiteral("PDO"), kGrid.x(8), kGridTop - 22, kGrid.cellwidth);
    for (int r = 1; r <= kMaxRows; ++r) {
        const int y = kGridTop + (r - 1) * kGridRowHeight;
        // The first kRows rows reuse the labels and the MAIS and Fatal boxes of costspage. The
        // rows below them and the whole PDO column are made here, and m_rowlabels and m_costs then
        // reach both kinds alike.
        m_rowlabels[r] = r <= kRows ? rowlabel(r)
                                    : label(this, QStringLiteral("lblCost%1").arg(r), QString(), 10, y + 2, kGrid.captionwidth);
        m_rowlabels[r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_rowlabels[r]->hide();
        for (int c = 2; c <= 8; ++c) {
            Box* b = r <= kRows && c <= 7 ? cell(r, c)
                                          : numberbox(this, QStringLiteral("txtCost%1%2").arg(r).arg(c),
                                                      QStringLiteral("9,999,999"),
                                                      kGrid.x(c), y, kGrid.cellwidth);
            // The user's cost figures are kept with the selections and go back to 0 with the
            // defaults; the page recomputes as each is left.
            b->lallowsave = b->lallowsetdefaults = true;
            b->setAlignment(Qt::AlignRight);
            showonly(b);
            b->hide();
            // Returning true lets the user leave the box whatever was typed; the refresh comes
            // first, so the totals already follow the new figure.
            b->onValid = [this] {
                refreshobjects();
                return true;
            };
            m_costs[r][c] = b;
        }
    }
    txtCostUserDataYear->onValid = [this] {
        refreshobjects();
        return true;
    };
}

bool drumseypage::Init() {
    const bool ok = costspage::Init();
    csetfocusobject = objectName() + QStringLiteral(".opgCost.Option1");
    return ok;
}

// Gives null when there is no calculator or it is of another class, so callers test the result
// before using it.
drumseycalc* drumseypage::calc() const { return dynamic_cast<drumseycalc*>(calculator()); }

int drumseypage::costoption() const { return int(opgCost->value().toInt()); }

int drumseypage::shownrows() const {
    const drumseycalc* c = calc();
    // The cap keeps row numbers inside m_costs and m_rowlabels when the table is longer than the
    // grid; without a calculator the count is 0 and the row loops do nothing.
    return c ? std::min(c->ncosttotrows, drumseycosts::kMaxRows) : 0;
}

// Entry is allowed even when the table's shape is wrong: the message is shown here, and the stored
// text makes AllowNext refuse later. The shape is checked again at each entry with a calculator,
// so a good table clears an earlier error.
bool drumseypage::AllowAccess() {
    costspage::AllowAccess();
    setvisiblerows();
    // The rows past the unit costs page's ten are filled now that they are shown.
    copyfromfinalarray();
    if (const drumseycalc* c = calc()) {
        m_shapeerror = drumseycosts::shapeerror(*c);
        if (!m_shapeerror.isEmpty()) rt::ui::messageBox(m_shapeerror, 0);
    }
    return true;
}

bool drumseypage::AllowNext() {
    if (!m_shapeerror.isEmpty()) {
        rt::ui::messageBox(m_shapeerror, 16, GetString(QStringLiteral("APPNAME_LOC"), QStringLiteral("appincl")));
        return false;
    }
    return costspage::AllowNext();
}

void drumseypage::setvisiblerows() {
    const drumseycalc* c = calc();
    if (!c) return;
    const QList<int> subtotals = drumseycosts::subtotalrows(*c);
    const int rows = shownrows();
    for (int r = 1; r <= drumseycosts::kMaxRows; ++r) {
        const bool shown = r <= rows;
        QFont font = m_rowlabels[r]->font();
        // Bold is set both ways, not just switched on, because a row that was a subtotal in one
        // table may be a component in the next.
        font.setBold(shown && (r == c->ncosttotrows || subtotals.contains(r)));
        if (shown) m_rowlabels[r]->setText(c->ainitialcost(r, 1).toString() + QLatin1Char(' '));
        m_rowlabels[r]->setFont(font);
        m_rowlabels[r]->setVisible(shown);
        for (int col = 2; col <= 8; ++col) {
            m_costs[r][col]->setFont(font);
            m_costs[r][col]->setVisible(shown);
        }
    }
}

// A cell that afinalcost does not hold is shown as 0, so no box keeps a figure from an earlier
// table.
void drumseypage::copyfromfinalarray() {
    const drumseycalc* c = calc();
    if (!c) return;
    for (int r = 1; r <= shownrows(); ++r)
        for (int col = 2; col <= 8; ++col)
            showfull(m_costs[r][col], c->afinalcost.contains(r, col) ? c->afinalcost(r, col) : 0.0);
}

// Copies subtotal and total rows along with the typed ones; setpagedata then recomputes those that
// the option derives.
void drumseypage::copytofinalarray() {
    drumseycalc* c = calc();
    if (!c) return;
    for (int r = 1; r <= shownrows(); ++r)
        for (int col = 2; col <= 8; ++col)
            if (c->afinalcost.contains(r, col)) c->afinalcost(r, col) = number(m_costs[r][col]);
}

// Boxes and array are cleared together. If just one were, the next copy between them would bring
// the old figures back.
void drumseypage::clearpagedata() {
    drumseycalc* c = calc();
    for (int r = 1; r <= shownrows(); ++r) {
        for (int col = 2; col <= 8; ++col) {
            m_costs[r][col]->setValue(rt::Value(0.0, 0));
            if (c && c->afinalcost.contains(r, col)) c->afinalcost(r, col) = 0;
        }
    }
}

void drumseypage::calcsubtotal() {
    if (drumseycalc* c = calc()) drumseycosts::subtotal(c->afinalcost, c->acostsubtotrowindex);
}

void drumseypage::calcfinaltotal() {
    if (drumseycalc* c = calc()) drumseycosts::finaltotal(c->afinalcost, c->acostsubtotrowindex);
}

// Clearing must come before the refresh, which would otherwise take figures left from the former
// option as the user's input.
void drumseypage::costdatachanged() {
    clearpagedata();
    refreshobjects();
}

void drumseypage::setenabledobj() {
    drumseycalc* c = calc();
    const int option = costoption();
    if (c)
        for (int r = 1; r <= shownrows(); ++r) {
            const bool takes = drumseycosts::rowtakesinput(option, r, *c);
            for (int col = 2; col <= 8; ++col) pagecontrols::allowinput(m_costs[r][col], takes);
        }
    const bool user = option != drumseycosts::Default;
    if (user) {
        // The user's figures are in their own dollars and locale: no adjustment applies.
        if (economic() != NoAdjustment) {
            opgCurrent->setValue(rt::Value(int(NoAdjustment)));
            setdefaultcurradjdata();
        }
        if (localeoption() != NoLocale) {
            opgLocale->setValue(rt::Value(int(NoLocale)));
            setdefaultlocadjdata();
        }
    }
    for (int i = 1; i <= opgCurrent->ButtonCount(); ++i) opgCurrent->button(i)->setEnabled(!user);
    for (int i = 1; i <= opgLocale->ButtonCount(); ++i) opgLocale->button(i)->setEnabled(!user);
    costspage::setenabledobj();
    lblCostUserDataYear->setVisible(user);
    txtCostUserDataYear->setVisible(user);
    // The two year boxes are never shown together: this one needs the Default cost data, the other
    // a user option. Both are set after the costspage call so that this page's choice stands.
    const bool adjustmentyear = !user && economic() == UserProvided;
    lblAdjUserDataYear->setVisible(adjustmentyear);
    txtAdjUserDataYear->setVisible(adjustmentyear);
}

void drumseypage::setpagedata() {
    drumseycalc* c = calc();
    if (!c) return;
    const int option = costoption();
    if (option == drumseycosts::Default) {
        // The unit costs page's costs in force: the defaults times both multipliers.
        costspage::setpagedata();
        copyfromfinalarray();
        return;
    }
    // Both adjustments stand at "No Adjustment": the user's figures reach the calculator as typed.
    cmdHotLink->hide();
    const double multiplier = c->necodefaultnoadjmultiplier;
    txtEcoAdjCost->setValue(rt::Value(multiplier, 3));
    c->necomultiplier = multiplier;
    c->nlocalemultiplier = number(txtLocaleUsed);
    // The typed figures must be in afinalcost before any sums are made, since the totals are
    // worked out there and not in the boxes.
    copytofinalarray();
    if (option == drumseycosts::DetailedUser) {
        // The subtotals come first because the grand total is the sum of the subtotal rows.
        calcsubtotal();
        calcfinaltotal();
    } else {
        // The typed grand total is spread over the components before they are summed into
        // subtotals. calcfinaltotal is not called here, so the total is not rebuilt from those
        // sums.
        c->makecostfinalarrayforusertotal();
        calcsubtotal();
    }
    copyfromfinalarray();
    const double year = number(txtCostUserDataYear);
    c->ncostdatayearoverride = year;
    // The year is cut to a whole number and padded to four places: 2005 gives "2005", and an empty
    // year of 0 gives three spaces and a 0.
    lblCostBreakdown->setText(QStringLiteral("Unit Cost Breakdown in ") + QString::number(qint64(year)).rightJustified(4) +
                              QStringLiteral(" Dollars"));
}

void drumseypage::setinitialrepodatarow(CalcArray<rt::Value>& summary, int row, int destcol, int srccol) const {
    // The summary has no caption row, so column 2 (MAIS 1) goes to row 1 and column 8 (PDO) to row
    // 7. A row number outside the grid writes nothing and leaves the starting 0.
    if (row >= 1 && row <= shownrows()) summary(srccol - 1, destcol) = rt::Value(number(m_costs[row][srccol]));
}

void drumseypage::setinitrepodata() {
    drumseycalc* c = calc();
    if (!c) return;
    const QList<int> subtotals = drumseycosts::subtotalrows(*c);
    const bool user = costoption() != drumseycosts::Default || economic() != NoAdjustment || localeoption() == UserLocale;
    const rt::Value tag(user ? c->cconststruser : c->cconststrprogram);
    CalcArray<rt::Value> summary(7, 4, rt::Value(0.0));
    for (int col = 2; col <= 8; ++col) {
        // value() gives 0 when the table has no such subtotal, which setinitialrepodatarow
        // ignores; the summary then keeps 0 in that column.
        setinitialrepodatarow(summary, subtotals.value(0), 1, col);
        setinitialrepodatarow(summary, subtotals.value(1), 2, col);
        setinitialrepodatarow(summary, c->ncosttotrows, 3, col);
        summary(col - 1, 4) = tag;
    }
    c->setinitrepocostdata(summary);
}
