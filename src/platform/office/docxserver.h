#pragma once
// rt::office::DocxServer: the document server that works here. Documents are .docx files read
// and written in-process (rt::office::DocxDocument); printing, PDF and editing go through
// LibreOffice (rt::office::LibreOffice).
//
// A legacy .doc or .dot (a compound file, whatever its name's extension) is converted once to a
// .docx (a .dot to a .dotx) beside it, under the same stem: the next open finds that file, newer
// than the legacy one, and converts nothing.
//
//   rt::office::DocxServer server;                            // the programs on the path
//   auto letter = server.open("/srv/MASTLETT/LEASE001.DOC");  // writes LEASE001.docx once
//   letter->path() == "/srv/MASTLETT/LEASE001.docx"
//
// It runs no macros (runMacro answers Unknown and the log says so) and, running headless, has
// no window of the program's to act on: window commands do nothing.
#include "platform/office/documentserver.h"
#include "platform/office/libreoffice.h"

namespace rt::office {

class DocxServer final : public DocumentServer {
public:
    explicit DocxServer(OfficePrograms programs = OfficePrograms::installed());

    QString unavailable() const override;
    std::unique_ptr<Document> open(const QString& path) override;
    std::unique_ptr<Document> newFromTemplate(const QString& templatePath) override;
    void print(const Document& document, int copies, const QString& printer = QString()) override;
    void exportPdf(const Document& document, const QString& pdfPath) override;
    void edit(const QString& path) override;
    std::optional<int> openWindows() const override;
    MacroOutcome runMacro(const QString& name) override;
    void windowCommand(WindowCommand) override {}

private:
    QString docxOf(const QString& path);
    // The document written into a fresh folder and converted to PDF there: the PDF's path, in
    // the folder the caller keeps.
    QString toPdf(const Document& document, const QTemporaryDir& folder);

    mutable LibreOffice m_office;
};

} // namespace rt::office
