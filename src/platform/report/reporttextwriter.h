#pragma once
// rt::ReportTextWriter: a report document as plain text, the text output of the report writer.
//
// Each page becomes lines of a character grid of 10 characters per inch and 6 lines per inch:
// a text item goes to the line of its top edge and the column of its left edge (right-aligned
// texts end at their right edge, centred ones are centred in their box). Pages are separated by
// a form feed line. Lines, boxes and pictures have no text; a drawing puts its own texts on the
// lines below its top edge.
//
//   QString text = rt::ReportTextWriter::toText(doc);
#include "platform/report/reportdocument.h"

namespace rt {

class ReportTextWriter {
public:
    static QString toText(const ReportDocument& doc);
    static QStringList pageLines(const ReportPage& page);
};

} // namespace rt
