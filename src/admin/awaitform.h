#pragma once
// aWaitForm: keeps the program waiting while the user works in the word processor on a merged
// letter: " Waiting... Select 'Return to Tarvo' from the File menu in Word." under the program's
// name, without a close box. Every 0.75 seconds it counts the word processor's open document
// windows; it ends by itself when the count falls below the count at its start, when the word
// processor is gone, or when the user presses Esc.
//
// The count comes from the mail-merge engine's document server, which installs it
// (documentwindows()); without one there is no word processor to wait for and the dialog closes
// at once.
//
//   aWaitForm::documentwindows() = [&] { return server.windowCount(); };   // nullopt: gone
//   DoForm("aWaitForm");   // returns once a window of those open at the start was closed
#include <QDialog>
#include <QTimer>
#include <functional>
#include <optional>

#include "platform/ui/form.h"

class QLabel;

class aWaitForm : public QDialog, public rt::ui::Form {
    Q_OBJECT
public:
    using WindowCount = std::function<std::optional<int>()>;
    static WindowCount& documentwindows();

    explicit aWaitForm(QWidget* parent = nullptr);

    bool initForm(const std::optional<QVariant>& parameter) override;
    void showForm() override;
    void releaseForm() override { deleteLater(); }
    QWidget* formWindow() const override { return const_cast<aWaitForm*>(this); }

    QLabel* lblWait = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void poll();
    void finish();
    QTimer m_timer;
    int m_start = 0;
};
