#pragma once
// rt::PasswordHash: passwords kept as salted slow hashes, never as the text typed.
//
// make() draws a random salt and hashes the text with Argon2id (libsodium's crypto_pwhash_str,
// interactive limits); the result is the self-describing encoded form, which carries the
// algorithm, its limits, the salt and the hash, so that a stored password can be checked later
// without keeping anything else. verify() checks a text against such a form in constant time.
// A stored form that is empty or not an encoded hash never matches, whatever is typed.
//
//   const QString stored = rt::PasswordHash::make(secret);   // "$argon2id$v=19$m=65536,..."
//   rt::PasswordHash::verify(secret, stored)                  // true
//   rt::PasswordHash::verify(secret, QString())               // false: no stored password
//
// The text's bytes live only as long as the call: the copy made for hashing is wiped before the
// function returns. Callers drop their own copy as soon as the check is over.
#include <QString>

namespace rt {

class PasswordHash {
public:
    // The widest encoded form make() gives; a field that stores one must be this wide.
    static int encodedWidth();
    // The encoded hash of the text; throws rt::Error when the hash cannot be made (the library
    // failed to start or memory ran out), so that no empty or clear text is stored instead.
    static QString make(const QString& text);
    static bool verify(const QString& text, const QString& encoded);
    // True when the text has the shape of an Argon2id encoded hash.
    static bool isEncoded(const QString& encoded);
};

} // namespace rt
