#pragma once
// The text of a PDF file as pdftotext reads it (poppler-utils), so that tests check what a
// report printed. Waits at most 30 seconds; an empty text and a failure message when the tool
// is missing or fails. pdfPageImage draws a page as pdftoppm renders it, so that a test sees
// what the page shows where no text says it (a drawing such as the lives-saved graph).
#include <QImage>
#include <QString>

namespace testpdf {
// Whitespace runs folded to one blank, so that a line of the report is found as one text.
QString pdfText(const QString& pdfPath, QString* error = nullptr);
int pdfPageCount(const QString& pdfPath);
// Page `page` (from 1) at `dpi`; a null image and a failure message when pdftoppm fails.
QImage pdfPageImage(const QString& pdfPath, int page, int dpi, QString* error = nullptr);
// The share (0 to 1) of the pixels in the part of the image that is not near white.
double inkedShare(const QImage& image, const QRect& part);
} // namespace testpdf
