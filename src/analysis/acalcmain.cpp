/*
 * Loads reference views into arrays and single figures, and computes default belt use, average
 * effectiveness and final costs from them and the pages' choices. requeryview runs a view into the
 * cursor kept for its alias; the set methods then copy that cursor's rows into arrays, so their
 * view must be loaded first. seteavg and makecostfinalarray work on members that loaders and pages
 * have filled, so they come after both. Injury and KABCO data are loaded once per calculator,
 * while usage and cost data are read anew at each call.
 */
#include "analysis/acalcmain.h"

#include "analysis/safedivide.h"
#include "platform/ui/services.h"

#include <cmath>

// The views are held by reference and must outlive the calculator.
acalcmain::acalcmain(ReferenceViews& views) : m_views(views) {
    Init();
}

void acalcmain::Init() {
    // Until a page writes a row, its figure is empty and its source an empty text.
    ainitrep.dimension(21, 2);
    // Column 2 gets a text value, so a source can be read as text before a page has written it.
    for (int r = 1; r <= ainitrep.rows(); ++r) ainitrep(r, 2) = rt::Value(QString());
}

// Lower-casing the key makes "v_Fats" and "V_FATS" share one cursor.
ReferenceCursor& acalcmain::cursor(const QString& alias) { return m_cursors[alias.toLower()]; }

// The returned reference is the stored cursor itself, not a copy: running the same alias again
// changes what an earlier caller sees through it. State and cost year stay unset in the parameters
// unless the caller gives them.
ReferenceCursor& acalcmain::requeryview(const QString& alias, int year,
                                        const std::optional<QString>& state,
                                        std::optional<int> costyear) {
    ViewParameters p;
    p.vp_nyear = year;
    p.vp_cstate = state;
    p.vp_ncostyear = costyear;
    ReferenceCursor& c = cursor(alias);
    c.load(m_views.requery(alias, p));
    return c;
}

void acalcmain::report(const QString& message) { rt::ui::messageBox(message, 0); }

// 3 gives 3, while 0, 8 and 2.5 give 0. NaN also gives 0, because it differs from its own floor;
// the cast is thus reached with small whole numbers alone.
int acalcmain::rowindex(const rt::Value& v) {
    const double d = v.toDouble();
    if (d < 1 || d > 7 || d != std::floor(d)) return 0;
    return static_cast<int>(d);
}

void acalcmain::requerystatedata() { requeryview(cstatealias, 2001); }

void acalcmain::getstatefatdata() {
    // The loaded row names its state, so coming back to a page with the same state costs no new
    // query and keeps the ratios and nnonfatrate from the last load.
    if (cursor(cfatalias).text(QStringLiteral("state")) == cselectedstate) return;
    const ReferenceCursor& fats = requeryview(cfatalias, 2003, cselectedstate);
    const double allf = fats.value(QStringLiteral("allf")).toDouble();
    // A state without a row, or with no fatalities, gets ratios of 0 instead of a division by
    // zero. With allf 1000 and fspcf 400, nfspcratio is 0.4.
    if (!fats.atEnd() && allf > 0) {
        nfspcratio = fats.value(QStringLiteral("fspcf")).toDouble() / allf;
        nrspcratio = fats.value(QStringLiteral("rspcf")).toDouble() / allf;
        nfsltratio = fats.value(QStringLiteral("fsltvf")).toDouble() / allf;
        nrsltratio = fats.value(QStringLiteral("rsltvf")).toDouble() / allf;
    } else {
        nfspcratio = nrspcratio = nfsltratio = nrsltratio = 0;
    }
    // Read from the current row of the state view, which this method does not move.
    nnonfatrate = cursor(cstatealias).value(cnonfatfld).toDouble();
}

// Neither view depends on the selected state, so one load serves the whole run. The flag is set
// last, after both arrays are filled; clear it to force another load.
void acalcmain::getinjuriesdata() {
    if (lgotinjuriesdata) return;
    requeryview(cinjuryseverityalias, 2001);
    requeryview(cinjuryadjalias, 2001);
    setinjuriesarray();
    lgotinjuriesdata = true;
}

void acalcmain::setinjuriesarray() {
    setinjuriesseverityarray();
    setinjuriesadjarray();
}

void acalcmain::setinjuriesseverityarray() {
    loadseverities(cursor(cinjuryseverityalias), QStringLiteral("AIS_"), ainjuryseverity,
                   ntotinjuryseverity);
}

void acalcmain::setinjuriesadjarray() {
    loadseverities(cursor(cinjuryadjalias), QStringLiteral("MAIS_"), ainjuryadj, ntotinjuryadj);
}

// Both array and total are replaced, so repeated calls do not add up. Field names come from the
// prefix and index: "MAIS_" and 3 read MAIS_3.
void acalcmain::loadseverities(const ReferenceCursor& view, const QString& prefix,
                               CalcArray<double>& target, double& total) {
    target.dimension(5);
    total = 0;
    for (int i = 1; i <= 5; ++i) {
        target(i) = view.value(prefix + QString::number(i)).toDouble();
        total += target(i);
    }
}

void acalcmain::getkabcodata() {
    if (lgotkabcodata) return;
    requeryview(ckabcoalias, 2001);
    setkabcoarray();
    lgotkabcodata = true;
}

void acalcmain::setkabcoarray() {
    loadkabco(cursor(ckabcoalias), akabco, QStringLiteral("Injuries Adjustment"));
}

// Turns view rows into array columns: a row whose ord is 4 fills akabco(1, 4) to akabco(5, 4) from
// MAIS_1 to MAIS_5. The order of the rows does not matter; if two share an ord, the later one
// stands.
void acalcmain::loadkabco(const ReferenceCursor& view, CalcArray<double>& target,
                          const QString& what) {
    target.dimension(5, 7);
    for (const ReferenceRow& row : view.rows()) {
        const int ord = rowindex(row.value(QStringLiteral("ord")));
        if (ord == 0) {
            report(QStringLiteral("Data Error : %1 Data for element '%2' is not set!!")
                       .arg(what, row.value(QStringLiteral("kabco")).toString()));
            // The other categories are still loaded after a bad row.
            continue;
        }
        for (int r = 1; r <= 5; ++r)
            target(r, ord) = row.value(QStringLiteral("MAIS_%1").arg(r)).toDouble();
    }
}

// Has no loaded flag because the first two views depend on the selected state. Each array is
// filled after its own view is run.
void acalcmain::getusageratesdata() {
    requeryview(cobservedratealias, 2003, cselectedstate);
    requeryview(cfatratesalias, 2003, cselectedstate);
    setfatratesarray();
    requeryview(celquadalias, 2001);
    nevalue = requeryview(cealias, 2001).value(QStringLiteral("value")).toDouble();
    requeryview(cquadalias, 2001);
    requeryview(ceavgalias, 2003);
    seteavgarray();
}

// Fields are taken by position, not by name, so the column order of the view matters: field 0 goes
// to element 1, field 9 to element 10.
void acalcmain::setfatratesarray() {
    ReferenceCursor& view = cursor(cfatratesalias);
    view.goTop();
    afatrates.dimension(10);
    for (int i = 1; i <= 10; ++i) afatrates(i) = view.current().at(i - 1).toDouble();
}

// Without at least one seat and one vehicle choice there is no group to rate, and the result is 0.
double acalcmain::getdefaultfatalusagerate() {
    // Seats: 0 front, 1 rear, 2 both; vehicles: 0 passenger cars, 1 light trucks, 2 both.
    if (!(lfs || lrs) || !(lpc || llt)) return 0;
    const int seats = lfs && lrs ? 2 : (lfs ? 0 : 1);
    const int vehicles = lpc && llt ? 2 : (lpc ? 0 : 1);
    // Holds zero-based field positions, hence the + 1 for the 1-based array. Front seats with
    // light trucks are seats 0 and vehicles 1, which gives position 2 and so afatrates(3); both
    // seats and both vehicles give afatrates(10).
    static const int index[3][3] = {{1, 2, 5}, {3, 4, 6}, {7, 8, 9}};
    return afatrates(index[seats][vehicles] + 1);
}

void acalcmain::seteavgarray() {
    aeavg.dimension(4, 3);
    ae_fffat_adj.dimension(4);
    const ReferenceCursor& view = cursor(ceavgalias);
    const QString codes[4] = {QStringLiteral("FSPC"), QStringLiteral("FSLTV"),
                              QStringLiteral("RSPC"), QStringLiteral("RSLTV")};
    // The order of codes fixes the group number used by seteavg, so the two must stay in step.
    // Rows are matched by trimmed code and the first match wins. A missing code is reported and
    // the remaining groups are still filled.
    for (int g = 1; g <= 4; ++g) {
        const ReferenceRow* found = nullptr;
        for (const ReferenceRow& row : view.rows()) {
            if (row.value(QStringLiteral("index")).toString().trimmed() == codes[g - 1]) {
                found = &row;
                break;
            }
        }
        if (!found) {
            report(QStringLiteral("Data Problem : E Average for %1 not found").arg(codes[g - 1]));
            continue;
        }
        aeavg(g, 1) = found->value(QStringLiteral("e_fffat")).toDouble();
        aeavg(g, 2) = found->value(QStringLiteral("e_mais2_5")).toDouble();
        aeavg(g, 3) = found->value(QStringLiteral("e_mais1")).toDouble();
        ae_fffat_adj(g) = found->value(QStringLiteral("e_fffat_adj")).toDouble();
    }
}

// Resets the multipliers to their starting choice, no locality adjustment, and ends by filling the
// cost arrays. necomultiplier is not set here.
void acalcmain::getcostdata() {
    requeryview(cavgcostalias, 2002, std::nullopt, 2003);
    const ReferenceCursor& locality = requeryview(cbeltcostalias, 2002, cselectedstate);
    // A state without a locality row counts as average cost, with a factor of 1.
    nlocaledefaultmultiplier = locality.atEnd() ? 1 : locality.value(clocalityratefld).toDouble();
    // The adjustment starts from the dollar year of the default costs, with that year's indexes.
    ncpibaseyear = ngdpbaseyear = ncostdatayear;
    ncpibaseindex = requeryview(ccpialias, ncostdatayear).value(ccpifld).toDouble();
    ngdpbaseindex = requeryview(cgdpalias, ncostdatayear).value(cgdpfld).toDouble();
    necodefaultnoadjmultiplier = 1;
    necodefaultusermultiplier = 1;
    nlocaleusednoadjmultiplier = 1;
    nlocaleuseddefaultmultiplier = nlocaledefaultmultiplier;
    nlocaleusedusermultiplier = 1;
    nlocalemultiplier = nlocaleusednoadjmultiplier;
    setcostarray();
}

// Column 1 is the caption field. A column outside 1 to 7 gives an empty name, so a calculator with
// a larger navgcosttotcol has to override this.
QString acalcmain::costcolumnfield(int j) const {
    const QString* fields[7] = {&cavgcostcol1fld, &cavgcostcol2fld, &cavgcostcol3fld,
                                &cavgcostcol4fld, &cavgcostcol5fld, &cavgcostcol6fld,
                                &cavgcostcol7fld};
    return j >= 1 && j <= 7 ? *fields[j - 1] : QString();
}

// Copies the unit costs unadjusted; makecostfinalarray later scales them into afinalcost, leaving
// these as the base for each new choice of multipliers.
void acalcmain::setcostarray() {
    const ReferenceRows& rows = cursor(cavgcostalias).rows();
    const int n = static_cast<int>(rows.size());
    const int m = navgcosttotcol;
    ainitialcost.dimension(n, m, rt::Value(0.0));
    afinalcost.dimension(n, m);
    acostsubtotrowindex.dimension(1);
    bool anysubtotal = false;
    for (int i = 1; i <= n; ++i) {
        const ReferenceRow& row = rows[i - 1];
        const QString caption = row.value(costcolumnfield(1)).toString().trimmed();
        ainitialcost(i, 1) = rt::Value(caption);
        // The last row is not recorded as a subtotal even if its caption says total. With such
        // captions in rows 3 and 5 of 5, the index array holds just 3.
        if (caption.contains(QStringLiteral("TOTAL"), Qt::CaseInsensitive) && i != n) {
            // The array starts with one element, so the first subtotal fills it and later ones are
            // appended.
            if (anysubtotal)
                acostsubtotrowindex.append(i);
            else
                acostsubtotrowindex(1) = i;
            anysubtotal = true;
        }
        for (int j = 2; j <= m; ++j)
            ainitialcost(i, j) = rt::Value(row.value(costcolumnfield(j)).toDouble());
    }
    ncosttotrows = n;
}

void acalcmain::getsummaryrepodata() {
    const ReferenceCursor& view = requeryview(cpolyufalias, 2001);
    // Takes the first row whose symbol begins with the letter, in either case. If none does, the
    // fault is reported and the target keeps its previous value.
    const auto coefficient = [&](const QString& symbol, double& target) {
        for (const ReferenceRow& row : view.rows()) {
            if (row.value(QStringLiteral("symbol")).toString().toUpper().startsWith(symbol)) {
                target = row.value(QStringLiteral("value")).toDouble();
                return;
            }
        }
        report(QStringLiteral("Data Error : Could not Ploy UF '%1' variable data").arg(symbol));
    };
    coefficient(QStringLiteral("A"), npolyufa);
    coefficient(QStringLiteral("B"), npolyufb);
}

// Averages the effectiveness of the chosen groups for each column of aeavg, weighting each group
// by the people who would be hurt if nobody wore a belt. u is belt use in percent for the two
// injury columns; the fatality column uses nufb, also in percent. Group order must match aeavg:
// FSPC, FSLTV, RSPC, RSLTV.
void acalcmain::seteavg(double u) {
    struct Group {
        bool chosen;
        double n;
    };
    const Group groups[4] = {{lfs && lpc, nfspc}, {lfs && llt, nfslt},
                             {lrs && lpc, nrspc}, {lrs && llt, nrslt}};
    const double U = nufb / 100;
    const double u1 = u / 100;
    // Each weight is a count over a divisor: per group g and column k, count[g][k] and
    // divisor[g][k]; an unchosen group has neither.
    double count[4][3] = {};
    double divisor[4][3] = {};
    bool chosen[4] = {};
    for (int g = 1; g <= 4; ++g) {
        // A calculator with fewer effectiveness rows has no such group.
        if (!groups[g - 1].chosen || g > aeavg.rows()) continue;
        chosen[g - 1] = true;
        const double n = groups[g - 1].n;
        const double e1 = aeavg(g, 1);
        count[g - 1][0] = n;
        if (nratesource == 1) {
            divisor[g - 1][0] = 1 - U * ae_fffat_adj(g) * e1;
        } else {
            // Belt use in fatal crashes turned into belt use in potentially fatal crashes.
            const double P = safeDivide(U, 1 - e1 * (1 - U));
            divisor[g - 1][0] = 1 - P * e1;
        }
        // Injuries are not known per group, so the group's part of the fatalities stands in: 30 of
        // 120 deaths takes a quarter of the injuries.
        const double share = safeDivide(n, ntotfatalities);
        count[g - 1][1] = share * amaisinjtot(6);
        divisor[g - 1][1] = 1 - u1 * aeavg(g, 2);
        count[g - 1][2] = share * amaisinjtot(1);
        divisor[g - 1][2] = 1 - u1 * aeavg(g, 3);
    }
    double E[3] = {};
    // Each column is averaged separately, so a zero divisor in one leaves the others on the normal
    // path. With no group chosen, the results stay 0.
    for (int k = 0; k < 3; ++k) {
        // A divisor of 0 (full use of a fully effective belt) makes that weight outgrow every
        // other: the average tends to the average of those groups alone, weighted by their
        // counts. A group without people (count 0) weighs nothing either way.
        double unbounded = 0, unboundedSum = 0;
        for (int g = 0; g < 4; ++g) {
            if (!chosen[g] || divisor[g][k] != 0.0 || count[g][k] == 0.0) continue;
            unbounded += count[g][k];
            unboundedSum += count[g][k] * aeavg(g + 1, k + 1);
        }
        if (unbounded != 0.0) {
            E[k] = unboundedSum / unbounded;
            continue;
        }
        double w[4] = {};
        double W = 0;
        for (int g = 0; g < 4; ++g) {
            if (!chosen[g]) continue;
            w[g] = safeDivide(count[g][k], divisor[g][k]);
            W += w[g];
        }
        // Weights of 180 and 60 with effectiveness 0.5 and 0.4 give 0.75 * 0.5 + 0.25 * 0.4 =
        // 0.475.
        for (int g = 0; g < 4; ++g)
            if (chosen[g]) E[k] += safeDivide(w[g], W) * aeavg(g + 1, k + 1);
    }
    neavgfatalities = E[0];
    neavgmais25 = E[1];
    neavgmais1 = E[2];
}

void acalcmain::setobservedusagearray(double b, double c, double f) {
    aobservedusage.dimension(3);
    aobservedusage(1) = b;
    aobservedusage(2) = c;
    aobservedusage(3) = f;
}

// Always starts from ainitialcost, so repeated calls do not compound the factors. Both multipliers
// must be set before: they start at 0, which would make the costs 0. Column 1 is skipped because
// it holds the caption there.
void acalcmain::makecostfinalarray() {
    afinalcost.dimension(ainitialcost.rows(), ainitialcost.cols());
    const double f = necomultiplier * nlocalemultiplier;
    for (int r = 1; r <= afinalcost.rows(); ++r)
        for (int c = 2; c <= afinalcost.cols(); ++c)
            afinalcost(r, c) = ainitialcost(r, c).toDouble() * f;
}

// Checking the last needed row and column 2 before the loop covers the whole range copied.
void acalcmain::copyinitrep(const CalcArray<rt::Value>& a, int fromrow, int torow, int count) {
    // A hand-over too small for its rows writes nothing.
    if (!a.contains(fromrow + count - 1, 2))
        throw rt::Error(rt::errc::InvalidSubscript, QStringLiteral("Invalid subscript reference."));
    for (int i = 0; i < count; ++i) {
        ainitrep(torow + i, 1) = a(fromrow + i, 1);
        ainitrep(torow + i, 2) = a(fromrow + i, 2);
    }
}

// The four hand-overs fill separate rows of ainitrep and together cover its 21: fatalities 1 and
// 15 to 18, injuries 2 and 3, usage 4 to 9 and 19 to 21, costs 10 to 14.
void acalcmain::setinitrepofatalitydata(const CalcArray<rt::Value>& a) {
    copyinitrep(a, 1, 1, 1);
    copyinitrep(a, 2, 15, 4);
}

void acalcmain::setinitrepoinjurydata(const CalcArray<rt::Value>& a) { copyinitrep(a, 1, 2, 2); }

void acalcmain::setinitrepousagedata(const CalcArray<rt::Value>& a) {
    copyinitrep(a, 1, 4, 6);
    copyinitrep(a, 7, 19, 3);
}

void acalcmain::setinitrepocostdata(const CalcArray<rt::Value>& a) { copyinitrep(a, 1, 10, 5); }
