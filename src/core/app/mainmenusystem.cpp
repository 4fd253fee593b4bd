/*
 * Finds the menu system among the main window's children or makes it there, so repeated calls
 * share one.
 */
#include "core/app/mainmenusystem.h"

#include "platform/error.h"
#include "platform/ui/mainwindow.h"

rt::ui::MenuSystem& mainMenuSystem() {
    auto* window = rt::ui::MainWindow::instance();
    if (!window) throw rt::Error(rt::errc::InvalidArgument, QStringLiteral("No main window"));
    // Direct children only: a menu system deeper in the window is not taken.
    if (auto* existing =
            window->findChild<rt::ui::MenuSystem*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new rt::ui::MenuSystem(window);
}
