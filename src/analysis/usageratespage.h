#pragma once
// usageratespage: the safety-belt use of the base year, the current year and the future goal,
// turned into the two forms the results need: observed usage (what observation surveys give)
// and usage in potentially fatal crashes. The belt-use wizard's page after the injuries page.
//
// Two paths (opgRateSource): 1 "Observation Survey": the rates typed (or the state's survey
// rate for the base year) are observed usage; each is turned into usage in potentially fatal
// crashes by the quadratic model, (a u + b u^2) / e. 2 "Fatal Injury Usage": the rates are
// usage among the fatalities; each is adjusted into usage in potentially fatal crashes with the
// average effectiveness E, u / (1 - E (1 - u)), and that into observed usage by the formula of
// the reference data (UsageFormula), capped at 100. The base rate and year are the state's
// (opgDefaultData 1) or the user's (2); a state without reference data for the path takes the
// user's.
//
// Every rate box computes with the rate it holds, not the one decimal it shows: 67.456 shows as
// 67.5 and computes as 67.456. A typed rate below 0 ("Rate Can Not Be Negative") or above 100
// ("Rate must be between 0 AND 100") is refused and the box keeps the focus.
//
// A rate box the user never typed into still holds its start value 0, and that 0 is no rate: a
// rate counts as given when it is not 0, when the user typed it (a typed 0 is a rate), or, for
// the base year, when it is the state's. Code that sets a box (a restore of the selections, a
// reset, a change of path) makes its figure the box's own again, given only when it is not 0.
// The input summary rows of a rate not given, and of what is worked from it, stay empty.
//
// The calculator gets, after every change, the path (nratesource), the base rate the
// effectiveness averages weight with (nufb), the averages (seteavg) and the observed usage
// (aobservedusage); on Next also the input summary rows 4 to 9 and 19 to 21 and the current year.
//
//   observation, a = 1.2, b = -0.3, e = 0.9: observed 80 -> 85.333... (shows 85.3)
//   fatal, E = 0.45: fatal usage 50 -> 64.516... (shows 64.5)
#include "analysis/aqvwizardpage.h"
#include "analysis/pagecontrols.h"
#include "analysis/usageformula.h"

#include <QSet>

namespace usagemath {
// Percent in and out; a zero divisor gives 0.
double observedtopotential(double rate, double a, double b, double e);
double fataltopotential(double rate, double E);
double potentialtoobserved(double rate, const UsageFormula& f);
} // namespace usagemath

class usageratespage : public aqvwizardpage {
    Q_OBJECT
public:
    using Box = hooked<aqvtextbox>;
    enum Path { Observation = 1, Fatal = 2 };
    enum Source { DefaultData = 1, UserData = 2 };

    explicit usageratespage(QWidget* parent = nullptr);

    bool Init() override;
    bool AllowAccess() override;
    bool AllowNext() override;
    Q_INVOKABLE void refreshobjects();
    void showvehseatcombinations();
    void setenabledobj();
    void setpagedata();
    void clearpagedata();
    void setrateobservationdata();
    void setratefataldata();
    void setinitrepodata();
    double findobservedusagerate(double rate);
    double findfataladjustedrate(double rate);
    double findfatalobservedusg(double rate);

    int path() const;
    int source() const;
    // Whether the rate box holds a rate the user gave (or the state's base rate); see above.
    bool given(const Box* box) const;
    // Whether the reference data hold the state's base rate for the path shown.
    bool hasdefaults();

    hooked<aqvoptiongroup>* opgRateSource = nullptr;
    hooked<aqvoptiongroup>* opgDefaultData = nullptr;
    aLabel* lblObsFatArea = nullptr;
    aLabel* lblObsFatObserved = nullptr;
    aLabel* lblObsFatFatal = nullptr;
    Box* txtObsFatBaseYear = nullptr;
    Box* txtObsFatBaseObsrved = nullptr;
    Box* txtObsFatBasePotential = nullptr;
    Box* txtObsFatCurrYear = nullptr;
    Box* txtObsFatCurrObsrved = nullptr;
    Box* txtObsFatCurrPotential = nullptr;
    Box* txtObsFatFutureObsrved = nullptr;
    Box* txtObsFatFuturePotential = nullptr;
    Box* txtUsgBaseYear = nullptr;
    Box* txtUsgBaseObsrved = nullptr;
    Box* txtUsgBasePotential = nullptr;
    Box* txtUsgCurrYear = nullptr;
    Box* txtUsgCurrObsrved = nullptr;
    Box* txtUsgCurrPotential = nullptr;
    Box* txtUsgFutureObsrved = nullptr;
    Box* txtUsgFuturePotential = nullptr;
    hooked<aqvcheckbox>* chkPC = nullptr;
    hooked<aqvcheckbox>* chkLT = nullptr;
    hooked<aqvcheckbox>* chkFS = nullptr;
    hooked<aqvcheckbox>* chkRS = nullptr;

private:
    Box* ratebox(const QString& name, int x, int y, qint64 help);
    Box* resultbox(const QString& name, const QString& mask, int x, int y);
    bool ratevalid(Box* box);
    void pathchanged();
    void sourcechanged();
    // The formula of the reference data, read once per entry of the page; a text that is no
    // formula is reported then and converts to 0.
    const UsageFormula* formula();

    QSet<const Box*> m_typed;
    std::optional<UsageFormula> m_formula;
    QString m_formulatext;
    bool m_formularead = false;
};
