// The data environments of the user administration over the housing database TARVO
// (DATA\TARVO.DBC, built from data/databases/TARVO) and their cursor classes, registered by name
// in the administration's class library. The user and rights-row views are buffered by row and
// saved by the forms; the rights catalogues are read for the program's module and never saved
// (CatalogueViewCursor).
//
//   PasswordEnvironment  the login and the password change: the users, their rights rows, the
//                        catalogues and the agency; saves the user row
//   UserEnvironment      the user form and the rights set-up: the users, their rights rows (all
//                        of a user's rows at once) and the catalogues
#include "admin/catalogueviewcursor.h"
#include "core/data/sampledataenvironment.h"
#include "core/data/sampleviewcursor.h"
#include "platform/object/classregistry.h"

namespace {

using Row = CDataEnvironment::SaveListRow;

const QStringList kCatalogues = {"v_Menu", "v_Bar", "v_Pad", "v_FormMast", "v_FormDetail"};

rt::ClassRegistry::Factory environment(QStringList cursors, QList<Row> saveList) {
    return [cursors, saveList] { return new SampleDataEnvironment("TARVO", cursors, saveList); };
}

const rt::ClassRegistration environments[] = {
    {"admin", "PasswordEnvironment", "CDataEnvironment",
     environment(QStringList{"v_UserMast", "v_UserAcc"} + kCatalogues + QStringList{"v_Agency"},
                 {{"v_UserMast", false}})},
    {"admin", "UserEnvironment", "CDataEnvironment",
     environment(QStringList{"v_UserMast", "v_UserAcc"} + kCatalogues,
                 {{"v_UserMast", false}, {"v_UserAcc", true}})},
};

const rt::ClassRegistration viewCursors[] = {
    {"admin", "v_UserMast", "CDynamicViewCursor",
     [] {
         auto* c = new SampleViewCursor("v_UserMast");
         c->SecretFields = {QStringLiteral("cuserpass")};
         return c;
     }},
    {"admin", "v_UserAcc", "CDynamicViewCursor",
     [] {
         auto* c = new SampleViewCursor("v_UserAcc");
         c->BufferModeOverride = rt::Buffering::OptimisticTable;
         return c;
     }},
    {"admin", "v_Agency", "CDynamicViewCursor", [] { return new SampleViewCursor("v_Agency"); }},
    {"admin", "v_Menu", "CDynamicViewCursor", [] { return new CatalogueViewCursor("v_Menu"); }},
    {"admin", "v_Bar", "CDynamicViewCursor", [] { return new CatalogueViewCursor("v_Bar"); }},
    {"admin", "v_Pad", "CDynamicViewCursor", [] { return new CatalogueViewCursor("v_Pad"); }},
    {"admin", "v_FormMast", "CDynamicViewCursor",
     [] { return new CatalogueViewCursor("v_FormMast"); }},
    {"admin", "v_FormDetail", "CDynamicViewCursor",
     [] { return new CatalogueViewCursor("v_FormDetail"); }},
};

} // namespace
