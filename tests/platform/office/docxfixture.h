#pragma once
// Letters for the document server's tests: .docx files made from a body written out in
// WordprocessingML, the merge files beside them, and the text of a document read back with
// Qt's own XML reader, apart from the server's.
#include "platform/office/zipcodec.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace docxtest {

inline const char* kNamespaces =
    R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";

inline const char* kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.%1.main+xml"/>)"
    R"(</Types>)";

inline const char* kRelations =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(</Relationships>)";

inline QByteArray zip(const QList<rt::office::ZipEntry>& entries) {
    QByteArray bytes;
    const QString failure = rt::office::zipCodec().write(entries, &bytes);
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    return bytes;
}

inline QString documentXml(const QString& body) {
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document %1><w:body>%2)"
                          R"(<w:sectPr><w:pgSz w:w="12240" w:h="15840"/></w:sectPr></w:body></w:document>)")
        .arg(QLatin1String(kNamespaces), body);
}

// A .docx whose body is the text given; "template" makes it a template's package.
inline QByteArray docx(const QString& body, const QString& kind = QStringLiteral("document")) {
    return zip({{"[Content_Types].xml", QString::fromLatin1(kContentTypes).arg(kind).toUtf8()},
                {"_rels/.rels", kRelations},
                {"word/document.xml", documentXml(body).toUtf8()}});
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray part(const QString& docxPath, const QString& name) {
    QList<rt::office::ZipEntry> entries;
    const QString failure = rt::office::zipCodec().read(readFile(docxPath), {}, &entries);
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    for (const auto& e : entries)
        if (e.name == name) return e.data;
    return QByteArray();
}

// The paragraphs of the saved document's body, each as its text shows it: w:t as written, a
// tab as "\t", a line break as "\n", a page break as "<page>".
inline QStringList paragraphs(const QString& docxPath) {
    QXmlStreamReader xml(part(docxPath, "word/document.xml"));
    QStringList out;
    QString current;
    bool inText = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto n = xml.name();
            if (n == QLatin1String("p")) current.clear();
            else if (n == QLatin1String("t")) inText = true;
            else if (n == QLatin1String("tab")) current += '\t';
            else if (n == QLatin1String("br"))
                current += xml.attributes().value("w:type") == QLatin1String("page") ? "<page>" : "\n";
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("p")) out << current;
            else if (xml.name() == QLatin1String("t")) inText = false;
        } else if (xml.isCharacters() && inText) {
            current += xml.text();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

// Simple and complex merge fields in the forms word processors write them.
inline QString simpleField(const QString& name) {
    return QStringLiteral(R"(<w:fldSimple w:instr=" MERGEFIELD %1 "><w:r><w:t>«%1»</w:t></w:r></w:fldSimple>)").arg(name);
}
inline QString complexField(const QString& name, const QString& runProperties = QString()) {
    return QStringLiteral(R"(<w:r>%2<w:fldChar w:fldCharType="begin"/></w:r>)"
                          R"(<w:r>%2<w:instrText xml:space="preserve"> MERGEFIELD %1 \* MERGEFORMAT </w:instrText></w:r>)"
                          R"(<w:r>%2<w:fldChar w:fldCharType="separate"/></w:r><w:r>%2<w:t>«%1»</w:t></w:r>)"
                          R"(<w:r>%2<w:fldChar w:fldCharType="end"/></w:r>)")
        .arg(name, runProperties);
}
// A complex field whose code is split over three runs, in the middle of its keyword and name.
inline QString splitField(const QString& name) {
    const QString head = name.left(3), tail = name.mid(3);
    return QStringLiteral(R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r>)"
                          R"(<w:r><w:instrText xml:space="preserve"> MERGE</w:instrText></w:r>)"
                          R"(<w:r><w:instrText xml:space="preserve">FIELD %1</w:instrText></w:r>)"
                          R"(<w:r><w:instrText xml:space="preserve">%2 </w:instrText></w:r>)"
                          R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>«%1%2»</w:t></w:r>)"
                          R"(<w:r><w:fldChar w:fldCharType="end"/></w:r>)")
        .arg(head, tail);
}
inline QString text(const QString& t) {
    return QStringLiteral(R"(<w:r><w:t xml:space="preserve">%1</w:t></w:r>)").arg(t);
}
inline QString paragraph(const QString& content) {
    return QStringLiteral("<w:p>%1</w:p>").arg(content);
}

} // namespace docxtest
