#pragma once
// helmetratespage: the helmet use of the helmet-use wizard for three crash outcomes (MAIS 1,
// MAIS 2-5, fatal): the usage rate, the adjusted rate worked out from it with the helmet's
// effectiveness against that outcome, and the future rate the user types (rows 1 to 3, columns
// 1 to 3 of the boxes txt<row><column>).
//
// The usage rates come from opgRateSource: 1 "Default" (the state's rate for all three), 2
// "KABCO" (injury counts and a helmet rate per KABCO category, cntKABCO, turned into MAIS
// rates through the KABCO-to-MAIS translation), 3 "MAIS" (a helmet rate per MAIS level,
// cntMAIS), 4 "User Data" (typed); under 2 and 3 the fatal rate is typed. MAIS 2-5 is the MAIS
// 2 to 5 rates weighted by the reported injuries of each level. The adjusted rate of a usage u
// with effectiveness e is u / (u + (1 - e)(1 - u)) x 100, 0 when that divisor is 0. Every change
// recomputes the page and the calculator's nine rates at once; Next writes the input summary
// rows 4 to 9, each tagged with where it came from: an adjusted rate "Korta Jex" under "Default"
// and "USER" under the other sources, a future rate (always typed) "USER".
//
//   default 60 %, fatal effectiveness .3: adjusted fatal rate 0.6 / (0.6 + 0.7 x 0.4) = 68.18...
#include "analysis/aqvwizardpage.h"
#include "analysis/pagecontrols.h"

#include "analysis/calcarray.h"

#include <array>

namespace helmetmath {
double getadjrate(double u, double e);
// The helmeted share of the injured by MAIS level from KABCO counts and their helmet rates
// (percent), through the translation matrix (5 by 7); a level without injured gives 0.
std::array<double, 5> kabcorates(const std::array<double, 7>& counts, const std::array<double, 7>& rates,
                                 const CalcArray<double>& matrix);
// MAIS 1 and MAIS 2-5 usage from the five MAIS rates and the reported injuries (7 elements:
// MAIS 1 to 5, 2-5, all).
std::pair<double, double> maisusage(const std::array<double, 5>& rates, const CalcArray<double>& reported);
} // namespace helmetmath

class helmetkabcoselection : public aqvcontainer {
    Q_OBJECT
public:
    explicit helmetkabcoselection(QWidget* parent = nullptr);
    hooked<aqvtextbox>* txtKABCO[8] = {};
    aachoratetextbox* txtKABCORate[8] = {};
};

class helmetmaisrates : public aqvcontainer {
    Q_OBJECT
public:
    explicit helmetmaisrates(QWidget* parent = nullptr);
    aachoratetextbox* rate(int level) const { return m_rates[level]; }

private:
    aachoratetextbox* m_rates[6] = {};
};

class helmetratespage : public aqvwizardpage {
    Q_OBJECT
public:
    using Box = hooked<aqvtextbox>;
    enum Source { Default = 1, KABCO = 2, MAIS = 3, UserData = 4 };

    explicit helmetratespage(QWidget* parent = nullptr);

    bool Init() override;
    bool AllowAccess() override;
    bool AllowNext() override;
    Q_INVOKABLE void refreshobjects();
    void setenabledobj();
    void setpagedata();
    void setinitrepodata();

    int source() const;
    Box* box(int row, int column) const { return m_boxes[row][column]; }

    hooked<aqvoptiongroup>* opgRateSource = nullptr;
    helmetkabcoselection* cntKABCO = nullptr;
    helmetmaisrates* cntMAIS = nullptr;

private:
    Box* m_boxes[4][4] = {};
};
