#pragma once
// cdirfilecommandbutton: the "..." button of a folder or file preference (cgetdir); a click opens
// the picker of the cgetdir that holds it (displayvalues).
#include "core/basecontrols/ccommandbutton.h"

class cdirfilecommandbutton : public cCommandButton {
    Q_OBJECT
public:
    explicit cdirfilecommandbutton(QWidget* parent = nullptr);
    void Click() override;
};
