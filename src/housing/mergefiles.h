#pragma once
// The merge header and data files the letters hand to the document server: a header file (".HED")
// that names the merge fields and a data file (".DTA") with their values, one record a line.
//
// Bytes: single-byte text (Latin-1; a character it lacks is written "?"), no byte-order mark, no
// quoting or escaping. Fields are separated by TAB, every line (the last one too) ends with CR LF.
// After the records comes the blank row: as many fields as the header line, every one a single
// blank except the last, which is empty.
//
//   MergeLines lines(MergeLayout::Working);
//   lines.header({"a", "b"})   -> "a\tb"        lines.data({"x", "y"}) -> "x\ty"
//   lines.blankRow(2)          -> " \t"         lines.blankRow(3)      -> " \t \t"
//   lines.header({"a"})        -> "a\tZZZ"      lines.data({"x"})      -> "x\tZZZ"
//   lines.blankRow(1)          -> " \t"
//   mergeFileBytes({"a\tb", " \t"}) == "a\tb\r\n \t\r\n"
//
// The layouts differ only where one field or none is merged:
//   Working      the one-record merge and the master header of the automation object: one name
//                gets a second field "ZZZ" (name TAB ZZZ, value TAB ZZZ)
//   MasterHeader the engine's master header: no caption gives " \tZZZ", one caption stands alone
//   Print        the engine's print header and data: no field gives " \tZZZ" and data lines " \t",
//                one field is followed by a TAB ("name\t", "value\t")
// and in the blank row: n - 1 pairs of a blank and a TAB for n > 1 fields, otherwise n pairs (one
// pair for one field; no field: one pair after a header, an empty line after print data).
#include "platform/value/datesettings.h"
#include "platform/value/value.h"

#include <QByteArray>
#include <QStringList>

enum class MergeLayout { Working, MasterHeader, Print };

class MergeLines {
public:
    explicit MergeLines(MergeLayout layout) : m_layout(layout) {}

    QString header(const QStringList& names) const;
    QString data(const QStringList& values) const;
    // The blank row after `fields` names (a header) or values.
    QString blankRow(int fields) const;
    // The blank row that ends a print data file of `fields` fields (an empty line for none).
    QString dataBlankRow(int fields) const;

private:
    QString joined(const QStringList& items) const;
    MergeLayout m_layout;
};

// The lines as the file holds them, each ended by CR LF.
QByteArray mergeFileBytes(const QStringList& lines);

// Which of a merge file's steps failed: making the file or writing its lines.
enum class MergeFileFault { None, Create, Write };

// Replaces the file with those lines (the old file is removed first, the new one written whole
// through the atomic writer): None, or the step that failed. A file that failed leaves no partial
// file behind.
MergeFileFault writeMergeFile(const QString& path, const QStringList& lines);

// The text a value of the current record becomes in a data line.
//   Current  null: one blank; character and memo trimmed; a number with a fraction rounded to two
//            decimals (12.5 -> "12.50"), a whole one without decimals ("7"); dates and date-times
//            as the date settings write them; logicals "True" / "False"; anything else empty
//   Older    as Current, except: character as stored with its trailing blanks (padded to its
//            width); a whole number right-aligned in 10 ("         7"); a date as YYYYMMDD
enum class ValueTexts { Current, Older };
QString mergeValueText(const rt::Value& value, ValueTexts texts, const rt::DateSettings& dates);
