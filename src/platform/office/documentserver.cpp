/*
 * Gives callers the document server to use: the installed one if there is one, otherwise a
 * DocxServer made on the first call that needs it.
 */
#include "platform/office/documentserver.h"

#include "platform/office/docxserver.h"

namespace rt::office {

namespace {
DocumentServer*& installed() {
    static DocumentServer* server = nullptr;
    return server;
}
} // namespace

DocumentServer& documentServer() {
    if (DocumentServer* server = installed()) return *server;
    static DocxServer real;
    return real;
}

DocumentServer* installDocumentServer(DocumentServer* server) {
    DocumentServer* before = installed();
    installed() = server;
    return before;
}

} // namespace rt::office
