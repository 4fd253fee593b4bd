#pragma once
// QVVelkarEnvironment: the data environment of the belt-use wizard: the views velkarcalc reads,
// the state view v_Velkar first.
#include "analysis/qvreferenceenvironment.h"

class QVVelkarEnvironment : public QVReferenceEnvironment {
    Q_OBJECT
public:
    explicit QVVelkarEnvironment(QObject* parent = nullptr);
};
