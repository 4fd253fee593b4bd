#include "platform/data/serverkeys.h"

#include "platform/data/connection.h"
#include "platform/error.h"

namespace rt {

QString ServerKeys::draw(Connection& conn, const QString& table) {
    const int outer = conn.transactionLevel();
    conn.begin();
    try {
        QString key;
        {
            auto st = conn.prepare(QStringLiteral("{call sp_NewID(?)}"));
            st->bind(1, Value(table.trimmed()));
            if (!st->next())
                throw Error(errc::ConnectionFailed,
                            QStringLiteral("Connectivity error: no key for '%1'.").arg(table), table);
            key = st->value(0, FieldInfo{QString(), Type::Character, 6, 0}).toString();
        }
        conn.commit();
        return key;
    } catch (...) {
        // A refused commit has ended the level already.
        if (conn.transactionLevel() > outer) conn.rollback();
        throw;
    }
}

} // namespace rt
