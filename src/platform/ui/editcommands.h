#pragma once
// The Edit menu's Undo, Redo, Cut, Copy and Paste, on the text control they are meant for.
//
// Their target (editTarget) is the text control that has the focus: an edit box, an edit area,
// the text of a spinner or of an editable combo box. While the menu bar or one of its popups
// holds the keyboard (a menu was opened and closed, or is open), or no control of the active
// window has the focus, it is the control that had the focus before. A command that has no
// target, or that its target cannot take now (nothing to undo or redo, no selection to cut or
// copy, a read-only or disabled control, a password, nothing on the clipboard to paste), is not
// available: the menu greys it and its shortcut does nothing.
//
//   edit box "Ohio" with "hi" selected; the Edit menu opened and closed (the bar has the keys):
//   editAvailable(EditCommand::Copy) == true
//   runEdit(EditCommand::Copy);                 // "hi" is on the clipboard
//   editAvailable(EditCommand::Undo) == false   // nothing typed yet
//
// The target is followed from the first watchEditTarget() on; the menu that offers the commands
// calls it when it is built.
class QWidget;

namespace rt::ui {

enum class EditCommand { Undo, Redo, Cut, Copy, Paste };

void watchEditTarget();
QWidget* editTarget();
bool editAvailable(EditCommand command);
// Runs the command on its target; nothing when it is not available.
void runEdit(EditCommand command);

} // namespace rt::ui
