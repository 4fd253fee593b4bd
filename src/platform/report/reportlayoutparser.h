#pragma once
// rt::ReportLayoutParser: reads a report layout file (the format is described in reportlayout.h).
//
//   rt::ReportLayout layout = rt::ReportLayoutParser::load("/opt/qv/REPORTS/CrashSum1.qvr");
//
// A file that cannot be read throws rt::Error FileNotFound with the path as parameter; a line
// that breaks the format throws rt::Error SyntaxError naming the file and the line. Nothing of a
// faulty layout is half-used.
#include "platform/report/reportlayout.h"

namespace rt {

class ReportLayoutParser {
public:
    static ReportLayout load(const QString& path);
    // name: the layout's name for messages; folder: where its pictures are found.
    static ReportLayout parse(const QString& text, const QString& name, const QString& folder);
};

} // namespace rt
