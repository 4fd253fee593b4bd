#pragma once
// rt::ConnectionString: the login of an ODBC connection string template.
//
// The string is a list of "KEY=VALUE" attributes separated by ';'; a value in braces runs to its
// closing brace, "}}" standing for a brace inside it. A template holds empty "UID" and "PWD"
// attributes; fill() makes the login id and the password, trimmed, the whole value of every
// attribute of those keys (and of no other: a key is compared whole, without regard to case). A
// value that holds a character with a meaning in the string ("[]{}(),;?*=!@" or a blank at
// either end) is written in braces with '}' doubled, as ODBC reads it, so that neither the id
// nor the password can add or change an attribute. withoutPassword() gives the filled text with
// every password value empty again, the form that may be kept, shown or logged.
//
//   fill("DRIVER={PostgreSQL Unicode};UID=;PWD=;", "ann", "a;b")
//       == "DRIVER={PostgreSQL Unicode};UID=ann;PWD={a;b};"
//   withoutPassword(that) == "DRIVER={PostgreSQL Unicode};UID=ann;PWD=;"
//   fill("UID=;PWD=;", "ann;PWD=x", "pw") == "UID={ann;PWD=x};PWD=pw;"
#include <QString>

namespace rt {

class ConnectionString {
public:
    static QString fill(const QString& templ, const QString& login, const QString& password);
    static QString withoutPassword(const QString& connectionString);
    // A value as it is written after "KEY=".
    static QString quotedValue(const QString& value);
};

} // namespace rt
