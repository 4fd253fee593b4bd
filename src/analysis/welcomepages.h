#pragma once
// The welcome pages of the belt-use and crash-cost wizards: a picture, the wizard's caption, and
// a text box that only holds the focus. They check nothing: Next always leaves them. Their page
// help is off; the help id and topic they carry are those of the wizard's first steps.
#include "analysis/aqvwizardpage.h"

class cimage;

class welcomepage : public aqvwizardpage {
    Q_OBJECT
public:
    welcomepage(const QString& caption, const QString& picture, qint64 helpId,
                QWidget* parent = nullptr);
    bool Init() override;

    cimage* imgWelcome = nullptr;
    aqvtextbox* txtDummy = nullptr;
};

class velkarinitialpage : public welcomepage {
    Q_OBJECT
public:
    explicit velkarinitialpage(QWidget* parent = nullptr);
};

class crashinitialpage : public welcomepage {
    Q_OBJECT
public:
    explicit crashinitialpage(QWidget* parent = nullptr);
};
