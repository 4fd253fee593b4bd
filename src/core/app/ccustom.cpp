/*
 * Registers the two windowless base classes, so that the class registry can create them by name.
 */
#include "core/app/ccustom.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration custom("ccontrls", "ccustom", "custom", [] { return new ccustom; });
const rt::ClassRegistration container("ccontrls", "ccontainer", "container",
                                      [] { return new ccontainer; });
} // namespace
