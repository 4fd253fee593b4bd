#pragma once
// cTarvoFilterForm: the housing layer's List / Entry / Search form (the framework's cfilterform).
// It runs modal, with the toolbars off while it is active, when opened for display only or, in
// the module "S8", by related-record navigation; its labels stay readable in display mode. A key
// field's validation calls iskeyvaluefound() to refuse a key another record has (the check
// HS8HformCtarvIskey1): the box then shows the record's value again and keeps the focus.
//
//   if (form->iskeyvaluefound("txtTenantId")) return false;   // from the key box's Valid
#include "forms/cfilterform.h"
#include "housing/tarvoformmode.h"

class cTarvoFilterForm : public cfilterform {
    Q_OBJECT
    Q_PROPERTY(bool lisfrommenu MEMBER lisfrommenu)
public:
    explicit cTarvoFilterForm(QWidget* parent = nullptr);

    bool Init(const std::optional<QVariant>& parameter) override;
    void Activate() override;
    void Destroy() override;

    Q_INVOKABLE bool iskeyvaluefound(const QString& tccontrolname);

    bool lisfrommenu = true;

private:
    TarvoFormMode m_mode;
};
