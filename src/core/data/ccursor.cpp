/*
 * Ties a data environment's cursor definition to the run time: Init takes the database from the
 * environment, open builds a table or view cursor from the fields and hands it to the session, and
 * close and isOpen find it again by Alias. Init must come before open, and Alias must keep its
 * value while the cursor is open.
 */
#include "core/data/ccursor.h"

#include "core/data/cdataenvironment.h"
#include "core/strings/messages.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"

#include <algorithm>

namespace {
const rt::ClassRegistration registration("core", "CCursor", "cursor", [] { return new CCursor; });

// An environment that saves nothing and whose cursors are all read-only only reads: its database
// opens read-only, so that a folder or disk that cannot be written still lets its form read.
bool onlyReads(const CDataEnvironment* env) {
    if (!env || !env->aUpdateCursors.isEmpty()) return false;
    const QList<CCursor*> cursors = env->findChildren<CCursor*>(QString(), Qt::FindDirectChildrenOnly);
    // The empty test matters because all_of is true of an empty list. One writable cursor among
    // several is enough to make the database open shared.
    return !cursors.isEmpty() &&
           std::all_of(cursors.begin(), cursors.end(), [](const CCursor* c) { return c->ReadOnly; });
}
} // namespace

bool CCursor::isAbstract(const std::type_info& base) const {
    if (typeid(*this) != base) return false;
    abstractNotice(rt::className(this));
    return true;
}

bool CCursor::Init(CDataEnvironment* env) {
    if (isAbstract(typeid(CCursor))) return false;
    m_env = env;
    Database = GetDefaultDatabase();
    // An empty name refuses creation, and addMembers then drops the object.
    return !Database.isEmpty();
}

QString CCursor::GetDefaultDatabase() const { return m_env ? m_env->cdefaultdatabase : QString(); }

void CCursor::open(rt::DataSession& session) {
    rt::Database& db = session.openDatabase(Database, onlyReads(m_env) ? rt::Database::ReadOnly : rt::Database::Shared);
    std::unique_ptr<rt::Cursor> c = opensTable()
        ? rt::Cursor::table(db, CursorSource)
        : rt::Cursor::view(db, CursorSource, parameters, NoDataOnLoad);
    // Set up before the move below, which leaves c empty.
    c->setBuffering(BufferModeOverride);
    c->setReadOnly(ReadOnly);
    session.open(std::move(c), Alias);
}

void CCursor::close(rt::DataSession& session) { session.close(Alias); }

bool CCursor::isOpen(const rt::DataSession& session) const { return session.cursor(Alias) != nullptr; }
