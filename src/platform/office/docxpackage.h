#pragma once
// rt::office::DocxPackage: a .docx file in memory, the parts of its zip archive by name, and the
// one part the letters work on, the main document part (word/document.xml in every file a word
// processor writes; the package's relationships name it).
//
// A package is read from the user's file, so its sizes are bounded: the file itself, the number
// of entries and each entry's size and all of them together (rt::office::ZipLimits). Whatever
// the file is, reading it answers a package or rt::Error DocumentServer with the reason:
//
//   DocxPackage p = DocxPackage::load("/srv/MASTLETT/LEASE001.docx");
//   XmlTree body = XmlTree::parse(p.part(p.mainPart()), p.mainPart());
//   p.setPart(p.mainPart(), body.write());
//   rt::fs::writeFileAtomically(target, p.archive());
#include "platform/office/zipcodec.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace rt::office {

class DocxPackage {
public:
    static constexpr qint64 kMaxFileSize = 128ll << 20;

    // Throws rt::Error FileNotFound for a missing file, DocumentServer for anything else.
    static DocxPackage load(const QString& path);
    static DocxPackage fromArchive(const QByteArray& archive, const QString& path);
    // A document of one empty paragraph on a Letter page with one-inch margins.
    static DocxPackage blank();

    QByteArray archive() const;
    QString mainPart() const { return m_main; }
    bool contains(const QString& part) const;
    QByteArray part(const QString& part) const;
    void setPart(const QString& part, const QByteArray& bytes);
    // Makes the main part a document's where it is a template's, as a template saved as a
    // document has to be.
    void markAsDocument();

private:
    QList<ZipEntry> m_entries;
    QString m_main;
};

// Whether the bytes begin as a legacy word-processor file (a compound file: .doc, .dot).
bool isCompoundFile(const QByteArray& head);

} // namespace rt::office
