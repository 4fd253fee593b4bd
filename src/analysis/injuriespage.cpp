/*
 * Works out the reported and unreported non-fatal injuries of each MAIS level from two
 * independently chosen sources, and keeps the totals and the calculator's amaisinjtot in step. The
 * boxes are the working store: each step reads its input from them and writes whole numbers back.
 * A change of source clears that side and goes through refreshobjects, which enables the boxes to
 * be typed in and then recomputes, reported levels first, unreported next, sums last. AllowAccess
 * loads the calculator's data before the first computation, and AllowNext hands the results on.
 */
#include "analysis/injuriespage.h"

#include "analysis/acalcmain.h"
#include "analysis/injuriesmath.h"
#include "platform/object/classregistry.h"
#include "platform/value/numberformat.h"

namespace {

const rt::ClassRegistration registration("analysis", "injuriespage", "aqvwizardpage",
                                         [] { return new injuriespage; });

const QString kMask = QStringLiteral("9999999999");

// Without a calculator only the closing words are returned. With one, the region and its comma are
// left out when no region is chosen.
QString caption(const acalcmain* calc, const QString& what) {
    if (!calc) return what;
    const QString region = calc->creglocselected.trimmed();
    return QStringLiteral("Select Target Population in ") + (region.isEmpty() ? QString() : region + QStringLiteral(", ")) +
           calc->cselectedstate.trimmed() + what;
}

} // namespace

injuriespage::injuriespage(QWidget* parent) : aqvwizardpage(parent) {
    using namespace pagecontrols;
    resize(760, 420);
    rt::setHelpContextId(cmdPageHelp, 156528652);

    label(this, QStringLiteral("lblTotFatalities"), QStringLiteral("Total Fatalities"), 10, 10, 110);
    txtTotFatalities = numberbox(this, QStringLiteral("txtTotFatalities"), QStringLiteral("999999999"), 120, 8, 100,
                                 156529026);
    pagecontrols::showonly(txtTotFatalities);
    // The figure is copied from the calculator on each entry, so a saved value would only be
    // overwritten.
    txtTotFatalities->lallowsave = false;
    txtTotFatalities->lallowsetdefaults = false;

    lblReportedSource = label(this, QStringLiteral("lblReportedSource"), QStringLiteral("Reported Injury Data Source"),
                              10, 40, 215, 18);
    // The captions must stay in the order of the source values, because the group's value is
    // compared with those values to pick the calculation. The same holds for the unreported group
    // below.
    opgReported = optiongroup(this, QStringLiteral("opgReported"),
                              {QStringLiteral("Default MAIS"), QStringLiteral("User KABCO Data"),
                               QStringLiteral("User MAIS Detail Data"), QStringLiteral("User MAIS Total Injury Data")},
                              DefaultMAIS, 10, 58, 215, 110);
    lblUnreportedSource = label(this, QStringLiteral("lblUnreportedSource"),
                                QStringLiteral("Unreported Injury Data Source"), 10, 178, 215, 18);
    opgUnreported = optiongroup(this, QStringLiteral("opgUnreported"),
                                {QStringLiteral("Not Used"), QStringLiteral("Default Data"),
                                 QStringLiteral("User Detail Data"), QStringLiteral("User Total Data")},
                                DefaultData, 10, 196, 215, 110);
    for (int i = 1; i <= 4; ++i) {
        rt::setHelpContextId(opgReported->button(i), 156528652);
        rt::setHelpContextId(opgUnreported->button(i), 156528886);
    }
    // The handlers are attached after the groups have their starting values, so building the page
    // cannot run them while the boxes they clear and fill do not exist yet.
    opgReported->onChange = [this] { reportedchanged(); };
    opgUnreported->onChange = [this] { unreportedchanged(); };

    // The KABCO column's heading is wider than the column: it runs on to the MAIS grid.
    lblKABCO = label(this, QStringLiteral("lblKABCO"), QStringLiteral("KABCO Injury Distribution"), 230, 40,
                     kGridLeft - 232);
    const char* kabcolabels[7] = {"K ", "A ", "B ", "C ", "O ", "U ", "ISU "};
    for (int n = 1; n <= 7; ++n) {
        const int y = kGridTop + (n - 1) * kRowHeight;
        label(this, QStringLiteral("lblKABCO%1").arg(n), QString::fromLatin1(kabcolabels[n - 1]), 230, y + 2, 32);
        m_kabco[n] = numberbox(this, QStringLiteral("txtKABCO%1").arg(n), QStringLiteral("999999999"), 264, y, 96,
                               156528826);
        // One KABCO count can feed all five MAIS levels through the translation matrix, so the
        // whole page is recomputed rather than a single row.
        m_kabco[n]->onValid = [this] {
            refreshobjects();
            return true;
        };
    }

    lblMAIS = label(this, QStringLiteral("lblMAIS"), QStringLiteral("MAIS Injury Distribution"), kGridLeft, 10, 300);
    const char* headings[4] = {"Severity", "Reported", "Unreported", "Total"};
    // Heading 0 stands over the row labels. Headings 1 to 3 use the same left edge as gridbox does
    // for columns 1 to 3, so the two formulas have to change together.
    for (int c = 0; c < 4; ++c)
        label(this, QStringLiteral("lblHeading%1").arg(c + 1), QString::fromLatin1(headings[c]),
              c == 0 ? kGridLeft : kGridLeft + kLabelWidth + (c - 1) * kColumnWidth, 40,
              c == 0 ? kLabelWidth : kColumnWidth - 4);
    const char* rowlabels[7] = {"1. Minor ", "2. Moderate ", "3. Serious ", "4. Severe ", "5. Critical ", "2-5 ",
                                "Totals "};
    for (int r = 0; r < 7; ++r)
        label(this, QStringLiteral("lblRow%1").arg(r + 1), QString::fromLatin1(rowlabels[r]), kGridLeft,
              kGridTop + r * kRowHeight + 2, kLabelWidth);
    for (int n = 1; n <= 5; ++n) {
        m_rep[n] = gridbox(QStringLiteral("txt%1Rep").arg(n), n, 1, 156528826);
        m_unrep[n] = gridbox(QStringLiteral("txt%1Unrep").arg(n), n, 2, 156528886);
        m_tot[n] = gridbox(QStringLiteral("txt%1Tot").arg(n), n, 3, 156529026);
        pagecontrols::showonly(m_tot[n]);
        // n is captured by value because the handler runs long after the loop variable is gone.
        m_rep[n]->onValid = [this, n] {
            leftrepbox(n);
            return true;
        };
        m_unrep[n]->onValid = [this, n] {
            leftunrepbox(n);
            return true;
        };
    }
    txt25Rep = gridbox(QStringLiteral("txt25Rep"), 6, 1, 156528826);
    txt25Unrep = gridbox(QStringLiteral("txt25Unrep"), 6, 2, 156528886);
    txt25Tot = gridbox(QStringLiteral("txt25Tot"), 6, 3, 156529026);
    txtTotRep = gridbox(QStringLiteral("txtTotRep"), 7, 1, 156529006);
    txtTotUnrep = gridbox(QStringLiteral("txtTotUnrep"), 7, 2, 156529026);
    txtTotTot = gridbox(QStringLiteral("txtTotTot"), 7, 3, 156529026);
    // These four are computed under every source and so are never typed in. The reported and
    // unreported totals are left out because each becomes an input when its source is the user's
    // total.
    for (Box* b : {txt25Rep, txt25Unrep, txt25Tot, txtTotTot}) pagecontrols::showonly(b);
    for (Box* b : {txtTotRep, txtTotUnrep})
        b->onValid = [this] {
            refreshobjects();
            return true;
        };
}

// Grid rows 1 to 5 are the MAIS levels, row 6 is MAIS 2-5 and row 7 the totals, matching the row
// labels.
injuriespage::Box* injuriespage::gridbox(const QString& name, int row, int column, qint64 help) {
    return pagecontrols::numberbox(this, name, kMask, kGridLeft + kLabelWidth + (column - 1) * kColumnWidth,
                                   kGridTop + (row - 1) * kRowHeight, kColumnWidth - 4, help);
}

bool injuriespage::Init() {
    csetfocusobject = objectName() + QStringLiteral(".opgReported.Option1");
    return aqvwizardpage::Init();
}

double injuriespage::number(const aqvtextbox* box) { return box->value().toDouble(); }

void injuriespage::setnumber(aqvtextbox* box, double value) { box->setValue(rt::Value(value, 0)); }

int injuriespage::reportedsource() const { return int(opgReported->value().toInt()); }
int injuriespage::unreportedsource() const { return int(opgUnreported->value().toInt()); }

bool injuriespage::AllowAccess() {
    acalcmain* calc = calculator();
    if (calc) {
        calc->amaisinjtot.dimension(7);
        setnumber(txtTotFatalities, calc->ntotfatalities);
        // Both loads must come before refreshobjects, which computes from the calculator's rates,
        // shares and matrix. As this happens on each entry, computed figures follow a state
        // changed on an earlier page, while typed levels stay.
        calc->getinjuriesdata();
        calc->getkabcodata();
    }
    refreshobjects();
    cpagecaption = caption(calc, QStringLiteral(" - Non Fatal Injuries"));
    return true;
}

// Hands on two different things: the input summary gets reported plus unreported injuries, while
// arepoinjuries gets the reported ones alone, as MAIS 1 to 5, then 2-5, then the total. Under a
// typed total, element 7 is the user's figure and can differ slightly from the sum of elements 1
// to 5.
bool injuriespage::AllowNext() {
    setinitrepodata();
    if (acalcmain* calc = calculator()) {
        calc->arepoinjuries.dimension(7);
        for (int n = 1; n <= 5; ++n) calc->arepoinjuries(n) = number(rep(n));
        calc->arepoinjuries(6) = number(txt25Rep);
        calc->arepoinjuries(7) = number(txtTotRep);
    }
    return true;
}

void injuriespage::refreshobjects() {
    setenabledobj();
    setpagedata();
}

// A box is open only while its source is chosen, so with the default sources nothing on the page
// can be typed.
void injuriespage::setenabledobj() {
    const int reported = reportedsource(), unreported = unreportedsource();
    for (int n = 1; n <= nkabcorowcnt; ++n) kabco(n)->setEnabled(reported == UserKABCO);
    for (int n = 1; n <= ninjrowcnt; ++n) {
        rep(n)->setEnabled(reported == UserMAISDetail);
        unrep(n)->setEnabled(unreported == UserDetail);
    }
    txtTotRep->setEnabled(reported == UserMAISTotal);
    txtTotUnrep->setEnabled(unreported == UserTotal);
}

void injuriespage::setpagedata() {
    // The typed totals are the user's exactly while their source is chosen; a restore of the
    // selections sets the sources without the user's change.
    ltotrepdistribut = reportedsource() == UserMAISTotal;
    ltotunrepdistribut = unreportedsource() == UserTotal;
    // The reported side has to be finished first: the default unreported injuries are worked out
    // from the reported boxes and would otherwise follow the previous figures.
    switch (reportedsource()) {
    case DefaultMAIS: setdefaultreporteddata(); break;
    case UserKABCO: setkabcoreporteddata(); break;
    case UserMAISTotal: settotalreporteddata(); break;
    default: break; // typed
    }
    // "Not Used" writes nothing here and relies on unreportedchanged having set the boxes to 0.
    switch (unreportedsource()) {
    case DefaultData: setdefaultunreporteddata(); break;
    case UserTotal: settotalunreporteddata(); break;
    default: break; // not used (cleared), or typed
    }
    updatedependents();
}

namespace {
void showlevels(injuriespage& page, const injuriesmath::Levels& levels, bool reported) {
    for (int n = 1; n <= 5; ++n) injuriespage::setnumber(reported ? page.rep(n) : page.unrep(n), levels(n));
}
} // namespace

// As in the four functions below, a missing calculator leaves the boxes as they are. With a rate
// of 67.77, 100 fatalities and a share of 0.85 the level is 5760.45, shown as 5760.
void injuriespage::setdefaultreporteddata() {
    const acalcmain* calc = calculator();
    if (!calc) return;
    showlevels(*this, injuriesmath::defaultreported(calc->nnonfatrate, calc->ntotfatalities, calc->ainjuryseverity), true);
}

void injuriespage::setkabcoreporteddata() {
    const acalcmain* calc = calculator();
    if (!calc) return;
    CalcArray<double> counts(7);
    // The position is the only link between a count and its category: the order of the rows K, A,
    // B, C, O, U, ISU has to match the columns of akabco.
    for (int n = 1; n <= nkabcorowcnt; ++n) counts(n) = number(kabco(n));
    showlevels(*this, injuriesmath::kabcoreported(counts, calc->akabco), true);
}

void injuriespage::settotalreporteddata() {
    const acalcmain* calc = calculator();
    if (!calc) return;
    // txtTotRep is the input here, while under the other sources updatedependents writes it as a
    // result.
    showlevels(*this, injuriesmath::spread(number(txtTotRep), calc->ainjuryseverity, calc->ntotinjuryseverity), true);
}

void injuriespage::setdefaultunreporteddata() {
    const acalcmain* calc = calculator();
    if (!calc) return;
    injuriesmath::Levels reported(5);
    // Reading the boxes instead of the calculator makes this work for each reported source, typed
    // levels included.
    for (int n = 1; n <= 5; ++n) reported(n) = number(rep(n));
    showlevels(*this, injuriesmath::defaultunreported(reported, calc->ainjuryadj), false);
}

void injuriespage::settotalunreporteddata() {
    const acalcmain* calc = calculator();
    if (!calc) return;
    // The adjustment factors serve as shares here, not as multipliers: with a factor of 0.2 in a
    // sum of 0.5, a typed total of 100 gives that level 40.
    showlevels(*this, injuriesmath::spread(number(txtTotUnrep), calc->ainjuryadj, calc->ntotinjuryadj), false);
}

// Rebuilds each sum from the ten level boxes and mirrors the totals into amaisinjtot: elements 1
// to 5 by level, 6 for MAIS 2-5, 7 for all. It does not change the level boxes, so it can be run
// again at any time.
void injuriespage::updatedependents() {
    acalcmain* calc = calculator();
    // An edit may arrive before AllowAccess has sized the array, and the writes below need seven
    // elements.
    if (calc && calc->amaisinjtot.rows() < 7) calc->amaisinjtot.dimension(7);
    double rep25 = 0, unrep25 = 0, reptot = 0, unreptot = 0, tot25 = 0, grand = 0;
    for (int n = 1; n <= 5; ++n) {
        const double r = number(rep(n)), u = number(unrep(n));
        const double t = rt::round(r + u, 0);
        setnumber(tot(n), t);
        if (calc) calc->amaisinjtot(n) = t;
        reptot += r;
        unreptot += u;
        grand += t;
        if (n >= 2) {
            rep25 += r;
            unrep25 += u;
            tot25 += t;
        }
    }
    setnumber(txt25Rep, rep25);
    setnumber(txt25Unrep, unrep25);
    // A typed total must not be replaced by the sum of its rounded parts. If 10 was spread as 4,
    // 4, 1, 1, 1, writing back 11 would lose the user's figure and make the next pass spread 11.
    if (!ltotrepdistribut) setnumber(txtTotRep, reptot);
    if (!ltotunrepdistribut) setnumber(txtTotUnrep, unreptot);
    setnumber(txt25Tot, tot25);
    // The grand total is the sum of the level totals, so under a typed total it can be off by the
    // rounding of the spread.
    setnumber(txtTotTot, grand);
    if (calc) {
        calc->amaisinjtot(6) = tot25;
        calc->amaisinjtot(7) = grand;
    }
}

// A typed reported level also changes the default unreported figures, so summing is not enough and
// the page is refreshed. The level itself is not needed, as everything is recomputed.
void injuriespage::leftrepbox(int) {
    updatedependents();
    refreshobjects();
}

// No reported figure depends on an unreported one, so only the sums need renewing.
void injuriespage::leftunrepbox(int) { updatedependents(); }

// Clears the KABCO counts and the typed total along with the levels, so that no input of the
// former source is left to be picked up when the user returns to it.
void injuriespage::clearrepdata() {
    for (int n = 1; n <= nkabcorowcnt; ++n) setnumber(kabco(n), 0);
    for (int n = 1; n <= ninjrowcnt; ++n) setnumber(rep(n), 0);
    setnumber(txtTotRep, 0);
}

void injuriespage::clearunrepdata() {
    for (int n = 1; n <= ninjrowcnt; ++n) setnumber(unrep(n), 0);
    setnumber(txtTotUnrep, 0);
}

// The flag is set before the refresh so that the sums treat the total by the new source. After
// clearing, a computed source refills the levels at once, while a typed one starts from 0.
void injuriespage::reportedchanged() {
    ltotrepdistribut = reportedsource() == UserMAISTotal;
    clearrepdata();
    refreshobjects();
}

void injuriespage::unreportedchanged() {
    ltotunrepdistribut = unreportedsource() == UserTotal;
    clearunrepdata();
    // Only the unreported side was cleared, so typed reported figures survive this change.
    refreshobjects();
}

void injuriespage::setinitrepodata() {
    acalcmain* calc = calculator();
    if (!calc) return;
    const int reported = reportedsource(), unreported = unreportedsource();
    // One user source on either side marks both figures as the user's. "Not Used" does not count
    // as one: with default MAIS data it still gives the program's tag.
    const bool user = reported != DefaultMAIS || unreported == UserDetail || unreported == UserTotal;
    const rt::Value source(user ? calc->cconststruser : calc->cconststrprogram);
    CalcArray<rt::Value> a(2, 2);
    // MAIS 2-5 comes first and MAIS 1 second, both taken from the Total column, so this must run
    // after the sums are up to date.
    a(1, 1) = rt::Value(number(txt25Tot), 0);
    a(1, 2) = source;
    a(2, 1) = rt::Value(number(tot(1)), 0);
    a(2, 2) = source;
    calc->setinitrepoinjurydata(a);
}
