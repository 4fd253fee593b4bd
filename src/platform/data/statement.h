#pragma once
// rt::Statement: one prepared SQL statement of a connection, with its values bound.
//
// A statement is prepared with `?` for positional and `?name` for named parameters (the form the
// catalogue's views are written in); values are always bound, never spliced into the text. After
// binding, next() steps to each result row in turn and answers false past the last one; execute()
// runs a statement that returns no rows. reset() makes it ready to run again with new values.
//
//   auto st = conn.prepare("SELECT cname FROM person WHERE cstate = ?vp_cstate");
//   st->bind("vp_cstate", rt::Value("OH"));
//   while (st->next()) names << st->value(0, field).toString();
#include "platform/data/datatypes.h"
#include "platform/data/rowvalues.h"

#include <QStringList>

namespace rt {

class Statement {
public:
    virtual ~Statement() = default;

    virtual void bind(int position, const Value& v) = 0;          // 1-based
    virtual void bind(const QString& name, const Value& v) = 0;   // a ?name parameter
    // The names of the ?name parameters, in lower case, each once.
    virtual QStringList parameterNames() const = 0;

    virtual bool next() = 0;
    virtual void execute() = 0;
    virtual void reset() = 0;
    // Rows the last execute() inserted, changed or deleted.
    virtual int changes() const = 0;

    virtual int columnCount() const = 0;
    // Name and declared type of a result column; the type is Null when the column has no declared
    // type (an expression), so that the caller can infer it from the values.
    virtual FieldInfo column(int i) const = 0;
    // The value of a column of the current row, read as the field's type.
    virtual Value value(int i, const FieldInfo& as) const = 0;
    // The type the value of a column of the current row is stored as (Null for a null).
    virtual Type storedType(int i) const = 0;
    // The values of the current row, one per field, read as the fields' types, into storage of
    // the arena; a statement may keep a field as its bytes, read when the field is first read.
    virtual void readRow(const QList<FieldInfo>& fields, RowValues& into, RowArena& arena) const {
        into = RowValues::inArena(arena, size_t(fields.size()));
        for (int i = 0; i < fields.size(); ++i) into[size_t(i)] = value(i, fields[i]);
    }
};

} // namespace rt
