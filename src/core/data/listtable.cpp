/*
 * Turns chosen rows of a cursor into a free table on disk. The cursor's fields are mapped to table
 * fields first, since the table is created from that list before a row can be appended. Rows then
 * go in one by one in the order of the list. On an exception the table is closed, its files are
 * removed and the exception goes on to the caller.
 */
#include "core/data/listtable.h"

#include "platform/data/cursor.h"
#include "platform/table/freetable.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Only the last suffix is replaced: "/tmp/a.b.dbf" gives "/tmp/a.b.fpt".
QString memoFileOf(const QString& file) {
    const QFileInfo info(file);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".fpt");
}

rt::TableField tableField(const rt::Cursor& from, const QList<int>& recNos, int i) {
    const rt::FieldInfo& f = from.fields()[i];
    rt::TableField t{f.name, 'C', f.width, 0, true};
    switch (f.type) {
    case rt::Type::Memo: t.type = 'M'; break;
    case rt::Type::Numeric:
        t.type = 'N';
        t.width = f.width > 0 ? f.width : 20;
        // Two positions stay free for a digit and the point: width 5 with 8 decimals gives 3, and
        // width 1 gives 0 instead of -1.
        t.decimals = std::max(0, std::min(f.decimals, t.width - 2));
        break;
    case rt::Type::Integer: t.type = 'I'; break;
    case rt::Type::Currency: t.type = 'Y'; break;
    case rt::Type::Double: t.type = 'B'; break;
    case rt::Type::Logical: t.type = 'L'; break;
    case rt::Type::Date: t.type = 'D'; break;
    case rt::Type::DateTime: t.type = 'T'; break;
    case rt::Type::Character:
    case rt::Type::Null:
        if (t.width <= 0) {
            int longest = 1;
            // The search starts at 1, so an empty list of rows still gives a usable width. The
            // result is capped at 254, the widest a character field can be.
            for (int recNo : recNos)
                longest = std::max(longest, int(from.valueAt(recNo, i).toString().size()));
            t.width = std::min(longest, 254);
        }
        break;
    }
    return t;
}

} // namespace

void writelisttable(const rt::Cursor& from, const QList<int>& recNos, const QString& file) {
    QList<rt::TableField> fields;
    for (int i = 0; i < from.fields().size(); ++i) fields.append(tableField(from, recNos, i));
    rt::FreeTable table;
    try {
        table.create(file, fields);
        for (int recNo : recNos) {
            rt::FreeTable::FieldValues values;
            for (int i = 0; i < from.fields().size(); ++i) {
                const rt::Value v = from.valueAt(recNo, i);
                if (!v.isNull()) values.append({from.fields()[i].name, v});
            }
            table.append(values);
        }
        table.close();
    } catch (...) {
        // Closed first, because Windows does not remove a file that is still open.
        table.close();
        deletelisttable(file);
        throw;
    }
}

void deletelisttable(const QString& file) {
    if (file.isEmpty()) return;
    for (const QString& f : {file, memoFileOf(file)})
        if (QFileInfo(f).isFile()) QFile::remove(f);
}
