/*
 * Registers the environment by class name during static initialisation, so that it can be created
 * from its name, and passes its view list to the base class, whose LoadCursors turns it into the
 * cursor list.
 */
#include "analysis/qvdrumseyenvironment.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("analysis", "QVDrumseyEnvironment", "CDataEnvironment",
                                         [] { return new QVDrumseyEnvironment; });
} // namespace

// Each name here is also a cursor class registered in referenceviewcursor.cpp.
QVDrumseyEnvironment::QVDrumseyEnvironment(QObject* parent)
    : QVReferenceEnvironment(
          {"v_Velkar",     "v_BeltCost",  "v_PDO_Stats",     "v_InjurySeverity", "v_CrashInjAdj",
           "v_KABCOTrans", "v_Velkar2",   "v_FatRates",      "v_ElQuad",         "v_EInfo",
           "v_Quad",       "v_E_Avg",     "v_CrshAlcoCosts", "v_PolyUF",         "v_AlcoRates",
           "v_AlcoKABCO",  "v_AlcoRules", "v_AlcoUnAdj",     "v_AlcoWeights",    "v_AlcoStat", "v_CPI", "v_GDP"},
          parent) {}
