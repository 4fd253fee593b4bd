#pragma once
// CPathTools: the helper for file and folder names (take the file name, the stem, the folder or
// the drive of a path, add a trailing backslash, test that a folder exists) and for cut, copy and
// paste of the selection of the focused window.
//
// Its operations are the functions of the run time's path-and-file tools library (see
// rt::fs::fileToolsLibrary), which the helper loads when it is set up unless it is loaded
// already; it then releases the library again when it goes, but never a library that somebody
// else loaded. The library file is looked for in the run time's folder, then in the program
// folder; when it is in neither, the helper shows the NOPATHTOOLS_LOC message and refuses to be
// created (Init answers false).
//
//   CPathTools tools;
//   if (tools.Init()) {
//       tools.addbs("DATA")          // "DATA\"
//       tools.isdir("..\\MASTLETT\\") // true when the folder exists, with or without the backslash
//   }
//
// A call that finds the library gone loads it again and repeats itself; when that cannot be done
// the error goes on to the caller. Any other error inside the helper shows the "CPathTools Error"
// box, and the operation answers an empty result.
#include "core/app/ccustom.h"
#include "platform/value/value.h"

#include <QList>
#include <QString>

class CPathTools : public ccustom {
    Q_OBJECT
    Q_PROPERTY(bool lloaded MEMBER lloaded)
    Q_PROPERTY(QString clibrary MEMBER clibrary)
    Q_PROPERTY(bool lerror MEMBER lerror)
public:
    using ccustom::ccustom;
    ~CPathTools() override;

    bool Init() override;
    bool loadlib();

    int drivetype(const QString& drive);
    QString justfname(const QString& path);
    QString juststem(const QString& path);
    QString justpath(const QString& path);
    QString justdrive(const QString& path);
    QString justpathnodrive(const QString& path);
    QString addbs(const QString& path);
    bool isdir(const QString& path);
    QString cleandir(const QString& path);
    void cut();
    void copy();
    void paste();

    // What follows an error inside the helper: the failed call is made again, the error goes on
    // to the caller, or the operation goes on without a result.
    enum class ErrorOutcome { Retry, Raise, Resume };
    ErrorOutcome Error(int nerror, const QString& cmethod, int nline);
    // Releases the library when this helper loaded it; runs when the helper goes.
    void Destroy();

    bool lloaded = false;   // the library is available to this helper
    QString clibrary;       // the library's full file name, when this helper loaded it
    bool lerror = false;    // set while the library is being loaded again after an error

private:
    // Calls a function of the library; each method is named after the function it calls.
    rt::Value tool(const char* function, const QList<rt::Value>& args, int line);
};
