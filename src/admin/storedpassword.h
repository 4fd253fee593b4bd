#pragma once
// StoredPassword: the form in which the users' passwords and the installation's master password
// are kept: the typed text prepared as the login prepares it (blanks around it removed, then in
// capitals, so that passwords do not depend on letter case), hashed with a salt of its own
// (rt::PasswordHash, Argon2id). The user table's cuserpass holds that encoded hash, never the
// text.
//
//   cuserpass = StoredPassword::make("  secret ");   // "$argon2id$..." of "SECRET"
//   StoredPassword::matches("Secret", cuserpass)      // true
//   StoredPassword::matches("", QString())            // false: no password set, no login
//
// anyset() tells whether any user of a user table has a password: a table where none has one
// (and an installation without a master password) has not turned its login on.
//
// The case-keeping variants (makeexact, matchesexact) prepare by trimming alone, for the login
// variant that tells letter cases apart.
#include <QString>

namespace rt { class Cursor; }

class StoredPassword {
public:
    static QString prepared(const QString& typed);
    static QString make(const QString& typed);
    static bool matches(const QString& typed, const QString& stored);
    static QString makeexact(const QString& typed);
    static bool matchesexact(const QString& typed, const QString& stored);
    // True when a visible row of the users' cursor has a stored password (cuserpass not empty).
    static bool anyset(const rt::Cursor& users);
};
