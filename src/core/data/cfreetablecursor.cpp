/*
 * Opens a .dbf file as a cursor of the data session: Init settles the alias, and open resolves the
 * path, sets the modes and hands the cursor over.
 */
#include "core/data/cfreetablecursor.h"

#include "platform/data/datasession.h"
#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("core", "CFreeTableCursor", "cursor",
                                         [] { return new CFreeTableCursor; });

// "DATA\\Errors.dbf" -> "Errors"
QString baseName(const QString& path) {
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    const QString file = path.mid(slash + 1);
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    // A dot in first place does not start an extension: ".dbf" stays whole, while "a.b.dbf" gives
    // "a.b".
    return dot > 0 ? file.left(dot) : file;
}
} // namespace

CFreeTableCursor::CFreeTableCursor(QObject* parent) : CCursor(parent) {
    BufferModeOverride = rt::Buffering::None;
}

bool CFreeTableCursor::Init(CDataEnvironment* env) {
    if (isAbstract(typeid(CFreeTableCursor))) return false;
    // CCursor::Init is not called here, so the environment has to be kept by this line.
    m_env = env;
    if (Alias.isEmpty()) Alias = baseName(CursorSource);
    return true;
}

void CFreeTableCursor::open(rt::DataSession& session) {
    std::unique_ptr<rt::Cursor> c = rt::Cursor::freeTable(rt::fs::resolve(CursorSource));
    c->setBuffering(BufferModeOverride);
    c->setReadOnly(ReadOnly);
    session.open(std::move(c), Alias);
}
