#pragma once
// rt::ReportLayoutParser: reads a report layout file (the format is described in reportlayout.h).
//
//   rt::ReportLayout layout = rt::ReportLayoutParser::load("/opt/qv/REPORTS/CrashSum1.qvr");
//   layout = rt::ReportLayoutParser::loadNamed("Reports\\CrashSum1");   // the same file
//
// A file that cannot be read throws rt::Error FileNotFound with the path as parameter; a line
// that breaks the format throws rt::Error SyntaxError naming the file and the line. Nothing of a
// faulty layout is half-used.
#include "platform/report/reportlayout.h"

namespace rt {

class ReportLayoutParser {
public:
    static ReportLayout load(const QString& path);
    // A layout by the name the program gives it, Windows-style and in any case ("Reports\BeltSum"),
    // relative to base (default: the current folder); ".qvr" is added when the name has no
    // extension.
    static ReportLayout loadNamed(const QString& name, const QString& base = QString());
    // name: the layout's name for messages; folder: where its pictures are found.
    static ReportLayout parse(const QString& text, const QString& name, const QString& folder);
};

} // namespace rt
