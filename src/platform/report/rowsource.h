#pragma once
// rt::RowSource: the rows a report reads, each a set of named fields.
//
// A source is positioned before its first row; next() moves to the following row and answers
// false once it has passed the last one. field() reads a field of the current row by name,
// without regard to case; hasField() says whether the name is one of the source's fields.
//
//   rt::RowList rows({"cstate", "nfat"});
//   rows.append({"Ohio", rt::Value(31.0, 0)});
//   rows.reset(); while (rows.next()) use(rows.field("NFAT"));
//
// The data layer's cursor implements this interface; rt::RowList is the in-memory form the
// print buttons and the tests fill.
#include "platform/value/value.h"

namespace rt {

class RowSource {
public:
    virtual ~RowSource() = default;
    // Back before the first row.
    virtual void reset() = 0;
    // To the next row; false when there is none.
    virtual bool next() = 0;
    virtual bool hasField(const QString& name) const = 0;
    // A field of the current row; a null value when the name is not a field or no row is current.
    virtual Value field(const QString& name) const = 0;
};

} // namespace rt
