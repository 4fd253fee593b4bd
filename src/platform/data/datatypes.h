#pragma once
// Small types the data services share: a field's description, the buffering modes, the commit
// scope, the where-type of conflict detection and the parameter map of a view.
//
//   rt::FieldInfo f{"cname", rt::Type::Character, 30, 0};
//   f.blank() == rt::Value::character(QString(30, ' '), 30)
//   rt::Parameters p; rt::setParameter(p, "VP_CSTATE", "OH");  // names ignore case
#include "platform/value/value.h"

#include <QHash>
#include <QList>
#include <QString>

namespace rt {

struct FieldInfo {
    QString name;
    Type type = Type::Character;
    int width = 0;
    int decimals = 0;

    // What an appended blank row holds in this field.
    Value blank() const { return Value::blank(type, width, decimals); }
};

// The run time's buffering modes, with its numbers (1 none, 3 optimistic row, 5 optimistic table).
enum class Buffering { None = 1, OptimisticRow = 3, OptimisticTable = 5 };

// What a commit or a revert covers.
enum class Scope { CurrentRow, AllRows };

// How the WHERE clause of an update finds out that another user changed the row meanwhile, with
// the run time's numbers: 1 the key only, 2 the key and every updatable field, 3 the key and the
// fields this user changed.
enum class WhereType { KeyOnly = 1, KeyAndUpdatable = 2, KeyAndModified = 3 };

// Values of a view's named parameters (?vp_cstate), keyed by the name in lower case.
using Parameters = QHash<QString, Value>;

inline void setParameter(Parameters& p, const QString& name, const Value& v) {
    p.insert(name.toLower(), v);
}

// The index of a field by name, without regard to case; -1 when there is none.
inline int fieldIndexOf(const QList<FieldInfo>& fields, const QString& name) {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

} // namespace rt
