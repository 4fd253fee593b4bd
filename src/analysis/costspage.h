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

private:
    void setlocaleused(double multiplier);
    bool refuse(const QString& message) const;
    Box* m_cells[kRows + 1][8] = {};
    aLabel* m_labels[kRows + 1] = {};
};

class beltcostpage : public costspage {
    Q_OBJECT
public:
    explicit beltcostpage(QWidget* parent = nullptr);
};
