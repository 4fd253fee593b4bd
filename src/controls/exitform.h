#pragma once
// ExitForm: the exit confirmation, "Quit Application?". Its answer travels in
// goSetup->lPromptOnExit: OK sets it true (quit), Cancel (the default button, also Esc) false
// (stay); closing the window by its close box leaves it as it was, which means quit.
//
//   goSetup->lPromptOnExit = true;
//   DoForm("ExitForm");            // the user presses Cancel
//   goSetup->lPromptOnExit == false
#include "platform/ui/form.h"

#include <QDialog>

class QPushButton;

class ExitForm : public QDialog, public rt::ui::Form {
    Q_OBJECT
public:
    explicit ExitForm(QWidget* parent = nullptr);

    bool initForm(const std::optional<QVariant>& parameter) override;
    void showForm() override;
    void releaseForm() override;
    QWidget* formWindow() const override { return const_cast<ExitForm*>(this); }

    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void answer(bool quit);
};
