#pragma once
// crashinjuriespage: the crash-cost wizard's injuries page. It is the injuries page
// (injuriespage: reported and unreported injuries by MAIS level from their sources) with two
// rows that crash costs need besides, each reported, unreported and total, all computed:
//
//   Fatal   reported = the fatalities (ntotfatalities) under "Default MAIS", else as it was;
//           unreported = F / (1 - nfatalunreprate) - F under "Default Data", rounded, else 0
//   PDO     reported = (reported injuries in total + ntotfatalities) x the PDO rate in force
//           (npdouserselectedrate), rounded; unreported = P / (1 - npdounreprate) - P, rounded,
//           whatever the unreported source
//
// A share of 1 (every case unreported) leaves nothing to scale up from: its unreported count
// is 0. The unreported heading reads "Unreported Injury And PDO".
//
// Leaving the page hands the calculator the whole incidence (ainitrepinc, 8 by 4): MAIS 1 to 5,
// all injuries, fatal and PDO by reported, unreported, total and source ("USER" for the MAIS
// rows when either source is detail data, for the total row when either is total data, for
// both when the reported injuries come from the user's KABCO counts, for the fatal row when the
// fatalities are the user's, for the PDO row when the rate is; else "Korta Jex").
//
//   100 fatalities, share 0.05, defaults: Fatal 100, 5 (100 / 0.95 - 100 = 5.26), 105
//   injuries 20, fatalities 5, rate 4, share 0.5: PDO 100, 100, 200
#include "analysis/calcarray.h"
#include "analysis/injuriespage.h"
#include "platform/value/value.h"

class drumseycalc;

class crashinjuriespage : public injuriespage {
    Q_OBJECT
public:
    explicit crashinjuriespage(QWidget* parent = nullptr);

    void setpagedata() override;
    void clearunrepdata() override;
    void setinitrepodata() override;
    void leftunrepbox(int n) override;

    void setdefaultrepfatpdovalues();
    void setdefaultunrepfatpdovalues();
    // Row `row` of the incidence under construction from the boxes txt<stem>Rep, ...Unrep,
    // ...Tot, with its source.
    void setinitialrepodatarow(CalcArray<rt::Value>& table, int row, const QString& stem,
                               const QString& tag) const;

    Box* txtFatalRep = nullptr;
    Box* txtFatalUnrep = nullptr;
    Box* txtFatalTot = nullptr;
    Box* txtPDORep = nullptr;
    Box* txtPDOUnrep = nullptr;
    Box* txtPDOTot = nullptr;

private:
    drumseycalc* calc() const;
    void setpdovalues();
    void settotals();
};
