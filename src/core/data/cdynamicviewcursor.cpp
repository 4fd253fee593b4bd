/*
 * Chooses between the local and the remote view from the environment's data setting, then lets
 * CCursor::Init finish the creation.
 */
#include "core/data/cdynamicviewcursor.h"

#include "core/data/cdataenvironment.h"
#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("core", "CDynamicViewCursor", "CCursor",
                                         [] { return new CDynamicViewCursor; });
} // namespace

bool CDynamicViewCursor::Init(CDataEnvironment* env) {
    if (isAbstract(typeid(CDynamicViewCursor))) return false;
    luselocaldata = env->luselocaldata;
    // An alias set beforehand is kept; the default is the name without its l or r prefix.
    if (Alias.isEmpty()) Alias = ccursorsource;
    CursorSource = (luselocaldata ? QStringLiteral("l") : QStringLiteral("r")) + ccursorsource;
    NoDataOnLoad = true;
    return CCursor::Init(env);
}
