// The data environments of the housing forms over the housing database TARVO (DATA\TARVO.DBC,
// built from data/databases/TARVO) and the cursor classes of its housing views, registered by
// name in the housing procedure file, beside the field rules that their saves ask. Each
// environment opens its form's views, the first of them selected; the first is the one the form
// saves, and a detail view saved with it keeps every changed row (table buffering). The views of
// one household, member, payee or inspection take their parameter (vp_ctenantid, vp_cmemberid,
// vp_cpayeeid, vp_cid, ...) when the form requeries them; every view opens without data.
//
//   S8AgencyEnvironment      the agency record: v_Agency, and the state list v_State
//   AgentEnvironment         v_s8agent, v_State
//   OwnerEnvironment         v_s8owner, v_s8agent, v_State
//   UnitEnvironment          v_s8unit, v_s8owner, v_s8agent, v_State
//   TenantEnvironment        v_tenant, v_s8unit, v_s8lease, v_State
//   MemberEnvironment        v_member, with one member's v_mememploy, v_memasset, v_membeneft,
//                            v_memwelfar and v_memincome saved beside it
//   LeaseEnvironment         v_s8lease, v_tenant, v_s8unit
//   TransactionEnvironment   one payee's v_payeetrans, v_s8list
//   ChecksEnvironment        one payee's v_payeecheck, v_payeetrans
//   InspectionEnvironment    v_inspunit with its items v_inspection, v_inspectr, v_s8unit
//   InspectorEnvironment     v_inspectr
//   ViolationEnvironment     v_violmast with its descriptions v_violdesc
//   CodeListEnvironment      v_s8list
//   ControlValueEnvironment  v_s8cont
//   ProgramEnvironment       v_s8prog, v_S8Ctrl
// v_Agency's cursor class is the administration's, which the login opens too.
#include "core/data/sampledataenvironment.h"
#include "core/data/sampleviewcursor.h"
#include "platform/object/classregistry.h"

namespace {

using Row = CDataEnvironment::SaveListRow;

const char* const kModule = "hincprog";

rt::ClassRegistry::Factory environment(QStringList cursors, QList<Row> saveList) {
    return [cursors, saveList] { return new SampleDataEnvironment("TARVO", cursors, saveList); };
}

const rt::ClassRegistration environments[] = {
    {kModule, "S8AgencyEnvironment", "CDataEnvironment",
     environment({"v_Agency", "v_State"}, {{"v_Agency", false}})},
    {kModule, "AgentEnvironment", "CDataEnvironment",
     environment({"v_s8agent", "v_State"}, {{"v_s8agent", false}})},
    {kModule, "OwnerEnvironment", "CDataEnvironment",
     environment({"v_s8owner", "v_s8agent", "v_State"}, {{"v_s8owner", false}})},
    {kModule, "UnitEnvironment", "CDataEnvironment",
     environment({"v_s8unit", "v_s8owner", "v_s8agent", "v_State"}, {{"v_s8unit", false}})},
    {kModule, "TenantEnvironment", "CDataEnvironment",
     environment({"v_tenant", "v_s8unit", "v_s8lease", "v_State"}, {{"v_tenant", false}})},
    {kModule, "MemberEnvironment", "CDataEnvironment",
     environment(
         {"v_member", "v_mememploy", "v_memasset", "v_membeneft", "v_memwelfar", "v_memincome"},
         {{"v_member", false},
          {"v_mememploy", true},
          {"v_memasset", true},
          {"v_membeneft", true},
          {"v_memwelfar", true},
          {"v_memincome", true}})},
    {kModule, "LeaseEnvironment", "CDataEnvironment",
     environment({"v_s8lease", "v_tenant", "v_s8unit"}, {{"v_s8lease", false}})},
    {kModule, "TransactionEnvironment", "CDataEnvironment",
     environment({"v_payeetrans", "v_s8list"}, {{"v_payeetrans", false}})},
    {kModule, "ChecksEnvironment", "CDataEnvironment",
     environment({"v_payeecheck", "v_payeetrans"}, {{"v_payeecheck", false}})},
    {kModule, "InspectionEnvironment", "CDataEnvironment",
     environment({"v_inspunit", "v_inspection", "v_inspectr", "v_s8unit"},
                 {{"v_inspunit", false}, {"v_inspection", true}})},
    {kModule, "InspectorEnvironment", "CDataEnvironment",
     environment({"v_inspectr"}, {{"v_inspectr", false}})},
    {kModule, "ViolationEnvironment", "CDataEnvironment",
     environment({"v_violmast", "v_violdesc"}, {{"v_violmast", false}, {"v_violdesc", true}})},
    {kModule, "CodeListEnvironment", "CDataEnvironment",
     environment({"v_s8list"}, {{"v_s8list", false}})},
    {kModule, "ControlValueEnvironment", "CDataEnvironment",
     environment({"v_s8cont"}, {{"v_s8cont", false}})},
    {kModule, "ProgramEnvironment", "CDataEnvironment",
     environment({"v_s8prog", "v_S8Ctrl"}, {{"v_s8prog", false}, {"v_S8Ctrl", false}})},
};

rt::ClassRegistry::Factory view(const char* name) {
    return [name] { return new SampleViewCursor(QString::fromLatin1(name)); };
}

const rt::ClassRegistration viewCursors[] = {
    {kModule, "v_State", "CDynamicViewCursor", view("v_State")},
    {kModule, "v_s8agent", "CDynamicViewCursor", view("v_s8agent")},
    {kModule, "v_s8owner", "CDynamicViewCursor", view("v_s8owner")},
    {kModule, "v_s8unit", "CDynamicViewCursor", view("v_s8unit")},
    {kModule, "v_tenant", "CDynamicViewCursor", view("v_tenant")},
    {kModule, "v_member", "CDynamicViewCursor", view("v_member")},
    {kModule, "v_s8lease", "CDynamicViewCursor", view("v_s8lease")},
    {kModule, "v_mememploy", "CDynamicViewCursor", view("v_mememploy")},
    {kModule, "v_memasset", "CDynamicViewCursor", view("v_memasset")},
    {kModule, "v_membeneft", "CDynamicViewCursor", view("v_membeneft")},
    {kModule, "v_memwelfar", "CDynamicViewCursor", view("v_memwelfar")},
    {kModule, "v_memincome", "CDynamicViewCursor", view("v_memincome")},
    {kModule, "v_payeetrans", "CDynamicViewCursor", view("v_payeetrans")},
    {kModule, "v_payeecheck", "CDynamicViewCursor", view("v_payeecheck")},
    {kModule, "v_s8list", "CDynamicViewCursor", view("v_s8list")},
    {kModule, "v_inspunit", "CDynamicViewCursor", view("v_inspunit")},
    {kModule, "v_inspection", "CDynamicViewCursor", view("v_inspection")},
    {kModule, "v_inspectr", "CDynamicViewCursor", view("v_inspectr")},
    {kModule, "v_violmast", "CDynamicViewCursor", view("v_violmast")},
    {kModule, "v_violdesc", "CDynamicViewCursor", view("v_violdesc")},
    {kModule, "v_s8cont", "CDynamicViewCursor", view("v_s8cont")},
    {kModule, "v_s8prog", "CDynamicViewCursor", view("v_s8prog")},
    {kModule, "v_S8Ctrl", "CDynamicViewCursor", view("v_S8Ctrl")},
};

} // namespace
