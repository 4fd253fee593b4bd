#pragma once
// The housing layer's standard controls: thin classes over the framework's base controls that the
// forms and pages of the program use in their place. atextbox keeps the base's calculator on the
// right click of a numeric bound box; aLabel starts with the caption "Label "; acombobox and
// acommandbutton add nothing. They are classes of their own so that the program's control layer
// (the wizard controls) derives from them and every form can be told them apart by name.
#include "core/basecontrols/ccombobox.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/clabel.h"
#include "core/basecontrols/ctextbox.h"

class atextbox : public ctextbox {
    Q_OBJECT
public:
    explicit atextbox(QWidget* parent = nullptr) : ctextbox(parent) { lallowcalculator = true; }
};

class acombobox : public ccombobox {
    Q_OBJECT
public:
    using ccombobox::ccombobox;
};

class acommandbutton : public cCommandButton {
    Q_OBJECT
public:
    using cCommandButton::cCommandButton;
};

class aLabel : public cLabel {
    Q_OBJECT
public:
    explicit aLabel(QWidget* parent = nullptr) : cLabel(parent) { setText(QStringLiteral("Label ")); }
};

// The letter pages' and wizards' makers: a control made on its parent under its member name, and
// a label with its caption.
namespace housingmake {

template <class W> W* member(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

inline aLabel* label(QWidget* parent, const char* name, const char* caption) {
    aLabel* l = member<aLabel>(parent, name);
    l->setText(QString::fromLatin1(caption));
    return l;
}

} // namespace housingmake
