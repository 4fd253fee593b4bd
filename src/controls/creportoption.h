#pragma once
// creportoption: the panel on which a report's output is chosen: " Output Destination" with
// "Print Pre\<view" (the default), "Send to \<Printer" and "Send to \<File", the number of copies
// (two digits, 1 at the start), the page range "Starting Page " / "Ending Page " (1 to 365) shown
// for the printer only, and the file name (eight characters) shown for a file only.
//
//   panel.opgOutput->choose(2)  -> the page range shows, the file name hides
#include "core/basecontrols/ccontainerwidget.h"

class cLabel;
class coptiongroup;
class cspinner;
class ctextbox;

class creportoption : public ccontainerwidget {
    Q_OBJECT
public:
    explicit creportoption(QWidget* parent = nullptr);
    bool Init();
    // Shows and hides the parts that belong to the chosen destination.
    void outputchanged();

    coptiongroup* opgOutput = nullptr;
    ctextbox* txtCopies = nullptr;
    cspinner* spnStart = nullptr;
    cspinner* spnEnd = nullptr;
    ctextbox* txtFile = nullptr;
    cLabel* lblStart = nullptr;
    cLabel* lblEnd = nullptr;
    cLabel* lblFile = nullptr;
};
