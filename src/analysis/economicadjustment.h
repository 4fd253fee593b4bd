#pragma once
// EconomicAdjustment: the "Adjust to Current Dollars?" rule of the unit costs pages (the belt and
// helmet wizards' and the crash-cost wizard's), which takes the default unit costs from the
// dollars of their year to the dollars of another.
//
// The default costs are in the dollars of the calculator's ncostdatayear (2004); that is the
// base year of both price-index adjustments, and the calculator loads that year's index from the
// reference database's index tables (v_CPIU: CPI-U, 1982-84 = 100; v_GDPDef: the GDP implicit
// price deflator, 2017 = 100) when the unit costs are loaded. The user types the index of the
// year the costs are wanted in, on the same basis.
//
//   option            factor                        dollar year of the costs
//   1 No Adjustment   1 (necodefaultnoadjmultiplier) ncostdatayear
//   2 CPI Based       projected / base CPI-U        the projected year
//   3 GDP Based       projected / base deflator     the projected year
//   4 User Provided   the user's factor (1 to start) the user's data year
//
// Next is refused while the dollar year is 0 or less ("Please Enter Data Year"), and under CPI
// or GDP while either index is 0 or less: a projected index the user has not typed ("Please
// Enter Projected Index"), or a base year the index table does not hold.
//
//   EconomicAdjustment::Boxes b = EconomicAdjustment::defaults(2, calc);
//   // b.baseyear 2004, b.baseindex 188.9, b.projindex 0, b.factor 0
//   EconomicAdjustment::factor(2, 188.9, 195.3, 0, calc) == 195.3 / 188.9
//   EconomicAdjustment::refusal(2, 2005, 188.9, 0) == "Please Enter Projected Index"
#include <QString>
#include <optional>

class acalcmain;

class EconomicAdjustment {
public:
    enum Option { NoAdjustment = 1, CPIBased = 2, GDPBased = 3, UserProvided = 4 };

    // What the page's boxes take when the user chooses an option. The indexes are given only
    // for CPI and GDP, whose boxes the choice resets.
    struct Boxes {
        double baseyear = 0;
        std::optional<double> baseindex;
        std::optional<double> projindex;
        double factor = 0;
    };
    static Boxes defaults(int option, const acalcmain& calc);

    // The factor in force: by index for CPI and GDP (0 while the base index is 0), the user's
    // for "User Provided", 1 otherwise.
    static double factor(int option, double baseindex, double projindex, double userfactor,
                         const acalcmain& calc);
    static double dollaryear(int option, double projyear, double userdatayear,
                             const acalcmain& calc);
    // Why Next may not leave the page; empty when it may.
    static QString refusal(int option, double dollaryear, double baseindex, double projindex);

    // The hot link of the index adjustments; nothing for the other options. The address is the
    // setting "[Web Addresses] CPI Data" or "GDP Data" (a shipped default when the entry is
    // missing or empty); the page's hot link button opens it (aqvhyperlinkbutton).
    struct HotLink {
        QString caption;
        qint64 helpid = 0;
        QString address;
    };
    static std::optional<HotLink> hotlink(int option);

    // The label of the index boxes.
    static QString indexcaption(int option);

    static constexpr const char* kSettingsSection = "Web Addresses";
    static constexpr const char* kDefaultCpiAddress = "https://www.bls.gov/cpi/data.htm";
    static constexpr const char* kDefaultGdpAddress =
        "https://www.bea.gov/data/prices-inflation/gdp-price-index";
};
