/*
 * Points the shared calculator at the motorcycle views and copies their figures into its members.
 * getstatefatdata reads whatever row the state cursor stands on, so the state has to be located
 * first, while seteavgarray moves to the top row by itself.
 */
#include "analysis/helmetusecalc.h"

helmetusecalc::helmetusecalc(ReferenceViews& views) : velkarcalc(views) {
    cstatealias = QStringLiteral("v_MotorCyc");
    cfatalias = QStringLiteral("v_MotorCyc");
    cnonfatfld = QStringLiteral("NonFatRat_Const");
    cinjuryseverityalias = QStringLiteral("v_Mot_AISDist");
    ckabcoalias = QStringLiteral("v_MCKabco");
    ceavgalias = QStringLiteral("v_MCAvg_E");
    aeavg.dimension(1, 3);
}

void helmetusecalc::getstatefatdata() {
    const ReferenceCursor& state = cursor(cstatealias);
    // The state's figure also serves as the total, since no vehicle or seat choice narrows it
    // here.
    nstatetotfatalities = state.value(QStringLiteral("fatals")).toDouble();
    ntotfatalities = nstatetotfatalities;
    nnonfatrate = state.value(cnonfatfld).toDouble();
    ndefaultusagerate = state.value(QStringLiteral("use")).toDouble();
}

void helmetusecalc::setinjuriesseverityarray() {
    // The motorcycle severity view names its shares MAIS_1 to MAIS_5.
    loadseverities(cursor(cinjuryseverityalias), QStringLiteral("MAIS_"), ainjuryseverity,
                   ntotinjuryseverity);
}

void helmetusecalc::seteavgarray() {
    ReferenceCursor& view = cursor(ceavgalias);
    view.goTop();
    // The columns run from fatal down to MAIS 1, the reverse of the MAIS order, so the level is
    // not the index.
    aeavg.dimension(1, 3);
    aeavg(1, 1) = view.value(QStringLiteral("fatals")).toDouble();
    aeavg(1, 2) = view.value(QStringLiteral("mais2_5")).toDouble();
    aeavg(1, 3) = view.value(QStringLiteral("mais_1")).toDouble();
}

void helmetusecalc::setinitrepousagedata(const CalcArray<rt::Value>& a) { copyinitrep(a, 1, 4, 6); }
