/*
 * Swaps test doubles into the shared services on construction and swaps the earlier state back on
 * destruction. Objects that overlap must go in reverse order of creation, or one puts back a
 * pointer to a double that is already gone.
 */
#include "platform/ui/scriptedui.h"

#include "platform/ui/services.h"

namespace rt::ui {

// The doubles are declared before the saved pointers, so they are already built when their
// addresses are handed out here.
ScriptedUi::ScriptedUi()
    : m_oldMessageBox(services().installMessageBox(&messageBox)),
      m_oldWaitWindow(services().installWaitWindow(&waitWindow)),
      m_oldBeeper(services().installBeeper(&beeper)),
      m_oldShortcutMenu(services().installShortcutMenu(&shortcutMenu)),
      m_oldPathPicker(services().installPathPicker(&pathPicker)),
      m_oldProgramStarter(services().installProgramStarter(&programs)),
      m_oldWebBrowser(services().installWebBrowser(&web)),
      m_oldTitle(services().defaultTitle()), m_oldSettingsFile(services().settingsFile()),
      m_oldSaveFolder(services().lastSaveFolder()) {
    // Nothing remembered from an earlier test, and nothing kept for the next.
    services().setSettingsFile(QString());
    services().setLastSaveFolder(QString());
}

// This body runs before the members are destroyed, so the services drop the doubles while they
// still exist.
ScriptedUi::~ScriptedUi() {
    services().installMessageBox(m_oldMessageBox);
    services().installWaitWindow(m_oldWaitWindow);
    services().installBeeper(m_oldBeeper);
    services().installShortcutMenu(m_oldShortcutMenu);
    services().installPathPicker(m_oldPathPicker);
    services().installProgramStarter(m_oldProgramStarter);
    services().installWebBrowser(m_oldWebBrowser);
    services().setDefaultTitle(m_oldTitle);
    services().setSettingsFile(m_oldSettingsFile);
    services().setLastSaveFolder(m_oldSaveFolder);
}

} // namespace rt::ui
