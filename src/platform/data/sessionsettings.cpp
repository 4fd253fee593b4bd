#include "platform/data/sessionsettings.h"

namespace rt {

DateSettings SessionSettings::dates() const {
    DateSettings d = currentDateSettings();
    if (const auto format = dateFormatFromName(dateFormat)) d.format = *format;
    d.century = century;
    d.centuryTo = centuryTo;
    d.rollover = rollover;
    return d;
}

} // namespace rt
