/*
 * Registers the environment by name at start-up and supplies the view list that the base class
 * copies into aCursors in LoadCursors.
 */
#include "analysis/qvvelkarenvironment.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("analysis", "QVVelkarEnvironment", "CDataEnvironment",
                                         [] { return new QVVelkarEnvironment; });
} // namespace

// Each view named here has a cursor class in referenceviewcursor.cpp; v_Velkar has to stay first.
QVVelkarEnvironment::QVVelkarEnvironment(QObject* parent)
    : QVReferenceEnvironment({"v_Velkar", "v_Fats", "v_InjurySeverity", "v_InjAdjVII",
                              "v_KABCOTrans", "v_Velkar2", "v_FatRates", "v_ElQuad", "v_EInfo",
                              "v_Quad", "v_E_Avg", "v_AvgCosts", "v_BeltCost", "v_PolyUF", "v_CPI", "v_GDP"},
                             parent) {}
