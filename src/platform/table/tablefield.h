#pragma once
// rt::TableField: one field of a free table as its header describes it.
//
// A field has a name of at most 10 characters (letters, digits, underscores, starting with a
// letter; kept in upper case as the table header stores it), a one-letter type and, for the types
// whose width can vary, a width and decimals:
//
//   C  character, width 1..254          N, F  number, width 1..20, decimals 0..width-2
//   L  logical (1)   D  date (8)   T  date-time (8)   I  integer (4)   Y  currency (8)
//   B  double (8, decimals for display only)   M  memo (4: a block number in the memo file)
//
// The widths of the fixed types are set by normalized(); a nullable field may hold null.
//   rt::TableField{"KEY", 'C', 30}, rt::TableField{"AMOUNT", 'N', 12, 2},
//   rt::TableField{"NOTES", 'M'}, rt::TableField{"STAMP", 'T', 0, 0, true}
#include "platform/value/value.h"

#include <QString>

namespace rt {

struct TableField {
    QString name;
    char type = 'C';
    int width = 0;
    int decimals = 0;
    bool nullable = false;

    // The value type the field reads as.
    Type valueType() const;
    // The same field with its name in upper case and the fixed width of its type; throws
    // rt::Error (errc::SyntaxError) when the name, type, width or decimals are not valid.
    TableField normalized() const;
};

} // namespace rt
