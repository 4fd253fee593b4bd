#pragma once
// rt::ui::QtShortcutMenu: the shortcut menu as a QMenu run at the mouse.
#include "platform/ui/shortcutmenu.h"

namespace rt::ui {

class QtShortcutMenu : public ShortcutMenu {
public:
    int show(const QString& name, const QStringList& prompts, const QPoint& globalPos) override;
};

} // namespace rt::ui
