#pragma once
// The value controls of the filter containers: a text box whose value keeps the literals of its
// mask (cfiltertextbox), a drop-down combo box in which the user may also type, whose shown text
// is its value (cfiltercombobox), and a check box, cleared at first (cfiltercheckbox). And the
// administration's masked boxes azipcodetextbox and aphonetextbox, which the containers do not
// use: unchanged subclasses of the controls library's boxes.
#include "controls/czipcodetextbox.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ccombobox.h"
#include "core/basecontrols/ctextbox.h"

class cfiltertextbox : public ctextbox {
    Q_OBJECT
public:
    explicit cfiltertextbox(QWidget* parent = nullptr) : ctextbox(parent) {}
};

class cfiltercombobox : public ccombobox {
    Q_OBJECT
public:
    explicit cfiltercombobox(QWidget* parent = nullptr);
    QString showntext() const { return currentText(); }
    void setshowntext(const QString& text);
};

class cfiltercheckbox : public cCheckBox {
    Q_OBJECT
public:
    explicit cfiltercheckbox(QWidget* parent = nullptr) : cCheckBox(parent) {}
};

class azipcodetextbox : public czipcodetextbox {
    Q_OBJECT
public:
    explicit azipcodetextbox(QWidget* parent = nullptr) : czipcodetextbox(parent) {}
};

class aphonetextbox : public cphonetextbox {
    Q_OBJECT
public:
    explicit aphonetextbox(QWidget* parent = nullptr) : cphonetextbox(parent) {}
};
