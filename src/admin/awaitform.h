#pragma once
// aWaitForm: keeps the program waiting while the user works in the word processor on a merged
// letter: " Waiting... Select 'Return to Tarvo' from the File menu in Word." under the program's
// name, without a close box. Every 0.75 seconds it counts the word processor's open document
// windows; it ends by itself when the count falls below the count at its start, when the word
// processor is gone, or when the user presses Esc.
//
// The count is the document server's editing windows (rt::office::DocumentServer::openWindows):
// with LibreOffice, the Writer windows the program opened on master letters, each of which ends
// when the user closes it. With no word processor, or no window open at the start, there is
// nothing to wait for and the dialog closes at once.
//
//   rt::office::documentServer().edit(masterLetter);   // a Writer window: openWindows() == 1
//   DoForm("aWaitForm");   // returns once the user has closed it (or pressed Esc)
#include <QDialog>
#include <QTimer>
#include <optional>

#include "platform/ui/form.h"

class QLabel;

class aWaitForm : public QDialog, public rt::ui::Form {
    Q_OBJECT
public:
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
