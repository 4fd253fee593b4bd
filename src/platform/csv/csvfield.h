#pragma once
// rt::CsvField: a field declared in the header of a CSV source of the installation data, and the
// values its cells are read as.
//
// A declaration is the name, a blank, the xBase type with its width and decimals where the type
// has them, and optionally "+NUL" on a C or M field (every value that is not empty then ends
// with one NUL character). The header's comma inside "N(12,2)" is cut by the CSV rules;
// joinedHeader() puts such cells together again.
//
// Cells are read as: C, M text (a C value longer than its width is refused); N, F, B decimal
// numbers with a point; I whole numbers; Y a decimal number of at most four decimals, taken
// exactly; L one of T, F, Y, N, .T., .F.; D a date YYYY-MM-DD; T a date-time
// YYYY-MM-DDTHH:MM:SS. An empty cell is the blank value of the type.
//
//   CsvField f = CsvField::parse("amount N(12,2)");   // f.name "amount", f.field {AMOUNT, 'N', 12,
//   2} f.value("3.5") == rt::Value(3.5, 2) CsvField::joinedHeader({"key C(30)", "amount N(12",
//   "2)"}) == {"key C(30)", "amount N(12,2)"}
#include "platform/table/tablefield.h"

#include <QStringList>

namespace rt {

struct CsvField {
    QString name;     // as written
    TableField field; // normalized: the name in upper case, the fixed widths set
    bool nulTerminated = false;

    // Throws rt::Error (errc::SyntaxError) with the reason when the text declares no field.
    static CsvField parse(const QString& declaration);
    // True when the text has the shape of a declaration (a name, a blank and a type letter).
    static bool looksLikeDeclaration(const QString& text);
    static QStringList joinedHeader(const QStringList& cells);

    // The value of a cell; throws rt::Error (errc::DataTypeMismatch) saying what the cell is not.
    Value value(const QString& cell) const;
};

} // namespace rt
