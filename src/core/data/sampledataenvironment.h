#pragma once
// SampleDataEnvironment: a data environment described by its database, cursor classes and save
// list alone, as the sample database's environments are (bugssampleclasses.cpp registers each
// under its own class name: BugsEnvironment, BugListEnvironment, ...). It behaves as a concrete
// CDataEnvironment subclass whose LoadCursors fills those lists; one that lists no cursor opens
// nothing.
//
//   SampleDataEnvironment env("BUGS", {"v_Bugs"}, {{"v_Bugs", false}});
//   env.Init();   // the session has v_Bugs open on lv_Bugs of BUGS.DBC
#include "core/data/cdataenvironment.h"

class SampleDataEnvironment : public CDataEnvironment {
    Q_OBJECT
public:
    SampleDataEnvironment(const QString& database, const QStringList& cursors,
                          const QList<SaveListRow>& saveList);

    void LoadCursors() override;

private:
    QStringList m_cursors;
    QList<SaveListRow> m_saveList;
};
