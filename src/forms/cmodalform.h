#pragma once
// cModalForm: the base of every dialog: modal, with a fixed border and no maximise or minimise
// button; while it is open the application's toolbars are switched off. A dialog opened from
// another leaves them off when it closes: they come back on when the last open dialog closes.
#include "forms/cbaseform.h"

class cModalForm : public CBaseForm {
    Q_OBJECT
public:
    explicit cModalForm(QWidget* parent = nullptr);
    // A dialog dropped without its Destroy (its own Init refused after this one's) gives its
    // share of the toolbars back all the same.
    ~cModalForm() override;
    bool Init(const std::optional<QVariant>& parameter) override;
    void Destroy() override;

    // The count of open dialogs that keep the application's toolbars off, for the modal forms
    // that are no cModalForm (the modal entry forms): switchtoolbarsoff() counts one more and
    // switches them off, givetoolbarsback() counts one less and switches them on at the last.
    static bool switchtoolbarsoff();
    static void givetoolbarsback();

private:
    void giveToolbarsBack();
    bool m_toolbarsOff = false; // this dialog counts among those that keep the toolbars off
};
