#pragma once
// The text of a PDF file as pdftotext reads it (poppler-utils), so that tests check what a
// report printed. Waits at most 30 seconds; an empty text and a failure message when the tool
// is missing or fails.
#include <QString>

namespace testpdf {
// Whitespace runs folded to one blank, so that a line of the report is found as one text.
QString pdfText(const QString& pdfPath, QString* error = nullptr);
int pdfPageCount(const QString& pdfPath);
} // namespace testpdf
