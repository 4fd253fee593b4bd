/*
 * Turns typed passwords into hashes and checks them later. make and matches share one preparation,
 * makeexact and matchesexact another, so a hash must be checked by the partner of the function
 * that made it.
 */
#include "admin/storedpassword.h"

#include "platform/data/cursor.h"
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

bool StoredPassword::anyset(const rt::Cursor& users) {
    const int field = users.fieldIndex(QStringLiteral("cuserpass"));
    // A cursor without the column counts as having no password set.
    if (field < 0) return false;
    for (int recNo : users.visibleRecNos())
        if (!users.valueAt(recNo, field).toString().trimmed().isEmpty()) return true;
    return false;
}
