/*
 * Builds a menu from the prompts, runs it and returns the chosen position, 0 for none.
 */
#include "platform/ui/qtshortcutmenu.h"

#include "platform/ui/menusystem.h"

#include <QAction>
#include <QMenu>

namespace rt::ui {

int QtShortcutMenu::show(const QString& name, const QStringList& prompts, const QPoint& globalPos) {
    QMenu menu;
    menu.setObjectName(name);
    for (int i = 0; i < prompts.size(); ++i) {
        if (isSeparator(prompts[i])) {
            menu.addSeparator();
            continue;
        }
        // Separators count too: the third prompt answers 3 even when the second is a separator.
        menu.addAction(MenuSystem::qtText(prompts[i]))->setData(i + 1);
    }
    QAction* chosen = menu.exec(globalPos);
    return chosen ? chosen->data().toInt() : 0;
}

} // namespace rt::ui
