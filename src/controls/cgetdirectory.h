#pragma once
// cgetdirectory: a folder picker over no settings entry: a text box txtGetDir and a "..." button
// cmdGetDir that Tab does not reach. The button opens the folder chooser with the prompt cmessage,
// starting at the box's text; a folder chosen goes into the box, and the focus goes back to the
// box either way. Leaving the box empty shows "<DIRNOTFOUND_LOC>: " through ErrorMsg and lets the
// focus go; leaving it with a path that is no existing folder opens the chooser as the button
// does, and the focus stays in the box.
//
//   box "/nowhere" and Tab -> the chooser "Select Directory Path" opens at "/nowhere"
#include "core/basecontrols/ccontainerwidget.h"

#include <QString>

class ctextbox;
class cCommandButton;

class cgetdirectory : public ccontainerwidget {
    Q_OBJECT
    Q_PROPERTY(QString cmessage MEMBER cmessage)
public:
    explicit cgetdirectory(QWidget* parent = nullptr);
    bool Init() override;
    // What the button does: the chooser, then the focus back in the box.
    void choosefolder();
    // The check when the box is left; false keeps the focus in the box.
    bool leavebox();

    ctextbox* txtGetDir = nullptr;
    cCommandButton* cmdGetDir = nullptr;
    QString cmessage = QStringLiteral("Select Directory Path");

private:
    // Puts a chosen folder into the box; false when the chooser was cancelled.
    bool pickfolder();
};
