#pragma once
// helmetusecalc: the helmet-use wizard's calculator.
//
// One motorcycle view gives the state, its fatalities, its non-fatal injury rate and its default
// helmet use; the fatalities page finds the state's row in it and nothing is requeried for the
// state. There is one effectiveness row (aeavg is 1 by 3: fatal, MAIS 2-5, MAIS 1), and rows 4
// to 9 of the input summary carry the helmet usage rates that the helmet rates page works out.
//
//   helmetusecalc calc(views);
//   calc.requerystatedata();                                   // v_MotorCyc, every state
//   calc.cursor(calc.cstatealias).locate(calc.cstatefld, "Ohio");
//   calc.getstatefatdata();                                    // fatals, use of Ohio's row
#include "analysis/velkarcalc.h"

class helmetusecalc : public velkarcalc {
public:
    explicit helmetusecalc(ReferenceViews& views);

    void getstatefatdata() override;
    void setinjuriesseverityarray() override;
    void seteavgarray() override;
    // a: 6 rows by 2 (figure, source); rows 4 to 9 of ainitrep = rows 1 to 6 of a.
    void setinitrepousagedata(const CalcArray<rt::Value>& a) override;

    // Percent, written by getstatefatdata and the helmet rates page.
    double nstatetotfatalities = 0;
    double ndefaultusagerate = 0;
    double nfusagerate = 0, nm25usagerate = 0, nm1usagerate = 0;
    double nadjustedfusagerate = 0, nadjustedm25usagerate = 0, nadjustedm1usagerate = 0;
    double nfuturefusagerate = 0, nfuturem25usagerate = 0, nfuturem1usagerate = 0;
};
