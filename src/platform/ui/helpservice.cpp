/*
 * Holds one program-wide pointer, null at first, that the setter replaces without taking
 * ownership.
 */
#include "platform/ui/helpservice.h"

namespace rt {

namespace {
HelpService*& current() {
    static HelpService* service = nullptr;
    return service;
}
} // namespace

HelpService* currentHelp() { return current(); }
void setCurrentHelp(HelpService* service) { current() = service; }

} // namespace rt
