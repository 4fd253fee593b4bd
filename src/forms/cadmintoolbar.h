#pragma once
// cadmintoolbar: the base of the application toolbars ("Admin Tools"), whose buttons open forms
// and work whether or not a form is active. It lives from the application's showtoolbar to its
// releasetoolbar and is switched off as a whole while a dialog is open.
#include "forms/ctoolbar.h"

class cadmintoolbar : public ctoolbar {
    Q_OBJECT
public:
    explicit cadmintoolbar(QWidget* parent = nullptr);
};
