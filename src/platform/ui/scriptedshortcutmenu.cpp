/*
 * Stands in for a shortcut menu, checking each queued bar against the prompts before recording it.
 */
#include "platform/ui/scriptedshortcutmenu.h"

#include <stdexcept>

namespace rt::ui {

int ScriptedShortcutMenu::show(const QString& name, const QStringList& prompts,
                               const QPoint& globalPos) {
    const int choice = m_choices.isEmpty() ? 0 : m_choices.takeFirst();
    // Bars count from 1, so bar 2 is prompts[1]; the range tests come first to keep that index
    // valid.
    if (choice != 0 && (choice < 1 || choice > prompts.size() || isSeparator(prompts[choice - 1])))
        throw std::logic_error("scripted choice is no bar of the shortcut menu");
    m_shown.append({name, prompts, globalPos, choice});
    return choice;
}

} // namespace rt::ui
