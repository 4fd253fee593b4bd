#pragma once
// rt::office::DocxDocument: a .docx document held in memory, the document of the server that
// works here (rt::office::DocxServer). Its package keeps every part as it was read; its main
// part is held as a tree that the calls change, and written back into the package when the
// document is saved or handed to LibreOffice.
#include "platform/office/documentserver.h"
#include "platform/office/docxpackage.h"
#include "platform/office/xmltree.h"

namespace rt::office {

class DocxDocument final : public Document {
public:
    DocxDocument(DocxPackage package, const QString& path);

    QString path() const override { return m_path; }
    QStringList fieldCodes() const override;
    QStringList bookmarks() const override;
    bool insertAtBookmark(const QString& bookmark, const QString& text) override;
    void insertText(const QString& text) override;
    int removePrompts() override;
    void saveAs(const QString& path) override;
    MergeResult merge(const MergeRequest& request) override;

    // The document as a .docx file's bytes.
    QByteArray bytes() const;

private:
    XmlNode& body() const;

    DocxPackage m_package;
    XmlTree m_tree;
    std::size_t m_insertionPoint = 0; // runs put in at the start of the first paragraph
    QString m_path;
};

} // namespace rt::office
