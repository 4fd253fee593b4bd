#pragma once
// rt::env: the run time's SET settings, read and written by name (the run time's SET() function
// and SET command).
//
// Every setting holds a text. The settings that change what the program shows or computes are
// kept where the code that uses them reads them:
//   DELETED, EXACT, DATE, CENTURY    the default data session's settings (rt::DataSession) and,
//                                    for DATE and CENTURY, the current date settings too
//   CENTURYTO, ROLLOVER, MARK,       the current date settings (rt::currentDateSettings)
//   HOURS, SECONDS
//   DECIMALS, POINT, SEPARATOR,      the current number settings (rt::env::numberSettings)
//   CURRENCY, CURRENCYTO
//   BELL                             whether rt::ui::beep sounds
//   CLOCK, STATUSBAR                 whether the main window shows a clock in its status bar
//                                    ("ON" or "STATUS"; "OFF" none) and the status bar itself
//                                    ("STATUS BAR" names the same setting); the window follows
//                                    every change (addListener)
//   DATABASE                         the default session's current database (an empty name
//                                    leaves it as it is)
//   DEFAULT                          the current folder (rt::fs::currentFolder)
//   PATH                             the search path (rt::fs::searchPath)
//   CLASSLIB, PROCEDURE, LIBRARY     the loaded modules (rt::loadedModules)
// Every other name is kept as the value last set, so that it can be saved and put back; it
// changes nothing else. An unknown name reads as the empty text until it is set.
//
// Names are matched in upper case and without their blanks ("status bar" is STATUSBAR).
//
// A modelled setting checks its value as the run time does: an on/off setting takes "ON" or "OFF"
// in any case, CLOCK also "STATUS", a number setting a whole number, DATE a date-format name, DEFAULT an existing folder,
// a module list only names of built-in modules. A value it refuses changes nothing and throws
// rt::Error (InvalidArgument, or FileNotFound for a folder or module that is not there).
//
//   rt::env::set("DELETED", "ON");    // the default session hides deleted rows
//   rt::env::get("deleted") == "ON"
//   rt::env::set("ROLLOVER", "25");   // "24" now reads as 2024
//   rt::env::set("SAFETY", "OFF");    // kept as a value
#include <QChar>
#include <QString>
#include <functional>

namespace rt::env {

QString get(const QString& name);
void set(const QString& name, const QString& value);
// True when the name is one of the modelled settings above.
bool isModelled(const QString& name);

// How numbers are written where the program uses the current settings.
struct NumberSettings {
    int decimals = 2;
    QChar point = QLatin1Char('.');
    QChar separator = QLatin1Char(',');
    QString currencySymbol = QStringLiteral("$");
    bool currencyLeft = true;
    bool operator==(const NumberSettings&) const = default;
};
const NumberSettings& numberSettings();

// SET BELL: whether the warning sound is given.
bool bellOn();

// SET CLOCK and SET STATUS BAR: whether a clock is shown (in the status bar, the one place this
// program's main window has for it) and whether the status bar is.
bool clockOn();
bool statusBarOn();

// Called with the setting's name (upper case, without blanks) after every SET of a modelled
// setting; answers a handle for removeListener.
int addListener(std::function<void(const QString& name)> listener);
void removeListener(int handle);

// Forgets every value kept for the settings that are not modelled (for tests that start afresh).
void clearKeptValues();

} // namespace rt::env
