#pragma once
// qv: the program's own application class, the one the appincl key APPCLASS names. It keeps its
// settings in QV.ini, counts every user as the master user until a login says otherwise, runs
// the main menu QVMENU and puts the background picture on the main window before the event loop.
#include "core/app/happlication.h"

#include <memory>

namespace rt { class HelpService; }

class qv : public happlication {
    Q_OBJECT
public:
    explicit qv(QObject* parent = nullptr);
    ~qv() override;

    bool Init() override;
    void beforereadevents() override;
    void Destroy() override;

    int ncurrdatasession = 1;
    bool lstateprogramexist = false;
    bool lallowtoolbarpad = true;

private:
    void switchHelpOn();
    std::unique_ptr<rt::HelpService> m_help;
};

// The picture the program shows on its main window.
QString backgroundPictureFile();
