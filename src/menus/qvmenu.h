#pragma once
// The main menu program QVMENU: builds the main window's menu bar (File, Edit, Modules, Window,
// Help) afresh each time it runs, on the main window's menu system (core/app/mainmenusystem.h).
// The application object runs it by the name it registers (goApp->cmainmenuclass) at the start
// and after every login.
//
//   QVMENU();                       // the menu bar of the program
//   mainMenuSystem().bar("file", 8) // File > Exit, shortcut ALT+F4, runs goApp->cleanup()
void QVMENU();
// The File > Login bar's procedure.
void qvmenuLogin();
