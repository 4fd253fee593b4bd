#pragma once
// summaryrepopage: the results of the belt-use wizard: fatalities, MAIS 2-5 and MAIS 1 injuries
// prevented by raising belt use from the current rate to the future goal, their economic
// savings, and the lives-saved graph; helmetsummaryrepopage is the helmet-use wizard's, with
// its own improvement and no graph (resultsmath.h holds the arithmetic).
//
// Belt use: fatalities prevented Pf = improvement(E fatal, usage in potentially fatal crashes
// base, current, future) x fatalities; MAIS 2-5 and MAIS 1 from the observed usage and the
// injury totals; each saving is the unrounded count times its unit cost, rounded. Helmet use:
// each count is the rounded improvement times the fatalities or reported injuries, the saving
// the rounded count times the unit cost.
//
// The usage rates the usage rates page was left without (its input summary rows of usage in
// potentially fatal crashes empty) are named on the belt-use page, with where to type them,
// in the graph's place: the results count them as 0.
//
// In a run over several states the state's row of the multi-state cursor takes the results
// (and lResults: the state counts as analysed). The print button fills the one record of
// cSumRep and prints BeltSum (with the graph) or HelmetSum.
//
//   E 0.45, usage 60 / 65 / 75, 500 fatalities, $1,000,000 a death: 31 prevented, $30,821,918 saved
#include "analysis/agraphcontainer.h"
#include "analysis/aqvwizardpage.h"
#include "analysis/pagecontrols.h"
#include "analysis/resultsmath.h"
#include "core/data/cursorreport.h"

class cshape;

class summaryrepopage : public aqvwizardpage {
    Q_OBJECT
public:
    using Box = hooked<aqvtextbox>;
    explicit summaryrepopage(QWidget* parent = nullptr);

    bool Init() override;
    bool AllowAccess() override;
    bool AllowNext() override;
    bool AllowPrior() override;
    Q_INVOKABLE void refreshobjects();
    virtual void setpagedata();
    void printclick();
    // The laid-out results report as the print button prints it.
    rt::ReportDocument report();

    virtual bool helmet() const { return false; }
    // The graph model of the calculator's figures (belt use).
    resultsmath::GraphModel graphmodel() const;

    Box* txt11 = nullptr;
    Box* txt12 = nullptr;
    Box* txt21 = nullptr;
    Box* txt22 = nullptr;
    Box* txt31 = nullptr;
    Box* txt32 = nullptr;
    Box* txt41 = nullptr;
    Box* txtTotCol2 = nullptr;
    aLabel* lblGraphOption = nullptr;
    hooked<aqvcheckbox>* chkShow100 = nullptr;
    cshape* Cshape2 = nullptr;
    agraphcontainer* cntGraph = nullptr;
    hooked<aqvcommandbutton>* cmdPrint = nullptr;
    aLabel* lblRatesNotTyped = nullptr;

protected:
    // The counts and savings shown; both pages end here.
    void showresults(double fatal, double mais25, double mais1, double fatalsaving, double mais25saving,
                     double mais1saving);
    // The state's row of the multi-state cursor, in a run over several states.
    void writemultistaterow(double currusage, double futusage);
    // Fills cSumRep for the print; the layout.
    QString fillsumrep(ReportDrawings& drawings);

private:
    void drawgraph();
    // What the page says of usage rates not given; empty when every one was.
    QString ratesnottyped() const;
};

class helmetsummaryrepopage : public summaryrepopage {
    Q_OBJECT
public:
    explicit helmetsummaryrepopage(QWidget* parent = nullptr);
    void setpagedata() override;
    bool helmet() const override { return true; }
};
