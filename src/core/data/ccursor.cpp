#include "core/data/ccursor.h"

#include "core/data/cdataenvironment.h"
#include "core/strings/messages.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"

namespace {
const rt::ClassRegistration registration("core", "CCursor", "cursor", [] { return new CCursor; });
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
    return !Database.isEmpty();
}

QString CCursor::GetDefaultDatabase() const { return m_env ? m_env->cdefaultdatabase : QString(); }

void CCursor::open(rt::DataSession& session) {
    rt::Database& db = session.openDatabase(Database);
    std::unique_ptr<rt::Cursor> c = opensTable()
        ? rt::Cursor::table(db, CursorSource)
        : rt::Cursor::view(db, CursorSource, parameters, NoDataOnLoad);
    c->setBuffering(BufferModeOverride);
    c->setReadOnly(ReadOnly);
    session.open(std::move(c), Alias);
}

void CCursor::close(rt::DataSession& session) { session.close(Alias); }

bool CCursor::isOpen(const rt::DataSession& session) const { return session.cursor(Alias) != nullptr; }
