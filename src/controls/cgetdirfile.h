#pragma once
// cgetdirfile: the base of the preference controls. Each stands for one entry of the settings
// file: Init loads the entry (the value set beforehand is the default for a missing entry), the
// user's change stays in memory, and only the form's OK stores it (writepreferencevalue) and
// applies it to the run-time setting named by csetcommand (setpreferencevalue).
//
//   pref->cpreferencesection = "Default Setup";  pref->cpreferencename = "glSetBeep";
//   pref->cpreferencevalue = "OFF";  pref->csetcommand = "BELL";
//   pref->Init();                 // entry missing: cpreferencevalue "OFF", lchkpreference false
//   pref->writepreferencevalue(); // [Default Setup] glSetBeep=OFF
//   pref->setpreferencevalue();   // SET BELL OFF
//
// The path kinds (ndirfile 1 a folder, 2 a file) show their value cvalue in a text box and pick
// it with displayvalues(); the other kinds have no picker. Init gives a path kind without a
// prompt of its own the prompt "Please select a directory." or "Please select a file to open.".
//
// The control tells its form when it gets and loses the focus (gotFocus, lostFocus), so that a
// form can show a help text for it.
#include "core/basecontrols/ccontainerwidget.h"

#include <QString>

class cgetdirfile : public ccontainerwidget {
    Q_OBJECT
    Q_PROPERTY(QString cpreferencesection MEMBER cpreferencesection)
    Q_PROPERTY(QString cpreferencename MEMBER cpreferencename)
    Q_PROPERTY(QString cpreferencevalue MEMBER cpreferencevalue)
    Q_PROPERTY(QString csetcommand MEMBER csetcommand)
    Q_PROPERTY(int ndirfile MEMBER ndirfile)
    Q_PROPERTY(QString cvalue MEMBER cvalue)
    Q_PROPERTY(bool lchkpreference MEMBER lchkpreference)
    Q_PROPERTY(bool lallowblank MEMBER lallowblank)
    Q_PROPERTY(QString cdisplaymessage MEMBER cdisplaymessage)
    Q_PROPERTY(QString copenbuttoncaption MEMBER copenbuttoncaption)
    Q_PROPERTY(QString cfileextensions MEMBER cfileextensions)
    Q_PROPERTY(int nbuttontype MEMBER nbuttontype)
    Q_PROPERTY(bool lallownew MEMBER lallownew)
    Q_PROPERTY(bool lminimumpath MEMBER lminimumpath)
public:
    explicit cgetdirfile(QWidget* parent = nullptr);
    bool Init() override;

    Q_INVOKABLE virtual void getpreferencevalue();
    // False when the settings file could not take it (the application has reported why).
    Q_INVOKABLE bool writepreferencevalue();
    Q_INVOKABLE void setpreferencevalue();
    // The picker of the path kinds; the check box, list, number and option kinds have none.
    Q_INVOKABLE virtual void displayvalues() {}

    QString cpreferencesection;
    QString cpreferencename;
    QString cpreferencevalue;
    QString csetcommand;
    int ndirfile = 0;
    QString cvalue;
    bool lchkpreference = false;
    bool lallowblank = false;        // an empty file name is accepted
    QString cdisplaymessage;         // the picker's prompt
    QString copenbuttoncaption = QStringLiteral("Open");
    QString cfileextensions;         // the file types the file-open dialog offers
    int nbuttontype = 0;             // the file-open dialog's button set (0: open and cancel)
    bool lallownew = false;          // a folder that does not exist is accepted
    bool lminimumpath = false;       // a picked file is kept relative to the current folder

    // Marks the form's data as changed, when the form keeps such a flag (ldatamodified).
    void datamodified();

Q_SIGNALS:
    void gotFocus();
    void lostFocus();

protected:
    // cpreferencevalue takes the stored entry; a missing one leaves the value set beforehand.
    void loadentry();
};
