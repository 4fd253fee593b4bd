#pragma once
// rt::ui::ScriptedUi: installs the test doubles of the user-interface services for its
// lifetime, and puts back what was installed before (and the default title, the settings file and
// the folder last saved in) when it goes. While it lives, nothing is remembered from before it.
//
//   rt::ui::ScriptedUi ui;
//   ui.messageBox.queueAnswer(rt::ui::answer::Yes);
//   runTheCodeUnderTest();
//   EXPECT_EQ(ui.messageBox.last().text, "Do you want to save current selections?");
//   EXPECT_EQ(ui.beeper.beeps(), 1);
#include "platform/ui/programstarter.h"
#include "platform/ui/scriptedbeeper.h"
#include "platform/ui/scriptedmessagebox.h"
#include "platform/ui/scriptedpathpicker.h"
#include "platform/ui/scriptedshortcutmenu.h"
#include "platform/ui/scriptedwaitwindow.h"
#include "platform/ui/webbrowser.h"

namespace rt::ui {

class ScriptedUi {
public:
    ScriptedUi();
    ~ScriptedUi();
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    ScriptedMessageBox messageBox;
    ScriptedWaitWindow waitWindow;
    ScriptedBeeper beeper;
    ScriptedShortcutMenu shortcutMenu;
    ScriptedPathPicker pathPicker;
    ScriptedProgramStarter programs;
    ScriptedWebBrowser web;

private:
    MessageBox* m_oldMessageBox;
    WaitWindow* m_oldWaitWindow;
    Beeper* m_oldBeeper;
    ShortcutMenu* m_oldShortcutMenu;
    PathPicker* m_oldPathPicker;
    ProgramStarter* m_oldProgramStarter;
    WebBrowser* m_oldWebBrowser;
    QString m_oldTitle;
    QString m_oldSettingsFile;
    QString m_oldSaveFolder;
};

} // namespace rt::ui
