// The data environments of the letter wizards over the housing database TARVO and their view
// cursors, registered by name with the housing procedures. Both open the module's letters, the
// letter types and the saved queries, without data (the wizards requery them with vp_cmodule,
// and the queries with vp_ctypeid and vp_clettid); they differ in what their save writes:
//
//   LetterEntryEnvironment  the setup wizard: the letter row and every changed query of the letter
//   LetterPrintEnvironment  the print wizard: the column arrangement kept in the letter row and,
//                           when the user asks for it, in its letter type's row
#include "core/data/sampledataenvironment.h"
#include "core/data/sampleviewcursor.h"
#include "platform/object/classregistry.h"

namespace {

using Row = CDataEnvironment::SaveListRow;

const QStringList kLetterViews = {"v_letters", "v_letttype", "v_letquery"};

rt::ClassRegistry::Factory environment(QList<Row> saveList) {
    return [saveList] { return new SampleDataEnvironment("TARVO", kLetterViews, saveList); };
}

const rt::ClassRegistration environments[] = {
    {"hincprog", "LetterEntryEnvironment", "CDataEnvironment",
     environment({{"v_letters", false}, {"v_letquery", true}})},
    {"hincprog", "LetterPrintEnvironment", "CDataEnvironment",
     environment({{"v_letters", false}, {"v_letttype", false}})},
};

const rt::ClassRegistration viewCursors[] = {
    {"hincprog", "v_letters", "CDynamicViewCursor", [] { return new SampleViewCursor("v_letters"); }},
    {"hincprog", "v_letttype", "CDynamicViewCursor", [] { return new SampleViewCursor("v_letttype"); }},
    // The queries of a letter are a grid of rows, saved all at once.
    {"hincprog", "v_letquery", "CDynamicViewCursor",
     [] {
         auto* c = new SampleViewCursor("v_letquery");
         c->BufferModeOverride = rt::Buffering::OptimisticTable;
         return c;
     }},
};

} // namespace
