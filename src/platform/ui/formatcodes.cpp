/*
 * One pass over the characters sets a flag for each known code and clears none, so a repeated code
 * changes nothing and an empty format leaves every flag false.
 */
#include "platform/ui/formatcodes.h"

namespace rt::ui {

FormatCodes FormatCodes::parse(const QString& format) {
    FormatCodes codes;
    for (const QChar c : format) {
        switch (c.toUpper().unicode()) {
        case 'K': codes.selectOnEntry = true; break;
        case 'R': codes.literalsNotStored = true; break;
        case '!': codes.upperCase = true; break;
        case 'Z': codes.blankWhenZero = true; break;
        case 'T': codes.trim = true; break;
        case '$': codes.currencySymbol = true; break;
        default: break;
        }
    }
    return codes;
}

} // namespace rt::ui
