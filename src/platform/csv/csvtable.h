#pragma once
// rt::CsvTable: a table in comma-separated text, the form of the installation data in data/.
//
// The first line is the header, each further line a row. A field holding a comma, a quote or a
// line break is quoted, a quote inside it doubled; lines end in LF or CRLF; an empty line is no
// row. Every row has as many fields as the header: a short row is filled with empty fields.
// Writing gives back the same text for a table read from text written this way.
//
//   CsvTable t = CsvTable::parse("year,status\n2001,\"proxy, national\"\n");
//   t.header == {"year", "status"}; t.rows[0][1] == "proxy, national"
//   t.column("STATUS") == 1 (names matched without regard to case); t.column("x") == -1
#include <QList>
#include <QString>
#include <QStringList>

namespace rt {

class CsvTable {
public:
    QStringList header;
    QList<QStringList> rows;

    static CsvTable parse(const QString& text);
    // Reads a UTF-8 file; a file that cannot be read is rt::Error FileNotFound.
    static CsvTable read(const QString& path);

    QString toText() const;
    // Writes a UTF-8 file whole (rt::fs::writeFileAtomically): a file that cannot be written is
    // left as it was, with its rt::Error.
    void write(const QString& path) const;

    int column(const QString& name) const;
};

} // namespace rt
