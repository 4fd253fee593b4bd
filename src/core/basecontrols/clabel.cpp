/*
 * Registers a factory that makes a label without a parent.
 */
#include "core/basecontrols/clabel.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("ccontrls", "cLabel", "label", [] { return new cLabel; });
}
