/*
 * Extends the injuries page with computed rows for fatalities and PDO vehicles, and passes the
 * finished incidence to the calculator. The base page fills the injury rows first; the added
 * figures are then derived from its total and the calculator's rates, and later steps read the
 * boxes that earlier ones wrote. The boxes are thus the working state, and the order reported,
 * unreported, total matters.
 */
#include "analysis/crashinjuriespage.h"

#include "analysis/drumseycalc.h"
#include "platform/object/classregistry.h"
#include "platform/ui/helpshortcut.h"
#include "platform/value/numberformat.h"

namespace {
const rt::ClassRegistration registration("analysis", "crashinjuriespage", "injuriespage",
                                         [] { return new crashinjuriespage; });

// The cases that went unreported beside `reported` when a share `share` of all goes unreported;
// 0 when every case does (nothing is left to scale up from).
double unreportedof(double reported, double share) {
    // With 80 reported and a share of 0.2, all cases are 80 / 0.8 = 100, so 20 went unreported. A
    // share of 1 would divide by zero, and one above 1 would give a negative count.
    if (share >= 1) return 0;
    return rt::round(reported / (1 - share) - reported, 0);
}
} // namespace

crashinjuriespage::crashinjuriespage(QWidget* parent) : injuriespage(parent) {
    rt::setHelpContextId(cmdPageHelp, 1578394363);
    cmdPageHelp->ctopic.clear();
    lblUnreportedSource->setText(QStringLiteral("Unreported Injury And PDO"));
    const struct {
        const char* label;
        const char* stem;
        // The addresses of the page's own members, so that the loop below can create each box and
        // store it in its field in one go.
        Box** boxes[3];
    } rows[] = {{"Fatal ", "Fatal", {&txtFatalRep, &txtFatalUnrep, &txtFatalTot}},
                {"PDO ", "PDO", {&txtPDORep, &txtPDOUnrep, &txtPDOTot}}};
    const char* columns[3] = {"Rep", "Unrep", "Tot"};
    for (int r = 0; r < 2; ++r) {
        const int y = kGridTop + (7 + r) * kRowHeight;
        pagecontrols::label(this, QStringLiteral("lbl%1").arg(QLatin1String(rows[r].stem)),
                            QString::fromLatin1(rows[r].label), kGridLeft, y + 2, kLabelWidth);
        for (int c = 0; c < 3; ++c) {
            Box* box = pagecontrols::numberbox(
                this, QStringLiteral("txt%1%2").arg(QLatin1String(rows[r].stem), QLatin1String(columns[c])),
                QStringLiteral("9999999999"), kGridLeft + kLabelWidth + c * kColumnWidth, y,
                kColumnWidth - 4, 156528886);
            // Computed, never typed.
            pagecontrols::showonly(box);
            *rows[r].boxes[c] = box;
        }
    }
}

drumseycalc* crashinjuriespage::calc() const { return dynamic_cast<drumseycalc*>(calculator()); }

// The base call must come first, because the PDO row needs the injury total it leaves in
// txtTotRep. The fatal and PDO rows are set before settotals adds them up. Under other sources the
// fatal boxes keep their present figures, while the PDO row is worked out anew each time.
void crashinjuriespage::setpagedata() {
    injuriespage::setpagedata();
    if (reportedsource() == DefaultMAIS) setdefaultrepfatpdovalues();
    if (unreportedsource() == DefaultData) setdefaultunrepfatpdovalues();
    setpdovalues();
    settotals();
}

void crashinjuriespage::setdefaultrepfatpdovalues() {
    if (const drumseycalc* c = calc()) setnumber(txtFatalRep, c->ntotfatalities);
}

void crashinjuriespage::setdefaultunrepfatpdovalues() {
    // Scales up the figure in the reported box, so setdefaultrepfatpdovalues has to run before
    // this when both sources are defaults.
    if (const drumseycalc* c = calc())
        setnumber(txtFatalUnrep, unreportedof(number(txtFatalRep), c->nfatalunreprate));
}

void crashinjuriespage::setpdovalues() {
    const drumseycalc* c = calc();
    if (!c) return;
    // Takes the fatalities from the calculator and not from txtFatalRep, so the PDO count doesn't
    // depend on what that box holds. The unreported count is scaled from the rounded figure.
    const double reported =
        rt::round((number(txtTotRep) + c->ntotfatalities) * c->npdouserselectedrate, 0);
    setnumber(txtPDORep, reported);
    setnumber(txtPDOUnrep, unreportedof(reported, c->npdounreprate));
}

void crashinjuriespage::settotals() {
    setnumber(txtFatalTot, number(txtFatalRep) + number(txtFatalUnrep));
    setnumber(txtPDOTot, number(txtPDORep) + number(txtPDOUnrep));
}

// Zeroes the unreported PDO count too, but the next setpagedata fills it again, whatever the
// unreported source.
void crashinjuriespage::clearunrepdata() {
    injuriespage::clearunrepdata();
    setnumber(txtFatalUnrep, 0);
    setnumber(txtPDOUnrep, 0);
    settotals();
}

void crashinjuriespage::leftunrepbox(int n) {
    injuriespage::leftunrepbox(n);
    refreshobjects();
}

void crashinjuriespage::setinitialrepodatarow(CalcArray<rt::Value>& table, int row,
                                              const QString& stem, const QString& tag) const {
    const char* columns[3] = {"Rep", "Unrep", "Tot"};
    for (int c = 1; c <= 3; ++c) {
        // The stem is a level number or a word, as in txt1Rep or txtTotRep; a box that isn't found
        // counts as 0.
        const auto* box = findChild<aqvtextbox*>(QStringLiteral("txt%1%2").arg(stem, QLatin1String(columns[c - 1])),
                                                 Qt::FindDirectChildrenOnly);
        table(row, c) = rt::Value(box ? number(box) : 0.0, 0);
    }
    table(row, 4) = rt::Value(tag);
}

void crashinjuriespage::setinitrepodata() {
    drumseycalc* c = calc();
    if (!c) return;
    const int reported = reportedsource(), unreported = unreportedsource();
    const QString& user = c->cconststruser;
    const QString& program = c->cconststrprogram;
    // The user's KABCO counts give the MAIS rows and their total as much as typed figures do.
    const bool kabco = reported == UserKABCO;
    // One tag covers all five MAIS rows, so typed unreported detail marks them as the user's even
    // when the reported figures are defaults. A typed reported total with default unreported data
    // marks only the total row.
    const QString detail = kabco || reported == UserMAISDetail || unreported == UserDetail ? user : program;
    const QString total = kabco || reported == UserMAISTotal || unreported == UserTotal ? user : program;
    CalcArray<rt::Value> table(8, 4, rt::Value(0.0, 0));
    // The MAIS rows fill the table from row 1, so ninjrowcnt may not exceed 5 without running into
    // the total's row 6.
    for (int n = 1; n <= ninjrowcnt; ++n) setinitialrepodatarow(table, n, QString::number(n), detail);
    setinitialrepodatarow(table, 6, QStringLiteral("Tot"), total);
    setinitialrepodatarow(table, 7, QStringLiteral("Fatal"), c->luserfatalities ? user : program);
    setinitialrepodatarow(table, 8, QStringLiteral("PDO"), c->luserpdo ? user : program);
    c->setinitrepoinjurydata(table);
}
