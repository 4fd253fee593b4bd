#pragma once
// cfiltnavtoolbar: the record toolbar of the filter and list-entry forms: the buttons of
// cnavtoolbar (its first button's tool tip is "Top") plus List and Find before Close, with the
// same Refresh protocol and the same saved position "Navigation Tools".
#include "forms/cnavtoolbar.h"

class cfiltnavtoolbar : public cnavtoolbar {
    Q_OBJECT
public:
    explicit cfiltnavtoolbar(QWidget* parent = nullptr);
};
