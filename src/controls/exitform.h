#pragma once
// ExitForm: the exit confirmation, "Quit Application?". Its answer travels in
// goSetup->lPromptOnExit: OK sets it true (quit), Cancel (the default button, also Esc) false
// (stay); the window's close box answers as Cancel does, so that only OK quits.
//
//   goSetup->lPromptOnExit = true;
//   DoForm("ExitForm");            // the user presses Cancel
//   goSetup->lPromptOnExit == false
#include "forms/cmodalform.h"

class QPushButton;

class ExitForm : public cModalForm {
    Q_OBJECT
public:
    explicit ExitForm(QWidget* parent = nullptr);

    bool Init(const std::optional<QVariant>& parameter) override;
    // Esc presses Cancel.
    void KeyPress(int nKeyCode, int nShiftAltCtrl) override;

    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    // The close box is Cancel.
    void closeEvent(QCloseEvent* event) override;

private:
    void answer(bool quit);

    bool m_answered = false;
};
