/*
 * Keeps documents as .docx packages in memory and turns to LibreOffice only for what needs the
 * program. A path goes through docxOf first, which answers a modern file as it is and a legacy one
 * as its converted neighbour, and the package is loaded from that answer. Printing and PDF export
 * share one route: the document's bytes go into a temporary folder, toPdf converts them there, and
 * the folder has to live until the PDF has been used.
 */
#include "platform/office/docxserver.h"

#include "platform/fs/atomicwrite.h"
#include "platform/office/docxdocument.h"
#include "platform/office/docxpackage.h"
#include "platform/office/zipcodec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcOffice, "qv.office")

namespace rt::office {

namespace {

[[noreturn]] void fail(const QString& message, const QString& file = QString()) {
    throw Error(errc::DocumentServer, message, file);
}

// The size is checked before anything is read, and the read is bounded as well, so a file that
// grows in between cannot fill the memory.
QByteArray readAll(const QString& path, qint64 limit) {
    QFile file(path);
    if (!QFileInfo(path).isFile())
        throw Error(errc::FileNotFound, QStringLiteral("File %1 is not found.").arg(path), path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1 cannot be read: %2.").arg(path, file.errorString()), path);
    if (file.size() > limit)
        fail(QStringLiteral("%1 is not a document that can be read: it is larger than %2 bytes.")
                 .arg(QFileInfo(path).fileName())
                 .arg(limit),
             path);
    return file.read(limit + 1);
}

// The folder and its contents are removed when the returned pointer goes, so a caller holds it for
// as long as it uses a path inside.
std::unique_ptr<QTemporaryDir> workFolder() {
    auto folder =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qv-doc-XXXXXX"));
    if (!folder->isValid())
        fail(QStringLiteral("No working folder can be made in %1.").arg(QDir::tempPath()));
    return folder;
}

const DocxDocument& docxOfDocument(const Document& document) {
    // The cast is made on the pointer, which gives null for another type of document; a cast of
    // the reference would throw std::bad_cast.
    const auto* docx = dynamic_cast<const DocxDocument*>(&document);
    if (!docx) fail(QStringLiteral("The document belongs to another document server."));
    return *docx;
}

} // namespace

DocxServer::DocxServer(OfficePrograms programs) : m_office(std::move(programs)) {}

QString DocxServer::unavailable() const {
    if (const QString why = m_office.unavailable(); !why.isEmpty()) return why;
    // Asking for the codec is the test. Its Error becomes the answer, since this method reports a
    // reason instead of throwing it.
    try {
        zipCodec();
    } catch (const Error& e) {
        return e.message();
    }
    return QString();
}

QString DocxServer::docxOf(const QString& path) {
    const QFileInfo source(path);
    const QByteArray head = readAll(path, DocxPackage::kMaxFileSize).left(8);
    if (!isCompoundFile(head)) return source.absoluteFilePath();
    // A legacy template becomes a template, so that a letter and its template of one stem
    // (LEASE001.doc, LEASE001.dot) stay two files.
    const bool isTemplate = source.suffix().compare(QLatin1String("dot"), Qt::CaseInsensitive) == 0;
    const QString format = isTemplate ? QStringLiteral("dotx") : QStringLiteral("docx");
    const QString target = source.absolutePath() + QLatin1Char('/') + source.completeBaseName() +
                           QLatin1Char('.') + format;
    const QFileInfo converted(target);
    // Equal times count as current. With LEASE001.doc saved at 10:00 and LEASE001.docx at 10:02,
    // the .docx is answered; once the .doc is saved again at 11:00, it is converted anew and the
    // .docx replaced.
    if (converted.isFile() && converted.lastModified() >= source.lastModified()) return target;
    const auto folder = workFolder();
    // LibreOffice reads the copy under a name of ours and tells the format from the content.
    const QString copy =
        folder->filePath(isTemplate ? QStringLiteral("legacy.dot") : QStringLiteral("legacy.doc"));
    if (!QFile::copy(path, copy))
        fail(QStringLiteral("%1 cannot be copied for its conversion.").arg(source.fileName()),
             path);
    // The result is read before the target is written, so a failed conversion leaves an older
    // neighbour as it was.
    fs::writeFileAtomically(target,
                            readAll(m_office.convert(copy, format), DocxPackage::kMaxFileSize));
    return target;
}

std::unique_ptr<Document> DocxServer::open(const QString& path) {
    const QString docx = docxOf(path);
    return std::make_unique<DocxDocument>(DocxPackage::load(docx), docx);
}

std::unique_ptr<Document> DocxServer::newFromTemplate(const QString& templatePath) {
    // The path handed over is empty in both cases: a new document has no file yet, and the
    // template's own path must not become its place.
    if (templatePath.isEmpty())
        return std::make_unique<DocxDocument>(DocxPackage::blank(), QString());
    DocxPackage package = DocxPackage::load(docxOf(templatePath));
    package.markAsDocument();
    return std::make_unique<DocxDocument>(std::move(package), QString());
}

QString DocxServer::toPdf(const Document& document, const QTemporaryDir& folder) {
    const QString docx = folder.filePath(QStringLiteral("document.docx"));
    fs::writeFileAtomically(docx, docxOfDocument(document).bytes());
    return m_office.convert(docx, QStringLiteral("pdf"));
}

void DocxServer::print(const Document& document, int copies, const QString& printer) {
    const auto folder = workFolder();
    m_office.print(toPdf(document, *folder), copies, printer);
}

void DocxServer::exportPdf(const Document& document, const QString& pdfPath) {
    const auto folder = workFolder();
    // The PDF is read whole, up to 1 GiB, while its folder still exists; only then is the target
    // written.
    fs::writeFileAtomically(QFileInfo(pdfPath).absoluteFilePath(),
                            readAll(toPdf(document, *folder), 1ll << 30));
}

void DocxServer::edit(const QString& path) {
    if (!QFileInfo(path).isFile())
        throw Error(errc::FileNotFound, QStringLiteral("File %1 is not found.").arg(path), path);
    m_office.edit(path);
}

std::optional<int> DocxServer::openWindows() const {
    // No value means that windows cannot be counted here, which is different from zero, none open.
    if (!m_office.unavailable().isEmpty()) return std::nullopt;
    return m_office.editing();
}

MacroOutcome DocxServer::runMacro(const QString& name) {
    qCWarning(lcOffice,
              "The macro %s is not run: the document server runs no macros, so it knows none.",
              qPrintable(name));
    return MacroOutcome::Unknown;
}

} // namespace rt::office
