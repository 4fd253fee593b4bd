/*
 * Reads a .docx archive into a list of named parts, lets callers fetch and replace them, and
 * writes the list back as an archive. load() checks the file and hands its bytes to fromArchive(),
 * which unpacks them and settles which part is the main one; blank() builds the same state from
 * fixed text. Parts that are not replaced keep the bytes they were read with. Input that cannot be
 * used ends in an Error carrying the path.
 */
#include "platform/office/docxpackage.h"

#include "platform/office/documentserver.h"
#include "platform/office/xmltree.h"

#include <QFile>
#include <QFileInfo>

namespace rt::office {

namespace {
const QString kContentTypes = QStringLiteral("[Content_Types].xml");
const QString kPackageRelations = QStringLiteral("_rels/.rels");

// The message shows the bare file name and the error's parameter keeps the full path: for
// "/srv/A.docx" the user reads "A.docx is not a document that can be read: the file is empty."
[[noreturn]] void damaged(const QString& path, const QString& why) {
    throw Error(errc::DocumentServer,
                QStringLiteral("%1 is not a document that can be read: %2.")
                    .arg(QFileInfo(path).fileName(), why),
                path);
}

// The main part the package's relationships name; word/document.xml when they name none.
QString mainPartOf(const DocxPackage& package, const QString& path) {
    if (package.contains(kPackageRelations)) {
        XmlTree rels;
        try {
            rels = XmlTree::parse(package.part(kPackageRelations), kPackageRelations);
        } catch (const Error&) {
            // The parser's error knows only the part, so it is replaced by one that names the
            // file.
            damaged(path, QStringLiteral("its list of parts (_rels/.rels) is damaged"));
        }
        // The type is matched by its ending, because the transitional and strict forms of the
        // format use different namespace addresses before it. The first match with a target wins.
        for (const auto& c : rels.root->children)
            if (c->isElement() && c->name == QLatin1String("Relationship") &&
                c->attribute(QLatin1StringView("Type"))
                    .endsWith(QLatin1String("/officeDocument"))) {
                QString target = c->attribute(QLatin1StringView("Target"));
                // Targets may be written from the package root, while archive entries have no
                // leading slash: "/word/document.xml" becomes "word/document.xml".
                while (target.startsWith(QLatin1Char('/')))
                    target.remove(0, 1);
                if (!target.isEmpty()) return target;
            }
    }
    const QString fallback = QStringLiteral("word/document.xml");
    if (!package.contains(fallback))
        damaged(path, QStringLiteral("it has no document part (word/document.xml)"));
    return fallback;
}
} // namespace

// Tests for the signature that opens a compound file, the container of legacy .doc and .dot files.
// The first eight bytes are enough; shorter input answers false.
bool isCompoundFile(const QByteArray& head) {
    return head.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1"));
}

DocxPackage DocxPackage::load(const QString& path) {
    QFile file(path);
    // A directory fails this test too and is reported as not found.
    if (!QFileInfo(path).isFile())
        throw Error(errc::FileNotFound, QStringLiteral("File %1 is not found.").arg(path), path);
    if (!file.open(QIODevice::ReadOnly)) damaged(path, file.errorString());
    if (file.size() > kMaxFileSize)
        damaged(path, QStringLiteral("it is larger than %1 bytes").arg(kMaxFileSize));
    // The read has its own bound, so a file that grows after the size check still brings in at
    // most one byte above the limit.
    return fromArchive(file.read(kMaxFileSize + 1), path);
}

DocxPackage DocxPackage::fromArchive(const QByteArray& archive, const QString& path) {
    if (archive.isEmpty()) damaged(path, QStringLiteral("the file is empty"));
    // Tested before unpacking, so that a legacy document gets a message of its own instead of a
    // zip failure.
    if (isCompoundFile(archive))
        damaged(path, QStringLiteral("it is a legacy document, not a .docx"));
    DocxPackage package;
    const QString failure = zipCodec().read(archive, ZipLimits{}, &package.m_entries);
    if (!failure.isEmpty()) damaged(path, failure);
    package.m_main = mainPartOf(package, path);
    // A main part named by the relationships has not been checked yet; the fallback name has.
    if (!package.contains(package.m_main))
        damaged(path, QStringLiteral("its document part %1 is missing").arg(package.m_main));
    return package;
}

// The smallest package that opens as a document: content types, relationships and a main part. Its
// one empty paragraph gives insertText() a place to write. Sizes are in twentieths of a point,
// 1440 to the inch, so the page is 8.5 by 11 inches with one-inch margins.
DocxPackage DocxPackage::blank() {
    DocxPackage package;
    package.m_main = QStringLiteral("word/document.xml");
    package.m_entries = {
        {kContentTypes,
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
         R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
         R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
         R"(<Default Extension="xml" ContentType="application/xml"/>)"
         R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
         R"(</Types>)"},
        {kPackageRelations,
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
         R"(</Relationships>)"},
        {package.m_main,
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
         R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body><w:p/>)"
         R"(<w:sectPr><w:pgSz w:w="12240" w:h="15840"/>)"
         R"(<w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440" w:header="720" w:footer="720" w:gutter="0"/>)"
         R"(</w:sectPr></w:body></w:document>)"},
    };
    return package;
}

QByteArray DocxPackage::archive() const {
    QByteArray bytes;
    const QString failure = zipCodec().write(m_entries, &bytes);
    if (!failure.isEmpty())
        throw Error(errc::DocumentServer,
                    QStringLiteral("The document cannot be written: %1.").arg(failure));
    return bytes;
}

bool DocxPackage::contains(const QString& name) const {
    for (const ZipEntry& e : m_entries)
        if (e.name == name) return true;
    return false;
}

// A missing part and an empty one both give empty bytes; contains() tells them apart.
QByteArray DocxPackage::part(const QString& name) const {
    for (const ZipEntry& e : m_entries)
        if (e.name == name) return e.data;
    return QByteArray();
}

// An existing part keeps its position in the archive, and a new one goes to the end. If a name
// occurs twice, the first entry is the one changed, which is also the one part() reads.
void DocxPackage::setPart(const QString& name, const QByteArray& bytes) {
    for (ZipEntry& e : m_entries)
        if (e.name == name) {
            e.data = bytes;
            return;
        }
    m_entries.append({name, bytes});
}

// A package opened from a template declares its main part as a template, and a word processor may
// refuse a .docx that says so. The declared type is changed to the matching document type, with or
// without macros; other types stay as they are.
void DocxPackage::markAsDocument() {
    if (!contains(kContentTypes)) return;
    XmlTree types = XmlTree::parse(part(kContentTypes), kContentTypes);
    bool changed = false;
    for (const auto& c : types.root->children) {
        // Part names in the content types begin with a slash, which m_main lacks.
        if (!c->isElement() || c->name != QLatin1String("Override") ||
            c->attribute(QLatin1StringView("PartName")) != QLatin1Char('/') + m_main)
            continue;
        const QString type = c->attribute(QLatin1StringView("ContentType"));
        QString document = type;
        document.replace(QLatin1String("wordprocessingml.template.main+xml"),
                         QLatin1String("wordprocessingml.document.main+xml"));
        document.replace(QLatin1String("ms-word.template.macroEnabledTemplate.main+xml"),
                         QLatin1String("ms-word.document.macroEnabled.main+xml"));
        if (document != type) {
            c->setAttribute(QStringLiteral("ContentType"), document);
            changed = true;
        }
    }
    // Without a change the part is not written again, so it keeps its original bytes.
    if (changed) setPart(kContentTypes, types.write());
}

} // namespace rt::office
