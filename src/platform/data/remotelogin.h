#pragma once
// rt::RemoteLogin: connecting the program to its remote data, and disconnecting it.
//
// The remote database TARVO.DBC in the remote database folder holds the table LOCALDAT, whose
// memo mstring (first row) is the connection-string template with empty "UID=" and "PWD="
// clauses, and the remote view RV_CONNECT on its named connection (cn_SQL). connect():
//   1. opens TARVO shared in the session and LOCALDAT exclusively, which is the lock that makes
//      the connections of several users follow one another; the open is retried for up to
//      lockWaitMs, and when it is never granted the outcome is NotLocked;
//   2. fills the template with the login of the credential provider (rt::ConnectionString);
//   3. opens the view's named connection with the filled string (rt::RemoteConnections) and the
//      view RV_CONNECT through it, then closes LOCALDAT again.
// The filled string lives only until the connection is open; connectionString of the outcome
// is the filled string with its password clause empty, and the stored definition of the
// connection stays as it was. Any failure to log in or connect is the outcome Failed with the
// reason in `error` (never with the password): the program tells the user and ends.
//
//   auto creds = rt::CredentialProvider::fromSetting(setting);
//   auto r = rt::RemoteLogin::connect(session, "/srv/qv/SQLDATA/", *creds);
//   if (r.status == rt::RemoteLogin::Connected) handle = r.handle;   // above 0
//   ...
//   rt::RemoteLogin::disconnect(session, handle);
#include "platform/data/credentialprovider.h"

namespace rt {

class DataSession;

class RemoteLogin {
public:
    enum Status { Connected, NotLocked, Failed };
    struct Outcome {
        Status status = Failed;
        int handle = 0;             // the connection's handle when connected
        QString connectionString;   // with an empty password clause
        QString error;              // why it failed
    };

    // folder: the remote database folder, a path the program's way, ending in a separator.
    static Outcome connect(DataSession& session, const QString& folder,
                           const CredentialProvider& credentials, int lockWaitMs = 10000);
    // Closes RV_CONNECT where the session has it open, the connection, and the session's
    // databases; a handle of 0 or below does nothing.
    static void disconnect(DataSession& session, int handle);
};

} // namespace rt
