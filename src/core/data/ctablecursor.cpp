/*
 * Uses the table's name as the alias, replacing one set earlier, before CCursor::Init does the
 * rest.
 */
#include "core/data/ctablecursor.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("core", "CTableCursor", "CCursor",
                                         [] { return new CTableCursor; });
} // namespace

bool CTableCursor::Init(CDataEnvironment* env) {
    Alias = CursorSource;
    return CCursor::Init(env);
}
