#pragma once
// crashsummaryrepopage: the economic cost of a state's motor-vehicle crashes by cost component
// (rows, those of the unit-cost table, subtotals and the grand total last) and severity
// (MAIS 1 to 5, Fatal, PDO), in millions of dollars, with row totals and the grand total in
// dollars. It only reads the calculator: on every entry the calculator computes
// aecocost = unit cost in force x total incidence (makeecocostarray), and the page shows it.
//
// The grid has one row per row of the cost table, however many the table has: lblCost<r>
// (the component's caption and a blank; the grand-total row is captioned "TOTAL ($ - MIL)"),
// txtCost<r><c> for the columns c = 2 to 8 and txtRowTot<r>, each the figure / 1,000,000
// rounded to one decimal (a row total from the unrounded figures, so it may differ by 0.1 from
// the sum of its shown cells). txtGTot, the sum of the grand-total row in whole dollars, goes to
// the calculator's necocostgtot too. A figure too wide for its box is shown in full. In a run
// over several states the state's row of the multi-state cursor is marked as worked out
// (lResults), so that the locale summary's Next State goes on to the others.
//
// Print prints the crash input summary first (its page's own print), then this table in the
// chosen unit, one record of cSumRep per cost row ("TOTAL" on the last), each figure divided by
// the unit and rounded to one decimal: "In Millions" and "In Thousands" through
// Reports\CrashSum1, "Full Value" through Reports\CrashSum2, with the titles pctitle ("Cost of
// Motor Vehicle Crashes in Ohio in 2003") and pcsubtitle ("Millions of 2004 Dollars"), and below
// the table the total economic cost in whole dollars as the page shows it (pngtot).
//
//   page.AllowAccess();   // txtCost12 = MAIS 1 cost in millions, txtGTot = the grand total
//   page.printclick();    // CrashInit, then CrashSum1 or CrashSum2
#include "analysis/aqvwizardpage.h"
#include "platform/report/reportdocument.h"
#include "platform/report/reportvariables.h"

class drumseycalc;

class crashsummaryrepopage : public aqvwizardpage {
    Q_OBJECT
public:
    explicit crashsummaryrepopage(QWidget* parent = nullptr);
    bool Init() override;
    bool AllowAccess() override;

    Q_INVOKABLE void refreshobjects();
    void setpagedata();
    void copyfromecocostarray();
    void markworkedout();
    // Prints both reports; false when the printer could not take them (already told).
    bool printclick();
    // The cost table's report as Print lays it out, in the chosen unit.
    rt::ReportDocument report();

    // The rows the grid shows now.
    int rowcount() const { return m_rows; }

    aqvoptiongroup* opgRepoOpt = nullptr;
    aqvcommandbutton* cmdPrint = nullptr;
    aqvtextbox* txtGTot = nullptr;

private:
    struct Printout {
        QString layout;
        rt::Cursor* rows = nullptr;
        rt::ReportVariables variables;
    };
    // The print cursor cSumRep filled for the chosen unit, its layout and its variables.
    Printout printout();
    drumseycalc* calc() const;
    // Makes the grid's rows 1 to n, hiding those beyond.
    void sizegrid(int n);
    void placetotals();
    int m_rows = 0;
};
