#pragma once
// The two start-menu forms of the analysis: four buttons, Velkar, Drumsey, Zovave Daz (each
// opens its wizard) and Exit (the application's clean-up). menuform is a modal entry form
// without a title bar; qvmenuform ("Form3") a plain form. The main menu and toolbar open the
// wizards themselves, so nothing in the program opens these.
#include "forms/centryform.h"
#include "platform/ui/form.h"

#include <QDialog>

class menuform : public cEntryForm {
    Q_OBJECT
public:
    explicit menuform(QWidget* parent = nullptr);
};

class qvmenuform : public QDialog, public rt::ui::Form {
    Q_OBJECT
public:
    explicit qvmenuform(QWidget* parent = nullptr);
    bool initForm(const std::optional<QVariant>&) override { return true; }
    void showForm() override { show(); }
    void releaseForm() override { hide(); }
    QWidget* formWindow() const override { return const_cast<qvmenuform*>(this); }
};

// The four buttons on a start-menu form.
void addstartmenubuttons(QWidget* form);
