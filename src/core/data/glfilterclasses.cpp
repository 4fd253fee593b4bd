// The classes of the saved-query database GLFILTER (DATA\GLFILTER.DBC, built from
// data/databases/GLFILTER): the environment GLFilterQueryEnvironment, which the filter set-up
// form names and every filtered list form opens beside its own, and the cursor classes of its two
// views, v_glfilter (the saved queries, one row each: module, form, name and the three strings)
// and v_glfltusr (each user's default query of a form). Both views are opened without data; the
// procedures glfiltercidmodulefrmrequery and glfltusrmodulefrmuseridrequery run them for a
// module, form and key.
#include "core/data/sampledataenvironment.h"
#include "core/data/sampleviewcursor.h"
#include "platform/object/classregistry.h"

namespace {

using Row = CDataEnvironment::SaveListRow;

const rt::ClassRegistration environment(
    "core", "GLFilterQueryEnvironment", "CDataEnvironment", [] {
        return new SampleDataEnvironment("GLFILTER", {"v_glfilter", "v_glfltusr"},
                                         {{"v_glfilter", false}, {"v_glfltusr", false}});
    });

const rt::ClassRegistration cursors[] = {
    {"core", "v_glfilter", "CDynamicViewCursor", [] { return new SampleViewCursor("v_glfilter"); }},
    {"core", "v_glfltusr", "CDynamicViewCursor", [] { return new SampleViewCursor("v_glfltusr"); }},
};

} // namespace
