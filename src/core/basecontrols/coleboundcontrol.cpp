/*
 * Registers the factory that creates a coleboundcontrol when the class registry is asked for one.
 */
#include "core/basecontrols/coleboundcontrol.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("ccontrls", "coleboundcontrol", "oleboundcontrol",
                                         [] { return new coleboundcontrol; });
}
