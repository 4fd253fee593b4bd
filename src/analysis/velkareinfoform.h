#pragma once
// VelkarEInfoForm: the belt-use calculator's average effectiveness values, E for fatalities,
// MAIS 2-5 and MAIS 1, each shown with 12 decimals ("0.350000000000"); opened by Ctrl+E in the
// belt-use wizard with the wizard's calculator.
//
//   DoForm("VelkarEInfoForm", QVariant::fromValue(calc));
#include "analysis/acalcmain.h"
#include "forms/cmodalform.h"

class atextbox;
Q_DECLARE_METATYPE(acalcmain*)

class VelkarEInfoForm : public cModalForm {
    Q_OBJECT
public:
    explicit VelkarEInfoForm(QWidget* parent = nullptr);
    bool Init(const std::optional<QVariant>& parameter) override;

    atextbox* txtFatalities = nullptr;
    atextbox* txtMAIS25 = nullptr;
    atextbox* txtMAIS1 = nullptr;
};
