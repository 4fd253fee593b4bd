#pragma once
// cModalForm: the base of every dialog: modal, with a fixed border and no maximise or minimise
// button; while it is open the application's toolbars are switched off, and closing it switches
// them on again (also while an outer dialog is still open).
#include "forms/cbaseform.h"

class cModalForm : public CBaseForm {
    Q_OBJECT
public:
    explicit cModalForm(QWidget* parent = nullptr);
    bool Init(const std::optional<QVariant>& parameter) override;
    void Destroy() override;
};
