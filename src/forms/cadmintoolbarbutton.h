#pragma once
// cadmintoolbarbutton: a button of an application toolbar: its click opens the form named in
// cform through DoForm (the user's rights decide there), and it is never refused for want of an
// active form.
#include "forms/ctoolbarbutton.h"

class cadmintoolbarbutton : public ctoolbarbutton {
    Q_OBJECT
    Q_PROPERTY(QString cform MEMBER cform)
public:
    explicit cadmintoolbarbutton(QWidget* parent = nullptr);
    bool oktosend() override { return true; }
    int clickcode() override;

    QString cform;
};
