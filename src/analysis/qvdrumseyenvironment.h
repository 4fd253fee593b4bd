#pragma once
// QVDrumseyEnvironment: the data environment of the crash-cost wizard: the views drumseycalc
// reads, the state view v_Velkar first, with the alcohol views.
#include "analysis/qvreferenceenvironment.h"

class QVDrumseyEnvironment : public QVReferenceEnvironment {
    Q_OBJECT
public:
    explicit QVDrumseyEnvironment(QObject* parent = nullptr);
};
