/*
 * Registers clocalviewbehavior by name, so that the class registry can create it.
 */
#include "core/data/clocalviewbehavior.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("core", "clocalviewbehavior", "cviewbehavior", [] { return new clocalviewbehavior; });
} // namespace
