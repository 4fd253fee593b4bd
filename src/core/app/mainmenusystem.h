#pragma once
// The menu system of the main window, made on first use. The program's main menu builds its menu
// bar on it; the application reaches that menu only by the procedure name it registers
// (goApp->cmainmenuclass), so nothing below the menu includes it.
//
//   mainMenuSystem().clear();       // the application's clean-up: no menu bar left
#include "platform/ui/menusystem.h"

rt::ui::MenuSystem& mainMenuSystem();
