#pragma once
// QVGlobalSettingEnvironment: the data environment of the global options form: the reference
// database with no view open (the form keeps its three years in cursors of its own).
#include "analysis/qvreferenceenvironment.h"

class QVGlobalSettingEnvironment : public QVReferenceEnvironment {
    Q_OBJECT
public:
    explicit QVGlobalSettingEnvironment(QObject* parent = nullptr);
};
