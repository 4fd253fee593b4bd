#pragma once
// cTarvoEntryForm: the housing layer's base of the entry form of one kind of housing record
// (agent, owner, tenant, unit, ...), with the record toolbar cTarvoNavToolbar. Beside the
// framework's entry form it
// - runs modal when opened for display only, or by related-record navigation in the modules
//   "S8" and "LR" (the toolbars are off while it is active); a form opened by navigation, in any
//   module, never goes on to a new record after a save;
// - opens the transactions and the checks of its record (TransactionEntryForm, ChecksEntryForm)
//   with the payee key: "A", "T", "O" or "U" for AgentEntryForm, TenantEntryForm,
//   OwnerEntryForm, UnitEntryForm, then the record's cid;
// - checks a typed key against the other records (iskeyvaluefound, HS8HformCtarvIskey2).
//
//   goApp->lisfrommenu = false;  goApp->cmodule = "S8";
//   DoForm("TenantEntryForm");      // modal, the toolbars off; a save stays on the record
//   form->showtransactions();       // TransactionEntryForm with "T" + the tenant's cid
#include "forms/centryform.h"
#include "housing/tarvoformmode.h"

class cTarvoEntryForm : public cEntryForm {
    Q_OBJECT
    Q_PROPERTY(bool lisfrommenu MEMBER lisfrommenu)
public:
    explicit cTarvoEntryForm(QWidget* parent = nullptr);

    bool Init(const std::optional<QVariant>& parameter) override;
    void Activate() override;
    void Destroy() override;

    Q_INVOKABLE void showtransactions();
    Q_INVOKABLE void showchecks();
    // True when the value typed into the control is already the key of another record.
    Q_INVOKABLE bool iskeyvaluefound(const QString& tccontrolname);

    // The payee key of the current record; empty for a class that keeps no payments.
    QString payeekey();

    bool lisfrommenu = true;

private:
    void openpayments(const QString& form);
    TarvoFormMode m_mode;
};
