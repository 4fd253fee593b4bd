/*
 * Turns a dynamic view cursor into a read-only one that loads its rows.
 */
#include "core/data/creportdynamicviewcursor.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("core", "CReportDynamicViewCursor", "CDynamicViewCursor",
                                         [] { return new CReportDynamicViewCursor; });
} // namespace

bool CReportDynamicViewCursor::Init(CDataEnvironment* env) {
    if (isAbstract(typeid(CReportDynamicViewCursor))) return false;
    const bool created = CDynamicViewCursor::Init(env);
    // Must follow the base Init, which sets NoDataOnLoad to true.
    NoDataOnLoad = false;
    ReadOnly = true;
    return created;
}
