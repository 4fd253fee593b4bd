/*
 * Holds a .docx as a package of parts plus a parsed tree of its main part. Queries and edits work
 * on the tree's body, while the package keeps the main part as it was loaded until bytes() writes
 * the tree into a copy. Merging leaves this document alone and builds a second one from the same
 * package.
 */
#include "platform/office/docxdocument.h"

#include "platform/fs/atomicwrite.h"
#include "platform/office/docxmerge.h"
#include "platform/office/mergedata.h"
#include "platform/office/wordfields.h"
#include "platform/office/wordtext.h"

#include <QFileInfo>

namespace rt::office {

DocxDocument::DocxDocument(DocxPackage package, const QString& path)
    : m_package(std::move(package)), m_path(path) {
    m_tree = XmlTree::parse(m_package.part(m_package.mainPart()), m_package.mainPart());
    // Called for its check alone: a main part without a body is refused here, not at the first
    // edit.
    body();
}

XmlNode& DocxDocument::body() const {
    XmlNode* b = m_tree.root->child(QLatin1StringView("body"));
    if (!b)
        throw Error(errc::DocumentServer,
                    QStringLiteral("The document is damaged: its part %1 has no body.")
                        .arg(m_package.mainPart()),
                    m_path);
    return *b;
}

QStringList DocxDocument::fieldCodes() const {
    QStringList codes;
    for (const Field& f : fieldsOf(body()))
        codes << f.code;
    return codes;
}

QStringList DocxDocument::bookmarks() const {
    return bookmarkNames(body());
}

bool DocxDocument::insertAtBookmark(const QString& bookmark, const QString& text) {
    return rt::office::insertAtBookmark(m_tree, body(), bookmark, text);
}

void DocxDocument::insertText(const QString& text) {
    // The point moves past the run just put in, so inserting "A" and then "B" reads "AB".
    m_insertionPoint = rt::office::insertInFirstParagraph(m_tree, body(), m_insertionPoint, text) + 1;
}

int DocxDocument::removePrompts() {
    return removePromptStretches(body());
}

QByteArray DocxDocument::bytes() const {
    // Works on a copy, so that this const call leaves the held package as it was.
    DocxPackage package = m_package;
    package.setPart(package.mainPart(), m_tree.write());
    package.markAsDocument();
    return package.archive();
}

void DocxDocument::saveAs(const QString& path) {
    const QString target = QFileInfo(path).absoluteFilePath();
    fs::writeFileAtomically(target, bytes());
    // Set after the write, so a failed save leaves the document known by its earlier path.
    m_path = target;
}

MergeResult DocxDocument::merge(const MergeRequest& request) {
    const MergeData data = MergeData::read(request.headerFile, request.dataFile, request.separator);
    MergedBody merged = mergeRecords(m_tree, data, request);
    DocxPackage package = m_package;
    package.setPart(package.mainPart(), merged.tree.write());
    MergeResult result;
    // The constructor parses the merged part again and checks its body. The empty path marks the
    // result as not saved yet.
    result.document = std::make_unique<DocxDocument>(std::move(package), QString());
    result.records = merged.records;
    result.unknownFields = merged.unknownFields;
    return result;
}

} // namespace rt::office
