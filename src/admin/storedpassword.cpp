#include "admin/storedpassword.h"

#include "platform/security/passwordhash.h"

QString StoredPassword::prepared(const QString& typed) { return typed.trimmed().toUpper(); }

QString StoredPassword::make(const QString& typed) { return rt::PasswordHash::make(prepared(typed)); }

bool StoredPassword::matches(const QString& typed, const QString& stored) {
    return rt::PasswordHash::verify(prepared(typed), stored);
}

QString StoredPassword::makeexact(const QString& typed) {
    return rt::PasswordHash::make(typed.trimmed());
}

bool StoredPassword::matchesexact(const QString& typed, const QString& stored) {
    return rt::PasswordHash::verify(typed.trimmed(), stored);
}
