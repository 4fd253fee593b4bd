#pragma once
// czipcodetextbox and cphonetextbox: text boxes with the fixed input masks of a ZIP code and a
// telephone number, their whole text selected on entry and the mask's literal characters shown
// but not stored (format "KR"):
//   czipcodetextbox  "XXXXX-XXXX"      "123456789" is shown 12345-6789, stored 123456789
//   cphonetextbox    "(999) 999-9999"  ten digits shown (614) 555-0100, stored 6145550100;
//                                      a letter in a digit position is refused
// The administration's boxes (azipcodetextbox, aphonetextbox) derive from them.
#include "core/basecontrols/ctextbox.h"

class czipcodetextbox : public ctextbox {
    Q_OBJECT
public:
    explicit czipcodetextbox(QWidget* parent = nullptr);
};

class cphonetextbox : public ctextbox {
    Q_OBJECT
public:
    explicit cphonetextbox(QWidget* parent = nullptr);
    // Gives a box the telephone number's mask and format, so that every box that takes one
    // shows it alike and holds it as it is stored: ten digits.
    static void takephone(ctextbox* box);
};
