#pragma once
// The housing database of a run tree (DATA/TARVO.DBC) turned into one as an older program left
// it: version 2.20 had no system values, 2.31 kept them in 30 characters; any other version only
// changes the tag. Written with plain SQL, as that program wrote its tables.
#include "platform/data/database.h"

#include <QString>

namespace testdb {

inline void sqlOn(rt::Database& db, const QString& statement, const QList<rt::Value>& values = {}) {
    auto st = db.connection().prepare(statement);
    for (int i = 0; i < values.size(); ++i) st->bind(i + 1, values[i]);
    st->execute();
}

inline void makeOlderHousingDatabase(const QString& file, const QString& version) {
    auto db = rt::Database::open(file);
    if (version == QLatin1String("2.20")) {
        sqlOn(*db, "DROP TABLE SysValue");
        sqlOn(*db, "DELETE FROM rt_views WHERE name = 'lv_SysValue'");
    } else if (version == QLatin1String("2.31")) {
        sqlOn(*db, "CREATE TABLE SysValue_old (\"ckey\" CHAR(30), \"cvalue\" CHAR(30))");
        sqlOn(*db, "INSERT INTO SysValue_old SELECT ckey, cvalue FROM SysValue ORDER BY rowid");
        sqlOn(*db, "DROP TABLE SysValue");
        sqlOn(*db, "ALTER TABLE SysValue_old RENAME TO SysValue");
    }
    sqlOn(*db, "UPDATE SysMemo SET msysmemo = ?", {rt::Value::memo("<DBC_VERSION " + version + ">")});
}

} // namespace testdb
