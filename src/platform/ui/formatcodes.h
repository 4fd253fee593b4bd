#pragma once
// rt::ui::FormatCodes: the format codes of a control (its Format property), read once.
//
// The codes are single letters, in any order and case; those that this program uses are
//   K  the whole text is selected when the control gets the focus
//   R  the literal characters of the input mask are shown but not stored in the value
//   !  letters are turned to capitals as they are typed
//   Z  a numeric value of zero is shown as blanks
//   T  leading and trailing blanks are cut from a character value when it is stored
//   $  a numeric value is shown with the currency symbol before it
// Any other character is ignored.
//
//   FormatCodes f = FormatCodes::parse("kr");   // f.selectOnEntry && f.literalsNotStored
#include <QString>

namespace rt::ui {

struct FormatCodes {
    bool selectOnEntry = false;
    bool literalsNotStored = false;
    bool upperCase = false;
    bool blankWhenZero = false;
    bool trim = false;
    bool currencySymbol = false;

    static FormatCodes parse(const QString& format);
};

} // namespace rt::ui
