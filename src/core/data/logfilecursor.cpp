/*
 * Registers the log cursor's class by name and sets its view and its optimistic table buffering on
 * construction.
 */
#include "core/data/logfilecursor.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("core", "v_logfile", "CDynamicViewCursor",
                                         [] { return new LogFileCursor; });
} // namespace

LogFileCursor::LogFileCursor() {
    ccursorsource = QStringLiteral("v_logfile");
    BufferModeOverride = rt::Buffering::OptimisticTable;
}
