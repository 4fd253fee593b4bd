#include "forms/entry/bugsentryform.h"

#include "platform/object/classregistry.h"

namespace {
using namespace bugstest;
const rt::ClassRegistration r3("", "BugsEntryForm", "cEntryForm", [] { return new BugsEntryForm; });
} // namespace
