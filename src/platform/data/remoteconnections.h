#pragma once
// rt::RemoteConnections: the connections to remote servers the program has open, each under the
// name of the connection definition its remote views name ("cn_SQL") and with a handle number
// above 0 (the program's connection handle).
//
// A database's remote view runs on the connection open under its definition's name
// (rt::Database::connectionFor), so every view of that name shares one server connection and
// its transaction, as views sharing a connection do. Opening a name that is open already closes
// the old connection first. A connection is closed by its handle or all at once at the end.
//
//   int h = rt::RemoteConnections::open("cn_SQL", filledConnectionString);   // 1
//   rt::RemoteConnections::find("CN_SQL") == rt::RemoteConnections::byHandle(h)
//   rt::RemoteConnections::close(h);
#include <QString>

namespace rt {

class Connection;

class RemoteConnections {
public:
    // Error 1526 when the server cannot be reached or refuses the login.
    static int open(const QString& name, const QString& connectionString);
    static Connection* find(const QString& name);      // nullptr when not open
    static Connection* byHandle(int handle);
    static int handleOf(const QString& name);          // 0 when not open
    static void close(int handle);
    static void closeAll();
};

} // namespace rt
