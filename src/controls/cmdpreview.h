#pragma once
// cmdpreview and cmdprint: picture buttons without a caption for a report's preview and print,
// with their tool tips; what they do is their holder's.
#include "controls/housingcontrols.h"

class cmdpreview : public acommandbutton {
    Q_OBJECT
public:
    explicit cmdpreview(QWidget* parent = nullptr);
};

class cmdprint : public acommandbutton {
    Q_OBJECT
public:
    explicit cmdprint(QWidget* parent = nullptr);
};
