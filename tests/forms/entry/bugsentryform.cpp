/*
 * Registers the four test classes by name during static initialisation, each with its parent's
 * name and a factory, so that DoForm can create a form such as BugsKeyListForm from its name
 * alone.
 */
#include "forms/entry/bugsentryform.h"

#include "platform/object/classregistry.h"

namespace {
using namespace bugstest;
const rt::ClassRegistration r3("", "BugsEntryForm", "cEntryForm", [] { return new BugsEntryForm; });
const rt::ClassRegistration r4("", "BugsKeyListForm", "BugsEntryForm",
                               [] { return new BugsKeyListForm; });
const rt::ClassRegistration r5("", "TestBugValidation", "ccustom",
                               [] { return new TestBugValidation; });
const rt::ClassRegistration r6("", "ValidatedBugsForm", "BugsEntryForm",
                               [] { return new ValidatedBugsForm; });
} // namespace
