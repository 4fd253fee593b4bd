/*
 * Holds a session's databases, cursors and relations, and keeps its transactions in step across
 * them. Cursors are stored by work area, and aliases are found by searching the areas. A parent
 * cursor's move handler leads back into the session, which moves the related children. Relations
 * keep plain pointers to cursors, so they are dropped before a cursor goes, and cursors go before
 * their database. The level count and the list of remote handles per level grow and shrink
 * together, and cursors are told the number of a level before it is counted down.
 */
#include "platform/data/datasession.h"

#include "platform/data/remoteconnections.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace rt {

namespace {

Error aliasNotFound(const QString& alias, const std::source_location& where = std::source_location::current()) {
    return Error(errc::AliasNotFound, QStringLiteral("Alias '%1' is not found.").arg(alias), alias, where);
}

DataSession* g_current = nullptr;

bool isName(const QString& s) {
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return name.match(s).hasMatch();
}

} // namespace

// If this session is still current, current() falls back to the default session instead of
// pointing at a destroyed one.
DataSession::~DataSession() {
    if (g_current == this) g_current = nullptr;
    closeAll();
}

DataSession& DataSession::current() { return g_current ? *g_current : defaultSession(); }

// Activations nest, each remembering the session before it, so they must end in the reverse order
// of their start, as scoped objects do.
DataSession::Activation::Activation(DataSession& s) : m_previous(g_current) { g_current = &s; }

DataSession::Activation::~Activation() { g_current = m_previous; }

DataSession& DataSession::defaultSession() {
    static DataSession session;
    return session;
}

// Paths are compared in absolute form. A database already open is returned as it is: its mode
// stays and the current database does not change.
Database& DataSession::openDatabase(const QString& file, Database::Mode mode) {
    const QString path = QFileInfo(file).absoluteFilePath();
    for (auto& db : m_databases)
        if (db->file() == path) return *db;
    m_databases.push_back(Database::open(path, mode));
    Database& db = *m_databases.back();
    // A database opened inside a transaction takes part in it from here on.
    for (int i = 0; i < m_level; ++i) db.connection().begin();
    m_current = &db;
    return db;
}

Database* DataSession::database(const QString& name) const {
    const QString path = QFileInfo(name).absoluteFilePath();
    for (auto& db : m_databases)
        if (db->name().compare(name, Qt::CaseInsensitive) == 0 || db->file() == path) return db.get();
    return nullptr;
}

void DataSession::setCurrentDatabase(const QString& name) {
    Database* db = database(name);
    if (!db)
        throw Error(errc::FileNotFound, QStringLiteral("Database '%1' is not open.").arg(name), name);
    m_current = db;
}

void DataSession::closeDatabase(const QString& name) {
    Database* db = database(name);
    if (!db) return;
    for (auto it = m_areas.begin(); it != m_areas.end();) {
        if (it->second->database() != db) {
            ++it;
            continue;
        }
        // Relations first, while the cursor they point to still exists.
        dropRelations(it->second.get());
        it = m_areas.erase(it);
    }
    if (m_current == db) m_current = nullptr;
    std::erase_if(m_databases, [db](const std::unique_ptr<Database>& d) { return d.get() == db; });
}

// The order follows the pointers: relations refer to cursors, and cursors to databases. Remote
// connections outlive the session, so each level still open on them needs its own rollback here.
void DataSession::closeAll() {
    m_relations.clear();
    m_areas.clear();
    m_current = nullptr;
    // an open transaction is rolled back: by the local connections as they close, on the shared
    // remote ones here
    while (!m_remoteLevels.empty()) {
        for (int h : m_remoteLevels.back())
            if (Connection* conn = RemoteConnections::byHandle(h)) {
                // This also runs from the destructor, where an escaping exception would end the
                // program, so a server's error is dropped and the others still get their rollback.
                try {
                    conn->rollback();
                } catch (const Error&) {
                }
            }
        m_remoteLevels.pop_back();
    }
    m_level = 0;
    m_databases.clear();
}

// The name checks come before any change, so a refused alias leaves the area's old cursor and its
// relations in place. The session owns the cursor from the call on; a refused one is destroyed.
int DataSession::open(std::unique_ptr<Cursor> cursor, const QString& alias, int area) {
    const QString name = alias.isEmpty() ? cursor->source() : alias;
    if (!isName(name))
        throw Error(errc::InvalidArgument, QStringLiteral("Invalid alias name '%1'.").arg(name), name);
    // The alias may be in use in the very area being replaced, since that cursor is about to go.
    if (areaOf(name) != 0 && areaOf(name) != area)
        throw Error(errc::AliasInUse, QStringLiteral("Alias name is already in use."), name);
    if (area <= 0) {
        // The lowest gap is taken: with areas 1 and 3 filled, the new cursor gets 2.
        area = 1;
        while (m_areas.count(area)) ++area;
    }
    if (Cursor* old = this->cursor(area)) dropRelations(old);
    m_areas.erase(area);
    cursor->attach(&m_settings, name, area);
    m_areas[area] = std::move(cursor);
    joinRemoteConnections();
    return area;
}

// A connection first used at level 2 gets two begins and is listed in both levels, so ending each
// level finds one to end. A handle already listed is not begun again.
void DataSession::joinRemoteConnections() {
    for (int h : remoteHandles())
        for (QList<int>& level : m_remoteLevels)
            if (!level.contains(h)) {
                RemoteConnections::byHandle(h)->begin();
                level << h;
            }
}

// An unknown alias gives area 0, which is never filled since areas start at 1, so the result is
// nullptr.
Cursor* DataSession::cursor(const QString& alias) const { return cursor(areaOf(alias)); }

Cursor* DataSession::cursor(int area) const {
    auto it = m_areas.find(area);
    return it == m_areas.end() ? nullptr : it->second.get();
}

int DataSession::areaOf(const QString& alias) const {
    for (const auto& [area, c] : m_areas)
        if (c->alias().compare(alias, Qt::CaseInsensitive) == 0) return area;
    return 0;
}

// An empty area may be selected; the error comes from selected() when a cursor is needed. Closing
// a cursor likewise leaves its area selected.
void DataSession::select(int area) {
    if (area < 1) throw Error(errc::InvalidArgument, QStringLiteral("Invalid work area."));
    m_selected = area;
}

void DataSession::select(const QString& alias) {
    const int area = areaOf(alias);
    if (area == 0) throw aliasNotFound(alias);
    m_selected = area;
}

Cursor& DataSession::selected() const {
    Cursor* c = cursor(m_selected);
    if (!c) throw Error(errc::NoTableOpen, QStringLiteral("No table is open in the current work area."));
    return *c;
}

void DataSession::close(const QString& alias) {
    const int area = areaOf(alias);
    if (area == 0) throw aliasNotFound(alias);
    close(area);
}

void DataSession::close(int area) {
    if (Cursor* c = cursor(area)) dropRelations(c);
    m_areas.erase(area);
}

void DataSession::setRelation(const QString& parent, const QString& child, const QString& expression) {
    Cursor* p = cursor(parent);
    Cursor* c = cursor(child);
    if (!p) throw aliasNotFound(parent);
    if (!c) throw aliasNotFound(child);
    // A child that leads back to the parent would follow itself for ever.
    for (QList<const Cursor*> next{c}; !next.isEmpty();) {
        const Cursor* at = next.takeFirst();
        if (at == p)
            throw Error(errc::InvalidArgument,
                        QStringLiteral("Cyclic relation between %1 and %2.").arg(parent, child), child);
        for (const CursorRelation& r : m_relations)
            if (&r.parent() == at) next << &r.child();
    }
    // A pair has at most one relation, so a new expression replaces the old one.
    clearRelation(parent, child);
    m_relations.emplace_back(*p, *c, expression, m_settings.exact);
    // The handler searches the relations at each move, so one serves all the children of a parent,
    // and it finds nothing once they are gone. It keeps a pointer to this session, which cannot be
    // copied or moved.
    p->setMoveHandler([this](const Cursor& moved) { followRelations(moved); });
    m_relations.back().follow();
}

void DataSession::clearRelation(const QString& parent, const QString& child) {
    const Cursor* p = cursor(parent);
    const Cursor* c = cursor(child);
    std::erase_if(m_relations, [&](const CursorRelation& r) { return &r.parent() == p && &r.child() == c; });
}

void DataSession::dropRelations(const Cursor* c) {
    std::erase_if(m_relations, [c](const CursorRelation& r) { return &r.parent() == c || &r.child() == c; });
}

void DataSession::followRelations(const Cursor& parent) const {
    for (const CursorRelation& r : m_relations)
        if (&r.parent() == &parent) r.follow();
}

QStringList DataSession::aliases() const {
    QStringList out;
    for (const auto& [area, c] : m_areas) out << c->alias();
    return out;
}

QList<int> DataSession::remoteHandles() const {
    QList<int> handles;
    for (const auto& db : m_databases)
        for (int h : db->remoteHandles())
            if (!handles.contains(h)) handles << h;
    return handles;
}

// Begins on all connections or on none. The counter rises only after a begin succeeds: if the
// third database fails, it is 2 and the first two are rolled back. The level is recorded only once
// everything has begun.
void DataSession::beginTransaction() {
    size_t begun = 0;
    QList<int> remoteBegun;
    try {
        for (; begun < m_databases.size(); ++begun) m_databases[begun]->connection().begin();
        for (int h : remoteHandles()) {
            RemoteConnections::byHandle(h)->begin();
            remoteBegun << h;
        }
    } catch (...) {
        for (int h : std::as_const(remoteBegun)) RemoteConnections::byHandle(h)->rollback();
        for (size_t i = 0; i < begun; ++i) m_databases[i]->connection().rollback();
        throw;
    }
    m_remoteLevels.push_back(remoteBegun);
    ++m_level;
}

// Ends only the innermost level, and does nothing when none is open.
void DataSession::endTransaction() {
    if (m_level == 0) return;
    // The servers first: one that refuses its commit leaves nothing of the transaction written.
    const QList<int> remote = m_remoteLevels.back();
    for (int i = 0; i < remote.size(); ++i) {
        Connection* conn = RemoteConnections::byHandle(remote[i]);
        if (!conn) continue;
        try {
            conn->commit();
        } catch (const Error&) {
            // Only the connections after the refusing one are left to roll back. With handles 4, 7
            // and 9 and a refusal by 7, the list becomes just 9, so neither 4 nor 7 gets a
            // rollback that would hit an outer level.
            m_remoteLevels.back() = remote.mid(i + 1); // the refused level has ended already
            rollbackLevel();
            throw;
        }
    }
    for (std::size_t i = 0; i < m_databases.size(); ++i) {
        try {
            m_databases[i]->connection().commit();
        } catch (const Error&) {
            endAfterFailedCommit(i);
            throw;
        }
    }
    // Cursors hear of the end only after every database has committed, since a refusal would have
    // to give them their changes back.
    for (auto& [area, c] : m_areas) c->transactionEnded(m_level);
    m_remoteLevels.pop_back();
    --m_level;
}

// The databases before `failed` have committed and cannot be undone; the one that refused and
// those after it are rolled back, so that none of them is left holding an open transaction,
// and their cursors have their changes pending again. The level ends either way.
void DataSession::endAfterFailedCommit(std::size_t failed) {
    // With three databases and a refusal by the second, failed is 1: cursors on the first are told
    // the level ended, those on the other two that it was rolled back.
    std::vector<const Database*> rolledBack;
    for (std::size_t j = failed; j < m_databases.size(); ++j) {
        try {
            m_databases[j]->connection().rollback();
        } catch (const Error&) {
            // a connection that cannot roll back has lost the transaction already
        }
        rolledBack.push_back(m_databases[j].get());
    }
    for (auto& [area, c] : m_areas) {
        const bool undone = std::find(rolledBack.begin(), rolledBack.end(), c->database()) != rolledBack.end();
        if (undone) c->transactionRolledBack(m_level);
        else c->transactionEnded(m_level);
    }
    m_remoteLevels.pop_back();
    --m_level;
}

void DataSession::rollback() {
    if (m_level == 0) return;
    rollbackLevel();
}

// Needs an open level. Data is undone on the connections before the cursors take back their
// pending changes, and the level is counted down last so that they get the number of the level
// undone.
void DataSession::rollbackLevel() {
    for (int h : m_remoteLevels.back())
        if (Connection* conn = RemoteConnections::byHandle(h)) {
            try {
                conn->rollback();
            } catch (const Error&) {
                // a server that cannot roll back has lost the transaction already
            }
        }
    m_remoteLevels.pop_back();
    for (auto& db : m_databases) db->connection().rollback();
    for (auto& [area, c] : m_areas) c->transactionRolledBack(m_level);
    --m_level;
}

} // namespace rt
