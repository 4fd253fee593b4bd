#pragma once
// cgetdir: the folder (ndirfile 1, the default) or file (ndirfile 2) preference: a path text box
// txtdirfile and a "..." button cmddirfile. cvalue is the path shown; Refresh makes it the value
// (cpreferencevalue) and shows it. The path kinds never mark the form's data as changed.
//
// Typing is checked when the box is left:
//   folder: the text, trimmed, gains a trailing separator (the path tools' addbs, a backslash);
//     a folder that does not exist is refused with "<DIRNOTFOUND_LOC>: <path>" unless lallownew
//     (nothing is created);
//   file: a file that exists is taken, an empty box only with lallowblank; otherwise the refusal
//     is "<FILENOTEXIST_LOC><name>".
//   A refusal shows the message through ErrorMsg, puts cvalue back into the box and keeps the
//   focus there.
// The button opens the folder chooser (prompt cdisplaymessage, starting in cvalue or the current
// folder) or the file-open dialog (cfileextensions, cdisplaymessage, copenbuttoncaption,
// nbuttontype); a choice becomes cvalue (a file relative to the current folder when
// lminimumpath and that is shorter); a cancel changes nothing.
//
//   typed "/srv/data" (a folder) and Tab -> cvalue and cpreferencevalue "/srv/data\"
//
// The folder test and the separator come from the application's path tools (goApp's oPathTools);
// without them the control sets up path tools of its own.
#include "controls/cgetdirfile.h"

class CPathTools;
class cdirfiletextbox;
class cdirfilecommandbutton;

class cgetdir : public cgetdirfile {
    Q_OBJECT
public:
    explicit cgetdir(QWidget* parent = nullptr);
    bool Init() override;
    void getpreferencevalue() override;
    void displayvalues() override;
    Q_INVOKABLE void Refresh();
    // The check of what was typed, run by the text box's Valid; false when it was refused.
    bool acceptTyped();

    cdirfiletextbox* txtdirfile = nullptr;
    cdirfilecommandbutton* cmddirfile = nullptr;

private:
    CPathTools& pathtools();
    void refuse(const QString& message);

    CPathTools* m_ownPathTools = nullptr;
};
