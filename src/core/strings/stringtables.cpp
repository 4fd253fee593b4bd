/*
 * Looks up keyed texts in free tables that are opened on first use and then cached by file path.
 * GetString asks stringTable for the alias, which finds the dbf file, opens and indexes it when
 * its slot is empty, and seeks the key there. A table not found throws, while a missing key gives
 * an empty string.
 */
#include "core/strings/stringtables.h"

#include "platform/error.h"
#include "platform/fs/searchpath.h"
#include "platform/table/freetable.h"

#include <map>
#include <memory>

namespace {

// The string tables, opened on first use and kept open for the run, by file.
std::map<QString, std::unique_ptr<rt::FreeTable>>& stringTables() {
    static std::map<QString, std::unique_ptr<rt::FreeTable>> tables;
    return tables;
}

rt::FreeTable& stringTable(const QString& alias) {
    const QString file = rt::fs::findOnPath(alias + QStringLiteral(".dbf"));
    if (file.isEmpty())
        throw rt::Error(rt::errc::FileNotFound,
                        QStringLiteral("File '%1.dbf' does not exist.").arg(alias), alias);
    auto& slot = stringTables()[file];
    if (!slot) {
        auto table = std::make_unique<rt::FreeTable>();
        table->open(file, rt::FreeTable::Access::Shared, true);
        table->addTag(QStringLiteral("KEY"), QStringLiteral("KEY"));
        // Filled only after open and addTag have succeeded; if either throws, the slot stays empty
        // and the next call tries again.
        slot = std::move(table);
    }
    return *slot;
}

} // namespace

QString GetString(const QString& tcKey, const QString& tcAlias) {
    rt::FreeTable& table = stringTable(tcAlias);
    if (!table.seek(QStringLiteral("KEY"), rt::Value(tcKey))) return QString();
    return table.value(QStringLiteral("STRING")).toString();
}

QString appName() {
    return GetString(QStringLiteral("APPNAME_LOC"), QStringLiteral("appincl"));
}

void releaseStringTables() {
    stringTables().clear();
}
