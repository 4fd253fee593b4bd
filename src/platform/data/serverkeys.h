#pragma once
// rt::ServerKeys: record keys drawn by the remote server's key procedure.
//
// draw(conn, "person") runs the server procedure sp_NewID with the table's name bound (ODBC's
// procedure call, so the name never becomes part of the text) and answers the first field of
// its first row: the next six-character key of the table, in the form the local key generator
// gives ("000001", ... "00000A"). The draw is a transaction level of its own, committed at once;
// a commit the server refuses is an rt::Error, the key is then not taken, and the level is
// undone. data/remote/postgresql.sql installs the procedure on a PostgreSQL server.
//
//   QString key = rt::ServerKeys::draw(remote, "person");   // "000001", then "000002"
#include <QString>

namespace rt {

class Connection;

class ServerKeys {
public:
    static QString draw(Connection& conn, const QString& table);
};

} // namespace rt
