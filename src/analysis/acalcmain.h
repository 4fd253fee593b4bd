#pragma once
// acalcmain: the wizards' calculator, the one carrier of data between a wizard's pages.
//
// A page's AllowAccess makes the calculator load what the page shows from the reference views;
// its change handlers and its AllowNext write the user's choices and figures into the members
// below. The calculator keeps the reference data in 1-based arrays (CalcArray), indexed as the
// figures are numbered: aeavg(g, k) is group g (1 FSPC, 2 FSLTV, 3 RSPC, 4 RSLTV) and column k
// (1 fatal, 2 MAIS 2-5, 3 MAIS 1); akabco(r, c) is MAIS r of the KABCO category whose order
// number is c; afinalcost(r, c) is cost row r and column c (1 caption, 2 to 6 MAIS 1 to 5,
// 7 Fatal, 8 PDO in the crash costs).
//
// Each view the calculator reads has a cursor here (cursor(alias)): a re-run leaves it on its
// first row, and the fatalities pages make the working state the current row of the state view
// before they call getstatefatdata:
//
//   velkarcalc calc(views);
//   calc.requerystatedata();                          // every state
//   calc.cselectedstate = "Ohio";
//   calc.cursor(calc.cstatealias).locate(calc.cstatefld, "Ohio");
//   calc.getstatefatdata();                           // Ohio's fatality shares
//
// Data faults ("Data Error : ...", "Data Problem : ...") are shown in a plain message box (OK
// only, no icon, the default title) and the run goes on with the data it has. No figure is rounded here: pages compute with the
// unrounded values and round only what they show.
#include "analysis/calcarray.h"
#include "analysis/referencecursor.h"
#include "analysis/referenceviews.h"
#include "platform/value/value.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <optional>

class acalcmain {
public:
    explicit acalcmain(ReferenceViews& views);
    virtual ~acalcmain() = default;
    acalcmain(const acalcmain&) = delete;
    acalcmain& operator=(const acalcmain&) = delete;

    // The cursor of a view, by alias (created empty on first use).
    ReferenceCursor& cursor(const QString& alias);

    // Loading (reference data).
    virtual void requerystatedata();
    virtual void getstatefatdata();
    virtual void getinjuriesdata();
    virtual void setinjuriesarray();
    virtual void setinjuriesseverityarray();
    virtual void setinjuriesadjarray();
    virtual void getkabcodata();
    virtual void setkabcoarray();
    virtual void getusageratesdata();
    virtual void setfatratesarray();
    virtual double getdefaultfatalusagerate();
    virtual void seteavgarray();
    virtual void getcostdata();
    virtual void setcostarray();
    virtual void getsummaryrepodata();

    // Computations and the input summary.
    virtual void seteavg(double u);
    virtual void setobservedusagearray(double b, double c, double f);
    virtual void makecostfinalarray();
    virtual void setinitrepofatalitydata(const CalcArray<rt::Value>& a);
    virtual void setinitrepoinjurydata(const CalcArray<rt::Value>& a);
    virtual void setinitrepousagedata(const CalcArray<rt::Value>& a);
    virtual void setinitrepocostdata(const CalcArray<rt::Value>& a);
    // Empties every cell of ainitrep (run when the calculator is created).
    void Init();

    // Configuration: the views and fields the operations read.
    QString cstatealias = QStringLiteral("v_Velkar");
    QString cstatefld = QStringLiteral("State");
    QString cregionfld = QStringLiteral("Region");
    QString cnonfatfld = QStringLiteral("Velkar_NonFatRat");
    QString cfatalias = QStringLiteral("v_Fats");
    QString cinjuryseverityalias = QStringLiteral("v_InjurySeverity");
    QString cinjuryadjalias = QStringLiteral("v_InjAdjVII");
    QString ckabcoalias = QStringLiteral("v_KABCOTrans");
    QString cobservedratealias = QStringLiteral("v_Velkar2");
    QString cfatratesalias = QStringLiteral("v_FatRates");
    QString celquadalias = QStringLiteral("v_ElQuad");
    QString cealias = QStringLiteral("v_EInfo");
    QString cquadalias = QStringLiteral("v_Quad");
    QString ceavgalias = QStringLiteral("v_E_Avg");
    QString cavgcostalias = QStringLiteral("v_AvgCosts");
    QString cavgcostcol1fld = QStringLiteral("cost_categ");
    QString cavgcostcol2fld = QStringLiteral("MAIS_1");
    QString cavgcostcol3fld = QStringLiteral("MAIS_2");
    QString cavgcostcol4fld = QStringLiteral("MAIS_3");
    QString cavgcostcol5fld = QStringLiteral("MAIS_4");
    QString cavgcostcol6fld = QStringLiteral("MAIS_5");
    QString cavgcostcol7fld = QStringLiteral("FATAL");
    int navgcosttotcol = 7;
    QString cbeltcostalias = QStringLiteral("v_BeltCost");
    QString clocalityratefld = QStringLiteral("usavgcost");
    QString cpolyufalias = QStringLiteral("v_PolyUF");
    // The price indexes of the economic adjustment: CPI-U, and the GDP deflator on the basis
    // of 1996 = 100.
    QString ccpialias = QStringLiteral("v_CPI");
    QString ccpifld = QStringLiteral("cpi_u_1dp");
    QString cgdpalias = QStringLiteral("v_GDP");
    QString cgdpfld = QStringLiteral("implicit_deflator_rebased_1996_100");
    QString cmultistatecur = QStringLiteral("cMultiStateCur");
    QString cconststrprogram = QStringLiteral("Korta Jex");
    QString cconststruser = QStringLiteral("USER");
    int ncostdatayear = 2004;

    // State of the run, written by the pages.
    QString cselectedstate;
    QString creglocselected;
    QObject* ostatelstobj = nullptr; // the state page's list of chosen states (not owned)
    bool lmultistateselected = false;
    bool lfs = false, lrs = false, lpc = false, llt = false;
    bool lfspccomb = false, lrspccomb = false, lfsltcomb = false, lrsltcomb = false;
    double nfspc = 0, nrspc = 0, nfslt = 0, nrslt = 0;
    double ntotfatalities = 0;
    double nbaseyear = 0;
    int nratesource = 0; // 1 observation survey, 2 fatal injury usage
    double nufb = 0;
    double ncurrentyear = 0;
    CalcArray<double> amaisinjtot{7};   // 1-5 MAIS 1-5, 6 MAIS 2-5, 7 MAIS 1-5
    CalcArray<double> arepoinjuries{7}; // 1-5 MAIS 1-5, 6 MAIS 2-5, 7 all
    double ncostdatayearoverride = 0;
    double necomultiplier = 0, nlocalemultiplier = 0;

    // Reference data.
    double nfspcratio = 0, nrspcratio = 0, nfsltratio = 0, nrsltratio = 0;
    double nnonfatrate = 0;
    CalcArray<double> ainjuryseverity{5};
    double ntotinjuryseverity = 0;
    CalcArray<double> ainjuryadj{5};
    double ntotinjuryadj = 0;
    CalcArray<double> akabco{5, 7};
    CalcArray<double> afatrates{10};
    double nevalue = 0;
    CalcArray<double> aeavg{4, 3};
    CalcArray<double> ae_fffat_adj{4};
    CalcArray<rt::Value> ainitialcost; // column 1 the caption, 2 on the costs
    CalcArray<double> afinalcost;      // column 1 holds 0
    CalcArray<int> acostsubtotrowindex{1};
    int ncosttotrows = 0;
    double nlocaledefaultmultiplier = 0;
    double nlocaleusednoadjmultiplier = 0, nlocaleuseddefaultmultiplier = 0,
           nlocaleusedusermultiplier = 0;
    double necodefaultnoadjmultiplier = 0, necodefaultusermultiplier = 0;
    // The base of the economic adjustment: the dollar year of the default unit costs and its
    // index values (0 when the index tables lack the year).
    int ncpibaseyear = 0, ngdpbaseyear = 0;
    double ncpibaseindex = 0, ngdpbaseindex = 0;
    double npolyufa = 0, npolyufb = 0;
    bool lgotinjuriesdata = false, lgotkabcodata = false;

    // Results.
    double neavgfatalities = 0, neavgmais25 = 0, neavgmais1 = 0;
    CalcArray<double> aobservedusage{3};
    CalcArray<rt::Value> ainitrep{21, 2};

protected:
    // The unit-cost view's field for cost-array column j (1 to navgcosttotcol).
    virtual QString costcolumnfield(int j) const;
    // Re-runs a view with its parameters; the cursor then stands on the first row.
    ReferenceCursor& requeryview(const QString& alias, int year,
                                 const std::optional<QString>& state = std::nullopt,
                                 std::optional<int> costyear = std::nullopt);
    // Shows a data message in a plain message box.
    static void report(const QString& message);
    // Fields <prefix>1 to <prefix>5 of a view's current row into a 5-element array, and their sum.
    static void loadseverities(const ReferenceCursor& view, const QString& prefix,
                               CalcArray<double>& target, double& total);
    // A row's order number or index when it is a whole number from 1 to 7, else 0.
    static int rowindex(const rt::Value& v);
    // Fills a 5 by 7 KABCO array from a KABCO view; a row whose ord is outside 1 to 7 is
    // reported as "Data Error : <what> Data for element '<kabco>' is not set!!".
    void loadkabco(const ReferenceCursor& view, CalcArray<double>& target, const QString& what);
    // Copies a figure and source rows from a into rows of ainitrep.
    void copyinitrep(const CalcArray<rt::Value>& a, int fromrow, int torow, int count);

private:
    ReferenceViews& m_views;
    QMap<QString, ReferenceCursor> m_cursors; // by alias in lower case
};
