/*
 * Registers cremoteviewbehavior by name, so that the class registry can create it.
 */
#include "core/data/cremoteviewbehavior.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("core", "cremoteviewbehavior", "cviewbehavior", [] { return new cremoteviewbehavior; });
} // namespace
