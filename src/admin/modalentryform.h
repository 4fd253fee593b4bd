#pragma once
// ModalEntryForm: a record-entry form that runs modal, as the user administration's forms do:
// DoForm returns when it has closed, and the application's toolbars (the main toolbar) are off
// while it is open; its own record toolbar stays usable.
#include "forms/centryform.h"

class ModalEntryForm : public cEntryForm {
    Q_OBJECT
public:
    explicit ModalEntryForm(QWidget* parent = nullptr);
    ~ModalEntryForm() override;
    bool Init(const std::optional<QVariant>& parameter) override;
    void Destroy() override;

protected:
    void centre();

private:
    void givetoolbarsback();
    bool m_toolbarsoff = false; // this form counts among the dialogs that keep them off
};
