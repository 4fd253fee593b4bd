/*
 * Records each call as a line of text in the server's `calls` and plays documents as lists of text
 * lines held in memory. Opening a file or template loads its lines into a document that keeps a
 * reference to the server, so the server must outlive every document it hands out. Edits touch
 * only that list until saveAs writes it to disk. A merge builds a further document from the header
 * and data files, and print reads the lines straight out of whichever document it gets.
 */
#include "support/fakedocumentserver.h"

#include <QFile>
#include <QRegularExpression>

namespace {

class FakeDocument : public rt::office::Document {
public:
    FakeDocument(FakeDocumentServer& server, QString path, QStringList lines)
        : m_server(server), m_path(std::move(path)), m_lines(std::move(lines)) {}

    QString path() const override { return m_path; }
    QStringList fieldCodes() const override {
        m_server.calls << QStringLiteral("fieldCodes");
        return itemsOf(QStringLiteral("FIELD "));
    }
    QStringList bookmarks() const override {
        m_server.calls << QStringLiteral("bookmarks");
        return itemsOf(QStringLiteral("BOOKMARK "));
    }
    // The call is recorded even when the bookmark is missing and the answer is false. The
    // bookmark's line must match whole, and it stays in place, so a second text at the same
    // bookmark lands above the first.
    bool insertAtBookmark(const QString& bookmark, const QString& text) override {
        m_server.calls << QStringLiteral("insertAtBookmark %1: %2").arg(bookmark, text);
        const int at = int(m_lines.indexOf(QStringLiteral("BOOKMARK ") + bookmark));
        if (at < 0) return false;
        m_lines.insert(at + 1, QStringLiteral("AT %1: %2").arg(bookmark, text));
        return true;
    }
    // The insertion point starts at the top and moves past each text: with lines A and B,
    // inserting x and then y gives x, y, A, B.
    void insertText(const QString& text) override {
        m_server.calls << QStringLiteral("insertText: %1").arg(text);
        m_insertionPoint = std::min(m_insertionPoint, m_lines.size());
        m_lines.insert(m_insertionPoint++, QStringLiteral("TEXT %1").arg(text));
    }
    int removePrompts() override {
        m_server.calls << QStringLiteral("removePrompts");
        // The match is the shortest one, so "{<a>} and {<b>}" counts as two prompts and leaves "
        // and "; a greedy match would swallow the words between them.
        static const QRegularExpression prompt(QStringLiteral("\\{<.*?>\\}"));
        int n = 0;
        for (QString& line : m_lines) {
            if (line.startsWith(QStringLiteral("FIELD ")) || line.startsWith(QStringLiteral("BOOKMARK "))) continue;
            n += int(line.count(prompt));
            line.remove(prompt);
        }
        return n;
    }
    void saveAs(const QString& path) override {
        m_server.calls << QStringLiteral("saveAs ") + path;
        FakeDocumentServer::writeDocument(path, m_lines);
        // Set only after the write, which throws on failure, so a failed save leaves the old path.
        m_path = path;
    }
    rt::office::MergeResult merge(const rt::office::MergeRequest& r) override {
        m_server.calls << QStringLiteral("merge %1 %2 sep=%3 records=%4-%5 blanks=%6")
                              .arg(r.headerFile, r.dataFile)
                              .arg(int(r.separator.unicode()))
                              .arg(r.firstRecord)
                              .arg(r.lastRecord)
                              .arg(r.keepBlankLines ? QStringLiteral("keep") : QStringLiteral("drop"));
        // Copied before the files are parsed, so the bytes are kept even if linesOf then throws; a
        // file that cannot be opened gives empty bytes here.
        m_server.mergedFiles.append({bytesOf(r.headerFile), bytesOf(r.dataFile)});
        const QStringList names = linesOf(r.headerFile).value(0).split(r.separator);
        const QStringList records = linesOf(r.dataFile);
        QStringList merged;
        rt::office::MergeResult result;
        // Records count from 1 and both ends are included, so firstRecord must be at least 1. The
        // range stops at the end of the data: records 2 to 5 of a three-record file give two lines
        // and a count of 2.
        for (int i = r.firstRecord; i <= r.lastRecord && i <= records.size(); ++i) {
            const QStringList values = records.at(i - 1).split(r.separator);
            QStringList pairs;
            // The header decides the fields: a record with too few values gets empty ones, as in
            // "a=1 | b=", and surplus values are dropped.
            for (int f = 0; f < names.size(); ++f) pairs << names[f] + "=" + values.value(f);
            merged << pairs.join(QStringLiteral(" | "));
            ++result.records;
        }
        result.document = std::make_unique<FakeDocument>(m_server, QString(), merged);
        return result;
    }
    const QStringList& lines() const { return m_lines; }

private:
    // Gives the rest of each matching line untouched, in document order, so spaces inside a field
    // code survive.
    QStringList itemsOf(const QString& prefix) const {
        QStringList out;
        for (const QString& l : m_lines)
            if (l.startsWith(prefix)) out << l.mid(prefix.size());
        return out;
    }
    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Merge files are read as Latin-1 with CRLF line ends, unlike the documents, which are UTF-8
    // with plain newlines. The empty piece after the final CRLF is dropped so that it does not
    // count as a record.
    static QStringList linesOf(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw rt::Error(rt::errc::DocumentServer, QStringLiteral("The merge file cannot be read."), path);
        QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
    FakeDocumentServer& m_server;
    QString m_path;
    QStringList m_lines;
    qsizetype m_insertionPoint = 0; // the line the next text goes before
};

QString nameOf(rt::office::WindowCommand c) {
    switch (c) {
    case rt::office::WindowCommand::Show: return QStringLiteral("Show");
    case rt::office::WindowCommand::Hide: return QStringLiteral("Hide");
    case rt::office::WindowCommand::Maximize: return QStringLiteral("Maximize");
    case rt::office::WindowCommand::Minimize: return QStringLiteral("Minimize");
    case rt::office::WindowCommand::Activate: return QStringLiteral("Activate");
    }
    return {};
}

} // namespace

FakeDocumentServer::FakeDocumentServer() { m_before = rt::office::installDocumentServer(this); }

// Puts back the server that was installed before, so nested servers must go away in reverse order
// of creation.
FakeDocumentServer::~FakeDocumentServer() { rt::office::installDocumentServer(m_before); }

void FakeDocumentServer::writeDocument(const QString& path, const QStringList& lines) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw rt::Error(rt::errc::DocumentServer, QStringLiteral("The document cannot be written."), path);
    f.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

// A file that cannot be opened reads as no lines, without an error. Only the piece after the last
// newline is dropped; blank lines inside the document stay.
QStringList FakeDocumentServer::readDocument(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

QStringList FakeDocumentServer::callsNamed(const QString& name) const {
    QStringList out;
    // The space after the name keeps a longer call name from matching. Text insertions are
    // recorded with a colon, so they are found as "insertText:".
    for (const QString& c : calls)
        if (c == name || c.startsWith(name + QLatin1Char(' '))) out << c;
    return out;
}

std::unique_ptr<rt::office::Document> FakeDocumentServer::open(const QString& path) {
    calls << QStringLiteral("open ") + path;
    if (!QFile::exists(path)) throw rt::Error(rt::errc::FileNotFound, QStringLiteral("File does not exist."), path);
    return std::make_unique<FakeDocument>(*this, path, readDocument(path));
}

// The new document has no path until it is saved. Unlike open, a template that does not exist
// gives an empty document instead of an error.
std::unique_ptr<rt::office::Document> FakeDocumentServer::newFromTemplate(const QString& templatePath) {
    calls << QStringLiteral("newFromTemplate ") + templatePath;
    return std::make_unique<FakeDocument>(*this, QString(),
                                          templatePath.isEmpty() ? QStringList() : readDocument(templatePath));
}

void FakeDocumentServer::print(const rt::office::Document& document, int copies, const QString& printer) {
    calls << QStringLiteral("print %1 copies=%2%3")
                 .arg(document.path().isEmpty() ? QStringLiteral("(merged)") : document.path())
                 .arg(copies)
                 .arg(printer.isEmpty() ? QString() : QStringLiteral(" printer=") + printer);
    // The cast is unchecked: the document must be one that this server or its merge made.
    printedTexts << static_cast<const FakeDocument&>(document).lines().join(QLatin1Char('\n'));
}

void FakeDocumentServer::exportPdf(const rt::office::Document&, const QString& pdfPath) {
    calls << QStringLiteral("exportPdf ") + pdfPath;
}

void FakeDocumentServer::edit(const QString& path) {
    calls << QStringLiteral("edit ") + path;
    // Without a word processor the count stays absent rather than becoming 1.
    if (windows) *windows += 1;
}

rt::office::MacroOutcome FakeDocumentServer::runMacro(const QString& name) {
    calls << QStringLiteral("macro ") + name;
    // A failing macro fails whether or not it is also known. The empty check keeps the default
    // setting from failing a macro with an empty name.
    if (!failingMacro.isEmpty() && name == failingMacro) return rt::office::MacroOutcome::Failed;
    return knownMacros.contains(name) ? rt::office::MacroOutcome::Ran : rt::office::MacroOutcome::Unknown;
}

void FakeDocumentServer::windowCommand(rt::office::WindowCommand command) {
    calls << QStringLiteral("window ") + nameOf(command);
}
