/*
 * Adds in-place editing to ccursormodel: setData finds the record and field behind a cell, typed
 * turns the text into a value of the field's type, and the cursor takes that value on the row.
 * Editing starts from the text the grid shows, so typed must be able to read it back, as with
 * dates, where both sides use the session's settings.
 */
#include "core/data/ccursoreditmodel.h"

#include "platform/data/datasession.h"
#include "platform/ui/services.h"
#include "platform/value/datetext.h"

#include <cmath>

namespace {

// The value a typed text stands for in a field of that type; nothing when it stands for none.
std::optional<rt::Value> typed(const rt::FieldInfo& f, const QString& text) {
    const QString t = text.trimmed();
    switch (f.type) {
    case rt::Type::Character:
    case rt::Type::Memo:
    case rt::Type::Null: return rt::Value(text);
    case rt::Type::Numeric:
    case rt::Type::Integer:
    case rt::Type::Double:
    case rt::Type::Currency: {
        bool ok = true;
        const double n = t.isEmpty() ? 0.0 : t.toDouble(&ok);
        if (!ok || !std::isfinite(n)) return std::nullopt;
        return rt::Value(n, f.decimals);
    }
    case rt::Type::Logical: {
        // Dots go first, so .t., T and t all become T; a whole word such as yes is refused.
        const QString u = t.toUpper().remove(QLatin1Char('.'));
        if (u == QLatin1String("T") || u == QLatin1String("Y")) return rt::Value(true);
        if (u == QLatin1String("F") || u == QLatin1String("N") || u.isEmpty()) return rt::Value(false);
        return std::nullopt;
    }
    case rt::Type::Date: {
        if (t.isEmpty()) return rt::Value(QDate());
        const QDate d = rt::parseDate(t, rt::currentDateSettings());
        if (!d.isValid()) return std::nullopt;
        return rt::Value(d);
    }
    case rt::Type::DateTime: return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

Qt::ItemFlags ccursoreditmodel::flags(const QModelIndex& index) const {
    return ccursormodel::flags(index) | (index.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

QVariant ccursoreditmodel::data(const QModelIndex& index, int role) const {
    return ccursormodel::data(index, role == Qt::EditRole ? int(Qt::DisplayRole) : role);
}

QVariant ccursoreditmodel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < fields().size())
        return fields()[section];
    return ccursormodel::headerData(section, orientation, role);
}

bool ccursoreditmodel::setData(const QModelIndex& index, const QVariant& value, int role) {
    rt::Cursor* c = cursor();
    if (role != Qt::EditRole || !c || !index.isValid()) return false;
    const int recNo = recNoAt(index.row());
    const QString name = fields().value(index.column());
    const int field = c->fieldIndex(name.mid(name.lastIndexOf(QLatin1Char('.')) + 1));
    if (recNo < 1 || field < 0) return false;
    const std::optional<rt::Value> v = typed(c->fields()[field], value.toString());
    if (!v) {
        rt::ui::messageBox(QStringLiteral("Data type mismatch."), 48);
        return false;
    }
    try {
        // Editing moves the record pointer, unlike reading. The move can fail as well as the
        // write, so both stand in the try and dataChanged is sent only after they succeed.
        if (!c->hasCurrentRow() || c->recNo() != recNo) c->go(recNo);
        c->setValue(field, *v);
    } catch (const rt::Error& e) {
        rt::ui::messageBox(e.message(), 48);
        return false;
    }
    emit dataChanged(index, index);
    return true;
}
