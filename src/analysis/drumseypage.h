#pragma once
// drumseypage: the crash-cost wizard's unit cost page, the unit costs page (costspage) with the
// crash cost table: up to 14 rows of cost components, their two subtotals (injury and
// non-injury components) and the grand total, by MAIS 1 to 5, Fatal and PDO. Its boxes are
// txtCost<row><column> (txtCost148: row 14, PDO), all kept with the selections.
//
// Cost data (opgCost): 1 "Default": the default costs times the economic and the locale
// multiplier, the adjustments of the unit costs page; 2 "Detailed User Data": the user types
// the component rows, the subtotal rows and the grand total follow as sums; 3 "Total User
// Data": the user types the grand total, each component takes its default share of its column
// and the subtotals follow. The user's figures come in their own dollars and locale: both
// adjustments are then "No Adjustment" and cannot be chosen, and the cost data year is asked
// for instead. Choosing another cost data option empties the grid first.
//
// Next refuses what the unit costs page refuses (no dollar year, no index), and a cost table
// the page cannot show (more than 14 rows, fewer than two subtotals, a row in no subtotal: the
// data error told on entry); otherwise it hands the calculator the unit-cost summary
// (ainitrepcost): per severity the injury components, the non-injury components and the total,
// tagged "USER" when the user's cost data, an economic adjustment or a user locale factor is
// in force.
//
//   Detailed User Data, Medical MAIS 1 typed 1000, Legal 500: INJURY COMPONENTS SUBTOTAL 1500,
//   TOTAL 1500 + the non-injury subtotal
#include "analysis/costspage.h"
#include "analysis/drumseycosts.h"

class drumseycalc;

class drumseypage : public costspage {
    Q_OBJECT
public:
    explicit drumseypage(QWidget* parent = nullptr);

    bool Init() override;
    bool AllowAccess() override;
    bool AllowNext() override;
    void setenabledobj() override;
    void setpagedata() override;
    void setinitrepodata() override;

    void setvisiblerows();
    void copyfromfinalarray();
    void copytofinalarray();
    void clearpagedata();
    void calcsubtotal();
    void calcfinaltotal();
    // Box (row, srccol) into the unit-cost summary under construction at (srccol - 1, destcol).
    void setinitialrepodatarow(CalcArray<rt::Value>& summary, int row, int destcol, int srccol) const;

    int costoption() const;
    // The grid box of a row (1 to 14) and a column (2 to 8).
    Box* costcell(int row, int column) const { return m_costs[row][column]; }
    aLabel* costlabel(int row) const { return m_rowlabels[row]; }

    hooked<aqvoptiongroup>* opgCost = nullptr;
    aLabel* lblCostUserDataYear = nullptr;
    Box* txtCostUserDataYear = nullptr;

private:
    drumseycalc* calc() const;
    // The rows of the table the grid shows.
    int shownrows() const;
    void costdatachanged();
    Box* m_costs[drumseycosts::kMaxRows + 1][9] = {};
    aLabel* m_rowlabels[drumseycosts::kMaxRows + 1] = {};
    QString m_shapeerror; // the data error of the table loaded at the last entry
};
