// Fuzz entry point of the letters' document reader (rt::office::DocxServer and its documents): the
// main part of a .docx, read, changed and written back.
//
// An input is the bytes of a document's main part (word/document.xml), packed into a .docx as a
// word processor packs it. Whatever it holds, opening answers a document or the run time's
// DocumentServer error, without a crash. A document that opens lists its field codes and
// bookmarks, takes text at each bookmark, loses its prompt stretches and merges two records;
// then both it and the merged document are saved, and each saved file must open again with the
// same field codes and bookmarks as before its save: what the server writes it can always read.
//
// The seeds: a letter with fields of every form (simple, complex, split, nested, across
// paragraphs, unknown), bookmarks and a prompt stretch (tests/fuzz/corpus/*.xml).
//
//   fuzz_documents CORPUS_DIR
#include "replay.h"

#include "platform/office/documentserver.h"
#include "platform/office/docxserver.h"
#include "platform/office/zipcodec.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {

const char* kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(</Types>)";
const char* kRelations =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(</Relationships>)";

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

QString path(const char* name) {
    return folder().filePath(QString::fromLatin1(name));
}

void write(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        fuzz::fail(QStringLiteral("cannot write %1").arg(file), bytes);
}

rt::office::DocxServer& server() {
    static rt::office::DocxServer s{rt::office::OfficePrograms{}};
    return s;
}

void reopens(const QString& file, const QStringList& codes, const QStringList& bookmarks,
             const QByteArray& input) {
    std::unique_ptr<rt::office::Document> again;
    try {
        again = server().open(file);
    } catch (const rt::Error& e) {
        fuzz::fail(QStringLiteral("a saved document does not open again: %1").arg(e.message()),
                   input);
    }
    if (again->fieldCodes() != codes)
        fuzz::fail(QStringLiteral("the field codes changed in the save"), input);
    if (again->bookmarks() != bookmarks)
        fuzz::fail(QStringLiteral("the bookmarks changed in the save"), input);
}

void check(const QByteArray& input) {
    QByteArray archive;
    const QString failure =
        rt::office::zipCodec().write({{QStringLiteral("[Content_Types].xml"), kContentTypes},
                                      {QStringLiteral("_rels/.rels"), kRelations},
                                      {QStringLiteral("word/document.xml"), input}},
                                     &archive);
    if (!failure.isEmpty()) fuzz::fail(failure, input);
    write(path("IN.docx"), archive);
    std::unique_ptr<rt::office::Document> d;
    try {
        d = server().open(path("IN.docx"));
    } catch (const rt::Error& e) {
        if (e.number() != rt::errc::DocumentServer)
            fuzz::fail(QStringLiteral("error %1 is not the document server's: %2")
                           .arg(e.number())
                           .arg(e.message()),
                       input);
        return;
    }
    for (const QString& b : d->bookmarks())
        d->insertAtBookmark(b, QStringLiteral("x <&> y\nz"));
    d->removePrompts();
    try {
        rt::office::MergeResult merged =
            d->merge({path("M.HED"), path("M.DTA"), u'\t', 1, 2, false});
        merged.document->saveAs(path("MERGED.docx"));
        reopens(path("MERGED.docx"), merged.document->fieldCodes(), merged.document->bookmarks(),
                input);
    } catch (const rt::Error& e) {
        if (e.number() != rt::errc::DocumentServer)
            fuzz::fail(QStringLiteral("the merge failed with error %1: %2")
                           .arg(e.number())
                           .arg(e.message()),
                       input);
    }
    d->saveAs(path("OUT.docx"));
    reopens(path("OUT.docx"), d->fieldCodes(), d->bookmarks(), input);
}

QList<QByteArray> seeds(const QStringList& folders) {
    QList<QByteArray> out;
    for (const QString& dir : folders) {
        QDirIterator it(dir, {QStringLiteral("*.xml")}, QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly)) out << f.readAll();
        }
    }
    return out;
}

void prepare() {
    write(path("M.HED"), "v_tenant__cname\tv_unit__cbed\r\n \t\r\n");
    write(path("M.DTA"), "Ann <Lee> & Co\t2\r\n\x01\x02{ MERGEFIELD x }\t\r\n \t\r\n");
}

} // namespace

#ifndef QV_LIBFUZZER
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    prepare();
    const QList<QByteArray> dictionary = {"<w:fldChar w:fldCharType=\"begin\"/>",
                                          "<w:fldChar w:fldCharType=\"end\"/>",
                                          "<w:fldChar w:fldCharType=\"separate\"/>",
                                          "<w:instrText>",
                                          "</w:instrText>",
                                          "</w:r>",
                                          "<w:r>",
                                          "</w:p>",
                                          "<w:p>",
                                          "MERGEFIELD",
                                          "{&lt;",
                                          "&gt;}",
                                          "<w:bookmarkStart w:id=\"9\" w:name=\"b\"/>",
                                          "\"",
                                          "<!DOCTYPE"};
    return fuzz::run(argc, argv, seeds(fuzz::corpusFolders(argc, argv)), dictionary, 400, check);
}
#else
namespace {
const bool prepared = (prepare(), true);
}
#endif

QV_FUZZ_TARGET(check)
