/*
 * Registers cviewbehavior by name, so the class registry can create it.
 */
#include "core/data/cviewbehavior.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("core", "cviewbehavior", "cdatabehavior", [] { return new cviewbehavior; });
} // namespace
