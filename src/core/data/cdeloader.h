#pragma once
// CDELoader: makes the data environments of a form, inside the form's data session, before the
// form's own Init runs. The form names its environment class in cdataenvironment; while the change
// log is kept, the log environment (clogenvironment) is made first.
//
// Each environment is tried up to ten times; a try whose cursors all opened ends the tries. When
// the cursors still fail after the tenth, the error is fatal: "System Error!  " and the message in
// a stop box, a row in the error log, no exit question, and the program ends. When the environment
// found no database file, Init answers false and the form is not made. A class that does not exist
// leaves its reference empty without a word. afterdataload() runs once the environments exist.
//
//   CDELoader loader;
//   loader.cdataenvironment = "BugsEnvironment";
//   if (!loader.Init()) return false;        // the database is missing: no form
//   loader.oDataEnvironment->InitialSelectedAlias == "v_Bugs"
#include "core/data/cdataenvironment.h"
#include "core/app/ccustom.h"

#include <memory>

class CDELoader : public ccontainer {
    Q_OBJECT
    // The environment as the procedures that take "an object holding oDataEnvironment" read it.
    Q_PROPERTY(QObject* oDataEnvironment READ dataenvironmentobject)
public:
    using ccontainer::ccontainer;

    bool Init() override;
    // The hook that forms fill: their key-list cursor, their filtered list.
    virtual void afterdataload() {}
    // Drops both references.
    void Destroy();
    QObject* dataenvironmentobject() const { return oDataEnvironment.get(); }

    QString cdataenvironment;
    std::shared_ptr<CDataEnvironment> oDataEnvironment;
    QString clogenvironment = QStringLiteral("LogFileEnvironment");
    std::shared_ptr<CDataEnvironment> ologenvironment;

private:
    // Makes one environment with its tries; false when its database is missing.
    bool load(const QString& className, std::shared_ptr<CDataEnvironment>& into, bool& plErrorOccured);
};
