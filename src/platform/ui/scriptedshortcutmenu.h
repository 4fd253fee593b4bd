#pragma once
// rt::ui::ScriptedShortcutMenu: the shortcut menu of the tests.
//
// It answers from a queue of bar numbers, in order (0: closed without a choice); with the queue
// empty it is closed without a choice, as Esc would. Every menu is recorded with its name,
// prompts and position. A scripted bar that the menu does not have, or a separator, is a fault
// of the test and throws std::logic_error.
//
//   rt::ui::ScriptedUi ui;
//   ui.shortcutMenu.queueChoice(2);
//   right-click ...;   ui.shortcutMenu.shown().at(0).prompts == {"\\-", "Calculator", "\\-"}
#include "platform/ui/shortcutmenu.h"

#include <QList>

namespace rt::ui {

struct ShownShortcutMenu {
    QString name;
    QStringList prompts;
    QPoint position;
    int choice = 0;
};

class ScriptedShortcutMenu : public ShortcutMenu {
public:
    int show(const QString& name, const QStringList& prompts, const QPoint& globalPos) override;

    void queueChoice(int bar) { m_choices.append(bar); }
    const QList<ShownShortcutMenu>& shown() const { return m_shown; }
    void forget() { m_shown.clear(); }

private:
    QList<int> m_choices;
    QList<ShownShortcutMenu> m_shown;
};

} // namespace rt::ui
