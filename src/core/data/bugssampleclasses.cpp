// The classes of the sample bug-tracking database BUGS (DATA\BUGS.DBC, built from
// data/databases/BUGS): its data environments and its cursor classes, registered by name in the
// core class library. Each view cursor class bears the name of its view (v_Bugs: lv_Bugs with
// local data), each table cursor class the name of its table. BugsEnv and BugsNewEnv name the
// database and open nothing; the environments derived from them list the cursors. Only
// BugsEnvironment is named by a form (the bug list and the bug entry form); BugByKeyEnvironment
// opens the one bug of a key (v_BugByKey, parameter vp_cid), the entry view a filter form keeps in
// step with its list.
#include "core/data/sampledataenvironment.h"
#include "core/data/sampletablecursor.h"
#include "core/data/sampleviewcursor.h"
#include "platform/object/classregistry.h"

namespace {

using Row = CDataEnvironment::SaveListRow;

rt::ClassRegistry::Factory environment(QStringList cursors, QList<Row> saveList) {
    return [cursors, saveList] { return new SampleDataEnvironment("BUGS", cursors, saveList); };
}

const rt::ClassRegistration environments[] = {
    {"core", "BugsEnv", "CDataEnvironment", environment({}, {})},
    {"core", "BugsEnvironment", "BugsEnv", environment({"v_Bugs"}, {{"v_Bugs", false}})},
    {"core", "BugsNewEnv", "CDataEnvironment", environment({}, {})},
    {"core", "BugListEnvironment", "BugsNewEnv", environment({"v_Tracklist"}, {})},
    {"core", "BugsEntryEnvironment", "BugsNewEnv",
     environment({"v_Tracks", "v_Project", "v_Form", "v_Person"}, {{"v_Tracks", true}})},
    {"core", "ProjectEntryEnvironment", "BugsNewEnv",
     environment({"v_Project"}, {{"v_Project", false}})},
    {"core", "FormEntryEnvironment", "BugsNewEnv", environment({"v_Form"}, {{"v_Form", false}})},
    {"core", "PersonEntryEnvironment", "BugsNewEnv",
     environment({"v_Person"}, {{"v_Person", false}})},
    {"core", "Bugs9Environment", "BugsEnv", environment({"v_Bugs9"}, {{"v_Bugs9", false}})},
    {"core", "BugByKeyEnvironment", "BugsEnv", environment({"v_BugByKey"}, {{"v_BugByKey", false}})},
};

const rt::ClassRegistration viewCursors[] = {
    {"core", "v_Bugs", "CDynamicViewCursor", [] { return new SampleViewCursor("v_Bugs"); }},
    {"core", "v_Tracklist", "CDynamicViewCursor",
     [] { return new SampleViewCursor("v_Tracklist"); }},
    {"core", "v_Tracks", "CDynamicViewCursor", [] { return new SampleViewCursor("v_Tracks"); }},
    {"core", "v_Project", "CDynamicViewCursor", [] { return new SampleViewCursor("v_Project"); }},
    {"core", "v_Form", "CDynamicViewCursor", [] { return new SampleViewCursor("v_Form"); }},
    {"core", "v_Person", "CDynamicViewCursor", [] { return new SampleViewCursor("v_Person"); }},
    {"core", "v_Bugs9", "CDynamicViewCursor", [] { return new SampleViewCursor("v_Bugs9"); }},
    {"core", "v_BugByKey", "CDynamicViewCursor", [] { return new SampleViewCursor("v_BugByKey"); }},
};

const rt::ClassRegistration tableCursors[] = {
    {"core", "Tracks", "CTableCursor", [] { return new SampleTableCursor("Tracks"); }},
    {"core", "Project", "CTableCursor", [] { return new SampleTableCursor("Project"); }},
    {"core", "Form", "CTableCursor", [] { return new SampleTableCursor("Form"); }},
    {"core", "Person", "CTableCursor", [] { return new SampleTableCursor("Person"); }},
    {"core", "Bugs9", "CTableCursor", [] { return new SampleTableCursor("Bugs9"); }},
};

} // namespace
