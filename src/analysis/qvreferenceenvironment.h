#pragma once
// QVReferenceEnvironment: the data environment of a form that reads the reference database
// BELTDAT, holding one read-only cursor per reference view its calculator names
// (ReferenceViewCursor), each opened without data. The first view is the environment's initial
// alias. The database is found through the settings: the section that DBCLOCATION_LOCALKEY
// names, entry BELTDAT, gives its folder ("DATA\" in a fresh installation).
//
//   class QVVelkarEnvironment : public QVReferenceEnvironment { ... {"v_Velkar", "v_Fats", ...} };
//   env.Init();   // v_Velkar, v_Fats, ... open in the form's session, no rows yet
#include "core/data/cdataenvironment.h"

class QVReferenceEnvironment : public CDataEnvironment {
    Q_OBJECT
public:
    explicit QVReferenceEnvironment(QStringList views, QObject* parent = nullptr);
    void LoadCursors() override;

private:
    QStringList m_views;
};
