#pragma once
// rt::office::DocumentServer: the word processor the letters are made with, at the level the
// mail merge needs. It stands where a desktop word processor's automation interface would: the
// program opens a master letter, saves a working copy, lists the letter's field codes and
// bookmarks, fills bookmarks, takes out the "{<...>}" prompt stretches, merges a range of
// records from a header file and a data file into one document, prints it, and lets the user
// edit a master letter in a word processor while the program waits.
//
// The model. A server hands out documents (rt::office::Document): each is a document held in
// memory, opened from a file or made new from a template, changed by the calls below and written
// only by saveAs(), always as a whole file through the atomic-write path. A merge gives a new,
// unsaved document: the body once per record, a page break between the copies. Printing and
// PDF conversion take any document, saved or not.
//
// Editing is the one thing that happens outside the program: edit() opens the file in a word
// processor window and returns at once; openWindows() counts the editing windows still open, so
// that the wait dialog can wait until the user closes the one it saw at its start.
//
// The server that works (rt::office::DocxServer) reads and writes .docx files in-process and
// prints and converts through LibreOffice run headless; a legacy .doc or .dot is converted once
// to a .docx (.dotx) beside it. A server that cannot work here says why through unavailable();
// a call that needs what is missing throws rt::Error DocumentServer with that reason. Tests
// install a server of their own (a recording fake) in place of the real one:
//
//   rt::office::DocumentServer& word = rt::office::documentServer();
//   if (!word.unavailable().isEmpty()) ...;   // "LibreOffice is not installed ..."
//   auto letter = word.open("/srv/MASTLETT/LEASE001.docx");
//   letter->fieldCodes();      // {" MERGEFIELD v_tenant__cname ", " MERGEFIELD v_unit__caddr "}
//   letter->saveAs("/srv/PRNLETT/K3J8Q2ZD.docx");
//   auto merged = letter->merge({"/srv/PRNLETT/X.HED", "/srv/PRNLETT/X.DTA", u'\t', 1, 3});
//   word.print(*merged.document, 1);   // three letters, one print job
//
//   FakeServer fake;                                               // tests
//   rt::office::DocumentServer* before = rt::office::installDocumentServer(&fake);
//   ... rt::office::installDocumentServer(before);
//
// The header and data files are those the merge engine writes: single-byte text (read as
// ISO 8859-1, one byte one character), fields separated by the separator given (TAB unless the
// caller names another), every line ended by CR LF (a bare LF is taken too). The header file's
// first line names the fields; each line of the data file is one record, numbered from 1, its
// fields matched to the names by position. A merge field of the document whose name is not in
// the header (compared exactly, else without regard to case) merges as empty and is reported by
// name; a value is only ever text, never read as a field code or markup.
#include "platform/error.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace rt::errc {
// The document server could not do what it was asked: the file is no document it can read, a
// program it runs failed or did not finish in time, or it cannot work on this machine. The
// message says which, in words for the user; the parameter names the file.
constexpr int DocumentServer = 1426;
} // namespace rt::errc

namespace rt::office {

class Document;

// What a merge reads: the header and data files, the field separator, the records (1-based,
// both ends included; a last record beyond the data file's records stops at its last one), and
// whether a paragraph made only of merge fields that all came out empty is kept as an empty
// line (true) or left out (false).
struct MergeRequest {
    QString headerFile;
    QString dataFile;
    QChar separator = u'\t';
    int firstRecord = 1;
    int lastRecord = 1;
    bool keepBlankLines = true;
};

struct MergeResult {
    // The merged document, not saved: the body once per record merged, a page break between.
    std::unique_ptr<Document> document;
    // How many records were merged.
    int records = 0;
    // The names of the merge fields not in the header, each once, in document order.
    QStringList unknownFields;
};

// A document held by the server. Every call throws rt::Error DocumentServer on failure.
class Document {
public:
    virtual ~Document() = default;

    // The file it was opened from or last saved as; empty for a document not saved yet.
    virtual QString path() const = 0;
    // The code of every field of the document's body, in document order, as the document writes
    // it (" MERGEFIELD  v_tenant__cname \* MERGEFORMAT "), fields of every kind; a field inside
    // another comes after the one it is in. The body is what every call here works on: page
    // headers and footers stay as they are.
    virtual QStringList fieldCodes() const = 0;
    // The names of the bookmarks, in document order; hidden bookmarks (a name beginning "_")
    // are left out.
    virtual QStringList bookmarks() const = 0;
    // Puts the text in at the start of the bookmark, in the formatting of the text around it. A
    // line feed in the text starts a new line, a TAB is a tab. False when there is no such
    // bookmark.
    virtual bool insertAtBookmark(const QString& bookmark, const QString& text) = 0;
    // Puts the text in at the insertion point, which a document opened or made has at the start
    // of its body's first paragraph and which then follows the text put in, in the formatting
    // of the text it stands before. A line feed starts a new line, a TAB is a tab.
    virtual void insertText(const QString& text) = 0;
    // Takes out every stretch from "{<" to the next ">}", both marks included, wherever the
    // stretch lies across the document's text; a "{<" with no ">}" after it stays. The number of
    // stretches taken out.
    virtual int removePrompts() = 0;
    // Writes the document whole to the path (atomically), which it is then known by.
    virtual void saveAs(const QString& path) = 0;
    // Merges the records into a new document; this one stays as it is.
    virtual MergeResult merge(const MergeRequest& request) = 0;
};

// Whether a macro ran. The server that works here runs no macros: every name is unknown to it.
enum class MacroOutcome { Ran, Unknown, Failed };

// Window commands of a desktop word processor. Where the word processor has no window of the
// program's to act on (it runs headless), they do nothing.
enum class WindowCommand { Show, Hide, Maximize, Minimize, Activate };

class DocumentServer {
public:
    virtual ~DocumentServer() = default;

    // Empty when the server can work; else why it cannot, in words for the user.
    virtual QString unavailable() const = 0;
    // The document in the file. A missing file throws rt::Error FileNotFound.
    virtual std::unique_ptr<Document> open(const QString& path) = 0;
    // A new document on the template (a .dotx, .docx or legacy .dot); a blank document when the
    // template is empty.
    virtual std::unique_ptr<Document> newFromTemplate(const QString& templatePath) = 0;
    // Prints the document: `copies` copies (1 when below 1) to the printer named, or the
    // system's default printer when the name is empty. Returns once the print system has the job.
    virtual void print(const Document& document, int copies,
                       const QString& printer = QString()) = 0;
    // Writes the document as a PDF file.
    virtual void exportPdf(const Document& document, const QString& pdfPath) = 0;
    // Opens the file for the user to edit in a word processor window and returns at once.
    virtual void edit(const QString& path) = 0;
    // The editing windows open now; nothing when the word processor is not there at all.
    virtual std::optional<int> openWindows() const = 0;
    virtual MacroOutcome runMacro(const QString& name) = 0;
    virtual void windowCommand(WindowCommand command) = 0;
};

// The server installed, else the real one (made on first use).
DocumentServer& documentServer();
// Installs a server in place of the real one (nullptr takes it away again); returns what was
// installed before. The server is not owned.
DocumentServer* installDocumentServer(DocumentServer* server);

} // namespace rt::office
