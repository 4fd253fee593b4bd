#pragma once
// A document server of the tests' own (rt::office::DocumentServer) that records every call, in
// order, as one line of text, and keeps its documents as small text files, so that a test
// writes a master letter by hand and reads back what the program saved or merged.
//
// A document file holds one item a line: "FIELD <code>" (a field code, as fieldCodes() gives
// it), "BOOKMARK <name>", or a line of text. Inserted text goes after the bookmark's line as a
// line "AT <name>: <text>"; removePrompts takes "{<...>}" stretches out of the text lines. A merge
// reads the real header and data files and gives a document of one line per record: the
// header's names and the record's values as "name=value" joined by " | " (names as the header
// writes them, so a test sees exactly what the data file carried).
//
//   FakeDocumentServer word;                  // installs itself, takes itself away at the end
//   word.writeDocument(dir + "/LETTER01.docx", {"FIELD  MERGEFIELD v_t__cname ", "Dear tenant"});
//   ... run the engine ...
//   word.calls == QStringList{"open <dir>/LETTER01.docx", "saveAs <dir>/X.docx", ...};
//
// Calls, as recorded:
//   open P | newFromTemplate P | saveAs P | fieldCodes | bookmarks | insertAtBookmark B: T | insertText: T
//   removePrompts | merge HED DTA sep=<code> records=F-L blanks=keep|drop
//   print <document path or "(merged)"> copies=N | exportPdf P | edit P | macro NAME | window CMD
// A test may make the server unavailable (a reason), make a macro known, or make a call fail.
#include "platform/office/documentserver.h"

#include <QStringList>

class FakeDocumentServer : public rt::office::DocumentServer {
public:
    FakeDocumentServer();
    ~FakeDocumentServer() override;

    QStringList calls;
    QString unavailableReason;
    QStringList knownMacros;
    QString failingMacro;
    // The windows the word processor has open; edit() adds one. Nothing: no word processor.
    std::optional<int> windows = 0;
    // The text of every document printed, in order, for the tests that check what went out.
    QStringList printedTexts;
    // The bytes of the header and data files of every merge, as they were when it read them (the
    // engine deletes its own afterwards).
    QList<QPair<QByteArray, QByteArray>> mergedFiles;

    static void writeDocument(const QString& path, const QStringList& lines);
    static QStringList readDocument(const QString& path);

    // The calls of one kind, in order: callsNamed("open").
    QStringList callsNamed(const QString& name) const;

    QString unavailable() const override { return unavailableReason; }
    std::unique_ptr<rt::office::Document> open(const QString& path) override;
    std::unique_ptr<rt::office::Document> newFromTemplate(const QString& templatePath) override;
    void print(const rt::office::Document& document, int copies, const QString& printer) override;
    void exportPdf(const rt::office::Document& document, const QString& pdfPath) override;
    void edit(const QString& path) override;
    std::optional<int> openWindows() const override { return windows; }
    rt::office::MacroOutcome runMacro(const QString& name) override;
    void windowCommand(rt::office::WindowCommand command) override;

private:
    rt::office::DocumentServer* m_before = nullptr;
};
