#pragma once
// drumseycalc: the crash-cost wizard's calculator.
//
// It prices a state's crashes by cost component and severity. The state's fatalities come from
// the locality cost view with the PDO (property damage only) rates; the unit costs have an
// eighth column, PDO; the input summary is two arrays of its own, incidence (ainitrepinc, 8 by 4:
// MAIS 1 to 5, all injuries, fatal, PDO by reported, unreported, total, source) and unit cost
// (ainitrepcost, 7 by 4). The economic cost is unit cost times total incidence:
//
//   aecocost(r, c) = afinalcost(r, c) * ainitrepinc(k, 3)
//   with k = c - 1 for the MAIS columns 2 to 6, k = 7 for Fatal (c = 7), k = 8 for PDO (c = 8).
//
// It also loads the alcohol tables: 7 rows by index (1 PDO, 2 to 6 MAIS 1 to 5, 7 fatal) by
// the columns A, B and AB (= A + B), rates in percent. A row whose index is not 1 to 7 is
// reported ("Data Error : Alcohol Rates Data for element '9' is not set!!") and not stored.
#include "analysis/acalcmain.h"

class drumseycalc : public acalcmain {
public:
    explicit drumseycalc(ReferenceViews& views);

    void getstatefatdata() override;
    void getinjuriesdata() override;
    void setinitrepoinjurydata(const CalcArray<rt::Value>& a) override;
    void setinitrepocostdata(const CalcArray<rt::Value>& a) override;
    // Spreads the grand-total row the user typed into afinalcost over the detail rows.
    void makecostfinalarrayforusertotal();
    void makeecocostarray();
    void getalcoratesdata();
    void setalcoratesarray();
    void setalcokabcoarray();
    void setalcorulesarray();
    void setalcounadjarray();
    void setalcoweightsarray();
    void getalcocostsdata();

    QString cavgcostcol8fld = QStringLiteral("PDO");
    QString cpdoratesalias = QStringLiteral("v_PDO_Stats");
    QString calcoratesalias = QStringLiteral("v_AlcoRates");
    QString calcokabcoalias = QStringLiteral("v_AlcoKABCO");
    QString calcorulesalias = QStringLiteral("v_AlcoRules");
    QString calcounadjalias = QStringLiteral("v_AlcoUnAdj");
    QString calcoweightsalias = QStringLiteral("v_AlcoWeights");
    QString calcostatalias = QStringLiteral("v_AlcoStat");

    double nstatetotfatalities = 0;
    double npdonationalrate = 0;
    double npdounreprate = 0;
    double npdouserselectedrate = 0;
    double nfatalunreprate = 0;
    bool luserfatalities = false;
    bool luserpdo = false;
    CalcArray<rt::Value> ainitrepinc{8, 4};
    CalcArray<rt::Value> ainitrepcost{7, 4};
    CalcArray<double> aecocost;
    double necocostgtot = 0;

    CalcArray<double> aoriginalalcorates{7, 3};
    CalcArray<double> aratesafterrepadj{7, 3};
    CalcArray<double> aratesafterunrepoadj{7, 3};
    CalcArray<double> aalcokabco{5, 7};
    CalcArray<double> aalcorules{7};
    CalcArray<double> aalcounadj{7, 2};
    CalcArray<double> aalcoweights{7, 2};
    double nalcocostabproportion = 0, nalcocostbproportion = 0;
    CalcArray<double> aalcocosts;
    double nalcocostab = 0, nalcocostb = 0, nalcopercentab = 0, nalcopercentb = 0;
    double nalcodeclinerate = 0, nalcoabdeclineamount = 0, nalcobdeclineamount = 0;
    bool lalcoratepagedefaultopt = false, lalcounreppagedefaultopt = false;

protected:
    QString costcolumnfield(int j) const override;

private:
    // Loads the named fields of each row of an alcohol view into row <index> of target, each
    // times factor; reports and skips a row whose index is not 1 to 7.
    void loadalcohol(const QString& alias, const QString& what, const QStringList& fields,
                     double factor, CalcArray<double>& target);
};
