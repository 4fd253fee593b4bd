#pragma once
// rt::ConnectionString: the login of an ODBC connection string template.
//
// A template holds empty "UID=" and "PWD=" clauses; fill() puts the login id and password
// behind every one of them. A value that holds a character with a meaning in the string (';',
// '{', '}', '=' or a blank at either end) is written in braces with '}' doubled, as ODBC reads it,
// so that a password can never add or change a clause. withoutPassword() gives the filled text
// with every password clause empty again, the form that may be kept, shown or logged.
//
//   fill("DRIVER={PostgreSQL Unicode};UID=;PWD=;", "ann", "a;b")
//       == "DRIVER={PostgreSQL Unicode};UID=ann;PWD={a;b};"
//   withoutPassword(that) == "DRIVER={PostgreSQL Unicode};UID=ann;PWD=;"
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
