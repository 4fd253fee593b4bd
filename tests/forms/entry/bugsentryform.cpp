#include "forms/entry/bugsentryform.h"

#include "platform/object/classregistry.h"

namespace {
using namespace bugstest;
const rt::ClassRegistration r1("", "TestBugsCursor", "CDynamicViewCursor",
                               [] { return new TestBugsCursor; });
const rt::ClassRegistration r2("", "TestBugsEnvironment", "CDataEnvironment",
                               [] { return new TestBugsEnvironment; });
const rt::ClassRegistration r3("", "BugsEntryForm", "cEntryForm", [] { return new BugsEntryForm; });
} // namespace
