/*
 * Registers the environment by name at start-up and hands its views to the base class, which opens
 * them through LoadCursors.
 */
#include "analysis/qvhelmetuseenvironment.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("analysis", "QVHelmetUseEnvironment", "CDataEnvironment",
                                         [] { return new QVHelmetUseEnvironment; });
} // namespace

// The names match cursor classes registered in referenceviewcursor.cpp; v_MotorCyc has to stay
// first.
QVHelmetUseEnvironment::QVHelmetUseEnvironment(QObject* parent)
    : QVReferenceEnvironment({"v_MotorCyc", "v_Mot_AISDist", "v_InjAdjVII", "v_MCKabco",
                              "v_Velkar2", "v_FatRates", "v_ElQuad", "v_EInfo", "v_Quad",
                              "v_MCAvg_E", "v_AvgCosts", "v_BeltCost", "v_PolyUF", "v_CPI", "v_GDP"},
                             parent) {}
