/*
 * Enters cactivedoc in the class registry with a function that creates it.
 */
#include "core/app/cactivedoc.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("ccontrls", "cactivedoc", "activedoc", [] { return new cactivedoc; });
}
