/*
 * Loads the reference figures behind a state's crash costs and combines them with the injury
 * summary into the economic cost table. The loading methods first requery a view and then copy its
 * cursor into arrays, so a set method that reads a cursor relies on the requery before it. Figures
 * that depend on the state are fetched again when the state changes, the injury figures only once.
 * The injury summary has to arrive through setinitrepoinjurydata before makeecocostarray can give
 * costs other than 0.
 */
#include "analysis/drumseycalc.h"

#include "analysis/safedivide.h"

#include <QStringList>

drumseycalc::drumseycalc(ReferenceViews& views) : acalcmain(views) {
    cfatalias = QStringLiteral("v_BeltCost");
    cinjuryadjalias = QStringLiteral("v_CrashInjAdj");
    cavgcostalias = QStringLiteral("v_CrshAlcoCosts");
    cavgcostcol1fld = QStringLiteral("cost_compo");
    navgcosttotcol = 8;
    clocalityratefld = QStringLiteral("crashavgcost");
}

QString drumseycalc::costcolumnfield(int j) const {
    return j == 8 ? cavgcostcol8fld : acalcmain::costcolumnfield(j);
}

void drumseycalc::getstatefatdata() {
    // The fatality cursor itself tells which state is loaded, so a repeated call for the same
    // state keeps the current figures, including ntotfatalities.
    if (cursor(cfatalias).text(QStringLiteral("state")) == cselectedstate) return;
    const ReferenceCursor& locality = requeryview(cfatalias, 2002, cselectedstate);
    if (locality.atEnd())
        report(QStringLiteral("Could not find Fatalities data for state : ") + cselectedstate);
    nstatetotfatalities = locality.value(QStringLiteral("fatals")).toDouble();
    ntotfatalities = nstatetotfatalities;
    nnonfatrate = cursor(cstatealias).value(cnonfatfld).toDouble();
    const ReferenceCursor& pdo = requeryview(cpdoratesalias, 2001, cselectedstate);
    npdounreprate = pdo.value(QStringLiteral("unreported")).toDouble();
    npdonationalrate = pdo.value(QStringLiteral("national")).toDouble();
}

void drumseycalc::getinjuriesdata() {
    // These views are queried without a state, so a change of state needs no reload. The flag is
    // set last: if a query throws, the next call loads again.
    if (lgotinjuriesdata) return;
    requeryview(cinjuryseverityalias, 2001);
    nfatalunreprate = requeryview(cinjuryadjalias, 2001).value(QStringLiteral("fatal")).toDouble();
    setinjuriesarray();
    lgotinjuriesdata = true;
}

void drumseycalc::setinitrepoinjurydata(const CalcArray<rt::Value>& a) { ainitrepinc = a; }

void drumseycalc::setinitrepocostdata(const CalcArray<rt::Value>& a) { ainitrepcost = a; }

// Spreads the grand total in row L over the component rows by their default shares. With a default
// total of 200, a default row of 50 and a new total of 300, the row becomes 300 x 50 / 200 = 75.
// Subtotal rows, the total and rows after the last listed subtotal are left as they are. Nothing
// happens when the two tables differ in length.
void drumseycalc::makecostfinalarrayforusertotal() {
    const int L = afinalcost.rows();
    if (L == 0 || ainitialcost.rows() != L) return;
    int p = 0;
    for (int i = 1; i <= acostsubtotrowindex.rows(); ++i) {
        const int s = acostsubtotrowindex(i);
        for (int r = p + 1; r <= s - 1; ++r)
            for (int c = 2; c <= afinalcost.cols(); ++c)
                // A column whose default grand total is 0 has no shares: its rows get 0.
                afinalcost(r, c) = safeDivide(afinalcost(L, c) * ainitialcost(r, c).toDouble(),
                                              ainitialcost(L, c).toDouble());
        p = s;
    }
}

void drumseycalc::makeecocostarray() {
    aecocost.dimension(afinalcost.rows(), afinalcost.cols());
    for (int r = 1; r <= aecocost.rows(); ++r) {
        for (int c = 2; c <= aecocost.cols(); ++c) {
            // Cost columns 2 to 6 take summary rows 1 to 5, and columns 7 and 8 take rows 7 and 8;
            // row 6 is passed over.
            const int k = c <= 6 ? c - 1 : c;
            // Before the injuries page has handed over its summary there is no incidence.
            const double incidence =
                ainitrepinc.contains(k, 3) ? ainitrepinc(k, 3).toDouble() : 0.0;
            aecocost(r, c) = afinalcost(r, c) * incidence;
        }
    }
}

// Reads the cursor as it stands, so the caller must requery the view first. Each row goes where
// its index value points, not in view order; one without a known index is reported and skipped.
// With factor 100 a fraction of 0.35 is stored as 35.
void drumseycalc::loadalcohol(const QString& alias, const QString& what,
                              const QStringList& fields, double factor,
                              CalcArray<double>& target) {
    target.dimension(7, static_cast<int>(fields.size()));
    for (const ReferenceRow& row : cursor(alias).rows()) {
        const int index = rowindex(row.value(QStringLiteral("index")));
        if (index == 0) {
            report(QStringLiteral("Data Error : %1 Data for element '%2' is not set!!")
                       .arg(what, row.value(QStringLiteral("index")).toString()));
            continue;
        }
        for (int j = 1; j <= fields.size(); ++j)
            target(index, j) = row.value(fields[j - 1]).toDouble() * factor;
    }
}

void drumseycalc::getalcoratesdata() {
    requeryview(calcoratesalias, 2001);
    setalcoratesarray();
    requeryview(calcokabcoalias, 2001);
    setalcokabcoarray();
    requeryview(calcorulesalias, 2001);
    setalcorulesarray();
    requeryview(calcounadjalias, 2001);
    setalcounadjarray();
}

void drumseycalc::setalcoratesarray() {
    // The view holds fractions; the pages work in percent.
    loadalcohol(calcoratesalias, QStringLiteral("Alcohol Rates"),
                {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("ab")}, 100,
                aoriginalalcorates);
    aratesafterrepadj.dimension(7, 3);
}

void drumseycalc::setalcokabcoarray() {
    loadkabco(cursor(calcokabcoalias), aalcokabco, QStringLiteral("Alcohol KABCO"));
}

void drumseycalc::setalcorulesarray() {
    loadalcohol(calcorulesalias, QStringLiteral("Alcohol Rules"), {QStringLiteral("treshold")},
                100, aalcorules);
}

void drumseycalc::setalcounadjarray() {
    loadalcohol(calcounadjalias, QStringLiteral("Alcohol Unadjusted"),
                {QStringLiteral("b"), QStringLiteral("ab")}, 1, aalcounadj);
}

void drumseycalc::setalcoweightsarray() {
    loadalcohol(calcoweightsalias, QStringLiteral("Alcohol Weights"),
                {QStringLiteral("a"), QStringLiteral("b")}, 1, aalcoweights);
}

void drumseycalc::getalcocostsdata() {
    requeryview(calcoweightsalias, 2001);
    setalcoweightsarray();
    // Cleared first, so that without a matching row both proportions are 0 and not those of an
    // earlier load. The first match wins.
    nalcocostabproportion = nalcocostbproportion = 0;
    for (const ReferenceRow& row : requeryview(calcostatalias, 2001).rows()) {
        if (row.value(QStringLiteral("category"))
                .toString()
                .trimmed()
                .toUpper()
                .startsWith(QStringLiteral("PROPORTION"))) {
            nalcocostabproportion = row.value(QStringLiteral("ab_stat")).toDouble();
            nalcocostbproportion = row.value(QStringLiteral("b_stat")).toDouble();
            break;
        }
    }
}
