/*
 * One C++ class serves all the reference views: a table of names is walked at start-up and each
 * name is registered as a class of its own, whose factory builds a cursor bound to that view.
 */
#include "analysis/referenceviewcursor.h"

#include "platform/object/classregistry.h"

namespace {

// The views of the reference database, each the name of its cursor class.
const char* const kReferenceViews[] = {
    "v_Velkar",         "v_MotorCyc",    "v_Fats",      "v_BeltCost",    "v_PDO_Stats",
    "v_InjurySeverity", "v_Mot_AISDist", "v_InjAdjVII", "v_CrashInjAdj", "v_KABCOTrans",
    "v_MCKabco",        "v_AlcoKABCO",   "v_Velkar2",   "v_FatRates",    "v_ElQuad",
    "v_EInfo",          "v_Quad",        "v_E_Avg",     "v_MCAvg_E",     "v_AvgCosts",
    "v_CrshAlcoCosts",  "v_PolyUF",      "v_AlcoRates", "v_AlcoRules",   "v_AlcoUnAdj",
    "v_AlcoWeights",    "v_AlcoStat",    "v_CPI",       "v_GDP",
};

// Initialising this constant is what runs the registrations; its value is not read.
[[maybe_unused]] const bool registered = [] {
    for (const char* view : kReferenceViews) {
        const QString name = QString::fromLatin1(view);
        // The factory runs after the loop has ended, so it captures its own copy of the name.
        rt::ClassRegistry::instance().add(QStringLiteral("analysis"), name,
                                          QStringLiteral("CDynamicViewCursor"),
                                          [name] { return new ReferenceViewCursor(name); });
    }
    return true;
}();

} // namespace

ReferenceViewCursor::ReferenceViewCursor(const QString& view, QObject* parent)
    : CDynamicViewCursor(parent) {
    ccursorsource = view;
    ReadOnly = true;
}
