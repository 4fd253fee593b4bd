#pragma once
// rt::ui::MessageBox: the modal message box with the Windows style numbers and answers.
//
// show() presents text under a title with the buttons, icon and default button of a style number
// (rt::ui::MessageBoxStyle) and answers with the number of the button pressed (rt::ui::answer).
// The program reaches it through rt::ui::messageBox(), which fills in the default title; the
// real box is rt::ui::QtMessageBox, tests install rt::ui::ScriptedMessageBox.
#include <QString>

namespace rt::ui {

class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual int show(const QString& text, const QString& title, int style) = 0;
};

} // namespace rt::ui
