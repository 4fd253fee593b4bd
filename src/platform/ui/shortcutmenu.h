#pragma once
// rt::ui::ShortcutMenu: a shortcut menu opened at the mouse, the run time's popup that a control
// defines for its right click, shows and releases again.
//
// The bars are given by their prompts in the run time's notation ("\<" before the hot key, "\-"
// for a separator) and numbered from 1 in that order; show() returns the number of the bar
// chosen, or 0 when the menu was closed without a choice (Esc, a click elsewhere). Separators
// cannot be chosen. The real menu is rt::ui::QtShortcutMenu; tests install
// rt::ui::ScriptedShortcutMenu through ScriptedUi.
//
//   int bar = rt::ui::shortcutMenu("textboxpopup", {"\\-", "Calculator", "\\-"}, QCursor::pos());
//   if (bar == 2) ...
#include <QPoint>
#include <QString>
#include <QStringList>

namespace rt::ui {

class ShortcutMenu {
public:
    virtual ~ShortcutMenu() = default;
    virtual int show(const QString& name, const QStringList& prompts, const QPoint& globalPos) = 0;

    static bool isSeparator(const QString& prompt) { return prompt == QLatin1String("\\-"); }
};

} // namespace rt::ui
