#pragma once
// The input containers of the crash-cost wizard's alcohol pages. The alcohol tables share one
// order: rows 1 PDO, 2 to 6 MAIS 1 to 5, 7 fatal (8 the totals in the costs); columns 1 A
// (legally intoxicated), 2 B (not intoxicated), 3 AB (any positive, A + B). Rates are percent.
//
// alcoholrates: the 7 by 3 rates, boxes txt<row><column>. Column 1 keeps the rate box's rule
// (0 to 100, then the page refreshes); columns 2 and 3 check against their row instead:
//   A   0 <= A <= 100                   else error "Error : Any Involved (A) Rate For <row> ..."
//   B   0 <= B <= the row's AB          below 0 an error, above AB a warning
//   AB  0 <= AB <= the row's rule (the calculator's aalcorules), else a warning
// validateallrates checks column 3, then 2, then 1 (rows 1 to 7 each), shows each box black or
// red (a warning is red too), and joins the messages into cerrorwarning. Leaving a B or AB box
// tells its message in a stop box; only an error keeps the focus there.
//
// alcoholkabcoselection: the KABCO injury counts with an alcohol rate per category (the
// helmet-use wizard's KABCO box) and the rates of the fatal and PDO rows.
// alcoholunrepodata: the identified portions A and B. alcoholcosts: the 8 by 3 costs.
// alcoholdeclinedata: the percent decline and the two savings it gives.
//
//   rates.setrates(r);            // r(2, 3) = 12.25 shows 12.3
//   rates.validateallrates();     // cerrorwarning: "Warning : Any Postive (AB) Rate For MAIS 1 ..."
#include "analysis/calcarray.h"
#include "analysis/helmetratespage.h"
#include "analysis/pagecontrols.h"

#include <functional>

class alcoholrates;

// A rate box of alcoholrates: its column's check on leaving; onleaving runs first (the rates
// page notes a changed fatal AB rate there).
class alcoholratebox : public aachoratetextbox {
    Q_OBJECT
public:
    alcoholratebox(alcoholrates* table, int row, int column);
    bool Valid() override;
    std::function<void()> onleaving;
    int row = 0, column = 0;

private:
    alcoholrates* m_table;
};

class alcoholrates : public aqvcontainer {
    Q_OBJECT
public:
    struct Check {
        int code = 0; // 0 passed, 1 warning, 2 error
        QString message;
    };

    explicit alcoholrates(QWidget* parent = nullptr);
    void setrates(const CalcArray<double>& rates);
    void getmaisvalues(int col, CalcArray<double>& values) const;
    void enableratecolumn(int col, bool enabled);
    void validateallrates();
    Check aratevalidation(int row) const;
    Check bratevalidation(int row) const;
    Check abratevalidation(int row) const;
    static QString getrowdesc(int row);
    bool validatebtextbox(int row);
    bool validateabtextbox(int row);

    alcoholratebox* box(int row, int col) const { return m_boxes[row][col]; }
    double value(int row, int col) const;

    QString cerrorwarning;
    CalcArray<int> avalidflags{7, 3, 1}; // 1 where the box passed its check

private:
    bool validateleaving(const Check& check);
    void refreshpage();
    alcoholratebox* m_boxes[8][4] = {};
};

class alcoholkabcoselection : public helmetkabcoselection {
    Q_OBJECT
public:
    explicit alcoholkabcoselection(QWidget* parent = nullptr);
    void settitle(const QString& title);
    aachoratetextbox* txtFatalRate = nullptr;
    aachoratetextbox* txtPDORate = nullptr;
};

class alcoholunrepodata : public aqvcontainer {
    Q_OBJECT
public:
    explicit alcoholunrepodata(QWidget* parent = nullptr);
    aachoratetextbox* txtA = nullptr;
    aachoratetextbox* txtB = nullptr;
};

class alcoholcosts : public aqvcontainer {
    Q_OBJECT
public:
    explicit alcoholcosts(QWidget* parent = nullptr);
    void setcosts(const CalcArray<double>& costs);
    aqvtextbox* box(int row, int col) const { return m_boxes[row][col]; }

private:
    aqvtextbox* m_boxes[9][4] = {};
};

class alcoholdeclinedata : public aqvcontainer {
    Q_OBJECT
public:
    explicit alcoholdeclinedata(QWidget* parent = nullptr);
    aachoratetextbox* txtDRate = nullptr;
    aqvtextbox* txtABReduction = nullptr;
    aqvtextbox* txtBReduction = nullptr;
};
