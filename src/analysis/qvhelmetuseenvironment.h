#pragma once
// QVHelmetUseEnvironment: the data environment of the helmet-use wizard: the views helmetusecalc
// reads, the motorcycle state view v_MotorCyc first, with the belt usage views its usage-rate
// loading re-runs too.
#include "analysis/qvreferenceenvironment.h"

class QVHelmetUseEnvironment : public QVReferenceEnvironment {
    Q_OBJECT
public:
    explicit QVHelmetUseEnvironment(QObject* parent = nullptr);
};
