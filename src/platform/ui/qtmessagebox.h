#pragma once
// rt::ui::QtMessageBox: the message box as a QMessageBox.
//
// The buttons, icon and default button follow the style number; the text is shown as plain
// text, never as markup. Esc answers as MessageBoxStyle::escapeAnswer() says; a box without
// such an answer (Yes/No, Abort/Retry/Ignore) ignores Esc and the close button. The box waits in
// a nested rt::ui::EventLoop: when the program is cancelled, show() throws ProgramCancelled.
#include "platform/ui/messagebox.h"

namespace rt::ui {

class QtMessageBox : public MessageBox {
public:
    int show(const QString& text, const QString& title, int style) override;
};

} // namespace rt::ui
