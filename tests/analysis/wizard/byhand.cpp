/*
 * Works out expected outcomes directly on the calculators, so tests can compare them with what the
 * wizard pages show. The three functions share one path: a fresh calculator is pointed at the
 * state, fatality, injury and cost data are loaded, and the figures are then computed from its
 * arrays. Nothing carries over between calls except the reference views passed in. Fatalities come
 * first because the injury estimates scale from them.
 */
#include "byhand.h"

#include "analysis/drumseycalc.h"
#include "analysis/helmetusecalc.h"
#include "analysis/injuriesmath.h"
#include "analysis/resultsmath.h"
#include "analysis/usageratespage.h"
#include "analysis/velkarcalc.h"
#include "platform/value/numberformat.h"

namespace wizardtest {

// What the belt-use pages compute for a state with every default and the current and future
// observed usage typed, worked through the calculator by hand.
Results velkarbyhand(ReferenceViews& views, const QString& state, double current, double future) {
    velkarcalc calc(views);
    calc.requerystatedata();
    calc.cselectedstate = state;
    calc.cursor(calc.cstatealias).locate(calc.cstatefld, state);
    calc.getstatefatdata();
    const ReferenceCursor& fats = calc.cursor(calc.cfatalias);
    calc.lfs = calc.lrs = calc.lpc = calc.llt = true;
    calc.nfspc = fats.value("fspcf").toDouble();
    calc.nrspc = fats.value("rspcf").toDouble();
    calc.nfslt = fats.value("fsltvf").toDouble();
    calc.nrslt = fats.value("rsltvf").toDouble();
    // The total is rebuilt from the four groups because defaultreported takes it as an argument
    // below.
    calc.ntotfatalities = calc.nfspc + calc.nrspc + calc.nfslt + calc.nrslt;
    calc.getinjuriesdata();
    const auto rep = injuriesmath::defaultreported(calc.nnonfatrate, calc.ntotfatalities, calc.ainjuryseverity);
    const auto unrep = injuriesmath::defaultunreported(rep, calc.ainjuryadj);
    calc.amaisinjtot.dimension(7);
    for (int n = 1; n <= 5; ++n) {
        calc.amaisinjtot(n) = rep(n) + unrep(n);
        // Slot 6 sums levels 2 to 5 only; level 1 stays out because it has its own improvement and
        // unit cost.
        if (n >= 2) calc.amaisinjtot(6) += calc.amaisinjtot(n);
    }
    calc.getusageratesdata();
    const double base = calc.cursor(calc.cobservedratealias).value("tab4use").toDouble();
    const ReferenceCursor& quad = calc.cursor(calc.celquadalias);
    // Only the fatality improvement uses this converted rate; the injury improvements take the
    // observed rates as they are. Rates go in and come out as percentages, hence the later
    // divisions by 100.
    const auto potential = [&](double r) {
        return usagemath::observedtopotential(r, quad.value("a").toDouble(), quad.value("b").toDouble(), calc.nevalue);
    };
    calc.nratesource = 1;
    calc.nufb = potential(base);
    calc.seteavg(base);
    calc.getcostdata();
    calc.necomultiplier = 1;
    calc.nlocalemultiplier = calc.nlocaleuseddefaultmultiplier;
    calc.makecostfinalarray();
    // The last row holds the grand total per case. MAIS k sits in column k + 1 and fatalities in
    // column 7.
    const int L = calc.ainitialcost.rows();
    double mais25cost = 0;
    // Average cost weighted by each level's share, so slot 6 must not be zero. With 30 injuries at
    // 100 and 10 at 200 it gives 75 + 50 = 125.
    for (int k = 2; k <= 5; ++k) mais25cost += calc.afinalcost(L, k + 1) * calc.amaisinjtot(k) / calc.amaisinjtot(6);
    using resultsmath::improvement;
    const double pf = improvement(calc.neavgfatalities, potential(base) / 100, potential(current) / 100,
                                  potential(future) / 100, calc.ntotfatalities);
    const double p25 = improvement(calc.neavgmais25, base / 100, current / 100, future / 100, calc.amaisinjtot(6));
    const double p1 = improvement(calc.neavgmais1, base / 100, current / 100, future / 100, calc.amaisinjtot(1));
    // Savings use the unrounded counts, and each product is rounded before adding: 2.4 lives at
    // 1000 add 2400, not 2000.
    return {rt::round(pf, 0), rt::round(p25, 0), rt::round(p1, 0),
            rt::round(pf * calc.afinalcost(L, 7), 0) + rt::round(p25 * mais25cost, 0) +
                rt::round(p1 * calc.afinalcost(L, 2), 0)};
}

// The same for the helmet-use pages: a typed fatality total, the state's default helmet use and
// the future use typed for all three outcomes.
Results helmetbyhand(ReferenceViews& views, const QString& state, double fatalities, double future) {
    helmetusecalc calc(views);
    calc.requerystatedata();
    calc.cselectedstate = state;
    calc.cursor(calc.cstatealias).locate(calc.cstatefld, state);
    calc.getstatefatdata();
    calc.ntotfatalities = fatalities;
    calc.getinjuriesdata();
    const auto rep = injuriesmath::defaultreported(calc.nnonfatrate, fatalities, calc.ainjuryseverity);
    // Improvements apply to reported injuries only, whereas the cost weights further down include
    // the unreported ones.
    const double rep25 = rep(2) + rep(3) + rep(4) + rep(5);
    calc.getusageratesdata();
    const double u = calc.ndefaultusagerate / 100;
    // Raises use u for effectiveness e: u = 0.5 and e = 0.2 give 0.5 / 0.9, about 0.556, while e =
    // 0 leaves u unchanged.
    const auto adjusted = [&](double e) { return u / (u + (1 - e) * (1 - u)); };
    calc.getcostdata();
    calc.necomultiplier = 1;
    calc.nlocalemultiplier = calc.nlocaleuseddefaultmultiplier;
    calc.makecostfinalarray();
    const int L = calc.ainitialcost.rows();
    // The helmet-use wizard's injuries are the totals its injuries page shows: reported + unreported.
    const auto unrep = injuriesmath::defaultunreported(rep, calc.ainjuryadj);
    double tot[6] = {}, tot25 = 0;
    for (int n = 1; n <= 5; ++n) {
        tot[n] = rep(n) + unrep(n);
        if (n >= 2) tot25 += tot[n];
    }
    double mais25cost = 0;
    for (int k = 2; k <= 5; ++k) mais25cost += calc.afinalcost(L, k + 1) * tot[k] / tot25;
    using resultsmath::helmetimprovement;
    const double f = future / 100;
    // Unlike the belt-use savings, these counts are rounded before they are multiplied by cost, so
    // 2.4 lives count as 2.
    const double pf = rt::round(fatalities * helmetimprovement(calc.aeavg(1, 1), adjusted(calc.aeavg(1, 1)), f), 0);
    const double p25 = rt::round(rep25 * helmetimprovement(calc.aeavg(1, 2), adjusted(calc.aeavg(1, 2)), f), 0);
    const double p1 = rt::round(rep(1) * helmetimprovement(calc.aeavg(1, 3), adjusted(calc.aeavg(1, 3)), f), 0);
    return {pf, p25, p1, pf * calc.afinalcost(L, 7) + p25 * mais25cost + p1 * calc.afinalcost(L, 2)};
}

Costs crashbyhand(ReferenceViews& views, const QString& state, const Inputs& in) {
    drumseycalc calc(views);
    calc.requerystatedata();
    calc.cselectedstate = state;
    calc.cursor(calc.cstatealias).locate(calc.cstatefld, state);
    calc.getstatefatdata();
    const double f = in.fatalities.value_or(calc.ntotfatalities);
    // A typed total must replace the state's before the injury data are loaded.
    calc.ntotfatalities = f;
    calc.getinjuriesdata();
    calc.getkabcodata();
    injuriesmath::Levels rep;
    if (in.kabco) {
        CalcArray<double> counts(7);
        for (int n = 1; n <= 7; ++n) counts(n) = (*in.kabco)[n - 1];
        rep = injuriesmath::kabcoreported(counts, calc.akabco);
    } else {
        rep = injuriesmath::defaultreported(calc.nnonfatrate, f, calc.ainjuryseverity);
    }
    const injuriesmath::Levels unrep = injuriesmath::defaultunreported(rep, calc.ainjuryadj);
    // Scales a reported count up by its unreported share: 200 at 0.2 gives 250 - 200 = 50. A share
    // of 1 would divide by zero, so it yields 0.
    const auto unreported = [](double reported, double share) {
        return share >= 1 ? 0.0 : rt::round(reported / (1 - share) - reported, 0);
    };
    std::array<double, 8> incidence{}; // MAIS 1 to 5, all, fatal, PDO
    double reptotal = 0;
    for (int n = 1; n <= 5; ++n) {
        incidence[n - 1] = rt::round(rep(n) + unrep(n), 0);
        reptotal += rep(n);
    }
    incidence[6] = f + unreported(f, calc.nfatalunreprate);
    // PDO vehicles follow from unrounded reported injuries plus fatalities: (50 + 10) x 2 = 120,
    // before the unreported share is added.
    const double pdo = rt::round((reptotal + f) * in.pdorate.value_or(calc.npdonationalrate), 0);
    incidence[7] = pdo + unreported(pdo, calc.npdounreprate);
    calc.getcostdata();
    calc.necomultiplier = 1;
    calc.nlocalemultiplier = calc.nlocaleuseddefaultmultiplier;
    calc.makecostfinalarray();
    const int L = calc.afinalcost.rows();
    Costs costs;
    for (int c = 2; c <= 8; ++c) {
        // Slot 5, all injuries, has no cost column, so columns 7 and 8 skip over it to slots 6 and
        // 7.
        const double v = calc.afinalcost(L, c) * incidence[c <= 6 ? c - 2 : c - 1];
        costs.severity[c - 2] = v;
        costs.total += v;
    }
    return costs;
}

} // namespace wizardtest
