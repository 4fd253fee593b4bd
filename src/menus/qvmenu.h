#pragma once
// The main menu program QVMENU: builds the main window's menu bar (File, Edit, Modules, Window,
// Help) afresh each time it runs. The application object runs it by name (goApp->cmainmenuclass)
// at the start and after every login.
//
//   QVMENU();                       // the menu bar of the program
//   mainMenuSystem().bar("file", 8) // File > Exit, shortcut ALT+F4, runs goApp->cleanup()
#include "platform/ui/menusystem.h"

void QVMENU();
// The File > Login bar's procedure.
void qvmenuLogin();

// The menu system of the main window (made on first use); the program's menu bar is built on it.
rt::ui::MenuSystem& mainMenuSystem();
