#include "platform/office/documentserver.h"


namespace rt::office {

namespace {
DocumentServer*& installed() {
    static DocumentServer* server = nullptr;
    return server;
}
} // namespace

DocumentServer& documentServer() {
    if (DocumentServer* server = installed()) return *server;
    // Until the .docx back end lands, a server that says it cannot work.
    struct NoServer final : DocumentServer {
        QString unavailable() const override { return QStringLiteral("No document server is built into this program."); }
        [[noreturn]] void refuse() const { throw Error(errc::DocumentServer, unavailable()); }
        std::unique_ptr<Document> open(const QString&) override { refuse(); }
        std::unique_ptr<Document> newFromTemplate(const QString&) override { refuse(); }
        void print(const Document&, int, const QString&) override { refuse(); }
        void exportPdf(const Document&, const QString&) override { refuse(); }
        void edit(const QString&) override { refuse(); }
        std::optional<int> openWindows() const override { return std::nullopt; }
        MacroOutcome runMacro(const QString&) override { return MacroOutcome::Unknown; }
        void windowCommand(WindowCommand) override {}
    };
    static NoServer none;
    return none;
}

DocumentServer* installDocumentServer(DocumentServer* server) {
    DocumentServer* before = installed();
    installed() = server;
    return before;
}

} // namespace rt::office
