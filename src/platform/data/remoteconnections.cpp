/*
 * Holds the open connections in one process-wide map that owns them, keyed by handle. A lookup by
 * name scans for the handle first, ignoring case, so a pointer handed out lasts only until its
 * entry is closed.
 */
#include "platform/data/remoteconnections.h"

#include "platform/data/odbcconnection.h"

#include <map>
#include <memory>

namespace rt {

namespace {

struct Open {
    QString name;
    std::unique_ptr<Connection> conn;
};

std::map<int, Open>& opened() {
    static std::map<int, Open> m;
    return m;
}

int g_lastHandle = 0;

} // namespace

int RemoteConnections::open(const QString& name, const QString& connectionString) {
    // An unknown name gives handle 0, which is never in the map, so closing it does nothing.
    close(handleOf(name));
    auto conn = std::make_unique<OdbcConnection>(connectionString);
    // Counted only once the connection exists, and never reused: after 1 is closed, the next is 2.
    const int handle = ++g_lastHandle;
    opened()[handle] = Open{name, std::move(conn)};
    return handle;
}

int RemoteConnections::handleOf(const QString& name) {
    for (const auto& [handle, o] : opened())
        if (o.name.compare(name, Qt::CaseInsensitive) == 0) return handle;
    return 0;
}

Connection* RemoteConnections::find(const QString& name) { return byHandle(handleOf(name)); }

Connection* RemoteConnections::byHandle(int handle) {
    auto it = opened().find(handle);
    return it == opened().end() ? nullptr : it->second.conn.get();
}

void RemoteConnections::close(int handle) { opened().erase(handle); }

void RemoteConnections::closeAll() { opened().clear(); }

} // namespace rt
