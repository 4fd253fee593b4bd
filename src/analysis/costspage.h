#pragma once
// costspage: what a fatality and an injury of each MAIS level cost, brought to another dollar
// year (the economic adjustment) and to the locale (the locale adjustment). beltcostpage is the
// page of the belt-use and helmet-use wizards; the crash-cost wizard's unit cost page builds on
// this one (its entry, its Next, the rows and the adjustments).
//
// The economic adjustment (opgCurrent): 1 "No Adjustment" (multiplier 1, costs in the dollar
// year of the default costs, 2004); 2 "CPI Based" and 3 "GDP Based": projected index / base
// index, the base being the default costs' dollar year and its index from the reference data's
// index tables (CPI-U; the GDP deflator on the 1996 = 100 basis), the costs then in the
// projected year; 4 "User Provided": a typed factor, in a typed data year. The locale adjustment
// (opgLocale): 1 none, 2 the state's default factor, 3 a typed factor. The costs in force are
// the default costs times both multipliers (the calculator's makecostfinalarray), shown in the
// grid of up to 10 rows by MAIS 1 to 5 and Fatal; subtotal rows and the last (total) row bold.
//
// Next refuses a missing dollar year ("Please Enter Data Year") and an index of 0 under options
// 2 and 3 (it would price every injury at nothing), and writes the input summary rows 10 to 14:
// the fatal cost, the MAIS 2-5 cost (the MAIS 2 to 5 costs weighted by the injuries of each
// level), the MAIS 1 cost, the locale and the economic multipliers.
//
// The hot link under options 2 and 3 opens the CPI or GDP data page, web addresses that are
// settings ([Web Addresses] "CPI Data Page", "GDP Data Page"); only http and https addresses
// are opened.
//
//   CPI Based, projected index 196.8: multiplier 196.8 / 188.9, "Unit Cost Breakdown in <year> Dollars"
#include "analysis/aqvwizardpage.h"
#include "analysis/pagecontrols.h"

// A command button that opens its target address in the web browser.
class ahyperlinkbutton : public aqvcommandbutton {
    Q_OBJECT
    Q_PROPERTY(QString ctarget MEMBER ctarget)
public:
    explicit ahyperlinkbutton(QWidget* parent = nullptr);
    void Click() override;
    QString ctarget;
};

class costspage : public aqvwizardpage {
    Q_OBJECT
    Q_PROPERTY(bool lfirsttime MEMBER lfirsttime)
public:
    using Box = hooked<aqvtextbox>;
    enum Economic { NoAdjustment = 1, CPIBased = 2, GDPBased = 3, UserProvided = 4 };
    enum Locale { NoLocale = 1, DefaultLocale = 2, UserLocale = 3 };
    static constexpr int kRows = 10;

    explicit costspage(QWidget* parent = nullptr);

    bool Init() override;
    bool AllowAccess() override;
    bool AllowNext() override;
    Q_INVOKABLE void refreshobjects();
    virtual void setenabledobj();
    virtual void setpagedata();
    virtual void setinitrepodata();
    void setdefaultcurradjdata();
    void setdefaultlocadjdata();
    void setvisiblerows();
    void copyfromfinalarray();

    int economic() const;
    int localeoption() const;
    Box* cell(int row, int column) const { return m_cells[row][column]; }
    aLabel* rowlabel(int row) const { return m_labels[row]; }

    // Where the cost grid stands: the row captions from the page's left edge, `captionwidth`
    // wide, then the columns MAIS 1 (2) to Fatal (7) and on from `left`, one every `pitch`, each
    // `cellwidth` wide; the rows from kGridTop, one every kGridRowHeight. A cell is wide enough
    // for the largest figure the page shows in it, a caption for its longest caption.
    struct Grid {
        int captionwidth = 168, left = 180, pitch = 95, cellwidth = 92;
        int x(int column) const { return left + (column - 2) * pitch; }
    };
    static constexpr int kGridTop = 222, kGridRowHeight = 22;
    // Moves the row captions, the column headings and the cells onto the grid.
    void placegrid(const Grid& grid);
    const Grid& grid() const { return m_grid; }
    // The address a setting names for the CPI or GDP data page.
    static QString webaddress(const QString& entry, const QString& fallback);

    bool lfirsttime = true;
    hooked<aqvoptiongroup>* opgCurrent = nullptr;
    aLabel* lblEcoYear = nullptr;
    aLabel* lblEcoCostMulti = nullptr;
    aLabel* lblEcoBase = nullptr;
    aLabel* lblEcoProj = nullptr;
    Box* txtEcoBaseYear = nullptr;
    Box* txtEcoBaseCost = nullptr;
    Box* txtEcoProjYear = nullptr;
    Box* txtEcoProjCost = nullptr;
    Box* txtEcoAdjCost = nullptr;
    aLabel* lblAdjUserDataYear = nullptr;
    Box* txtAdjUserDataYear = nullptr;
    ahyperlinkbutton* cmdHotLink = nullptr;
    hooked<aqvoptiongroup>* opgLocale = nullptr;
    Box* txtLocaleDefault = nullptr;
    Box* txtLocaleUsed = nullptr;
    aLabel* lblCostBreakdown = nullptr;
    // A fixed caption of the last row, shown in place of the cost data's (the belt-use page's
    // "TOTAL" beside the dollar totals); none on a page without it.
    aLabel* lblTotal = nullptr;

private:
    void setlocaleused(double multiplier);
    bool refuse(const QString& message) const;
    Box* m_cells[kRows + 1][8] = {};
    aLabel* m_labels[kRows + 1] = {};
    aLabel* m_headings[8] = {};
    Grid m_grid;
};

class beltcostpage : public costspage {
    Q_OBJECT
public:
    explicit beltcostpage(QWidget* parent = nullptr);
};
