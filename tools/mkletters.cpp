// mkletters: the sample master letters and letter templates of the run tree, made from their text
// sources, so that no document file is kept in the repository.
//
//   mkletters SOURCE_FOLDER OUT_FOLDER
//
// Every NAME.letter becomes the letter OUT_FOLDER/NAME.docx, every NAME.template the template
// OUT_FOLDER/NAME.dotx. A source is UTF-8 text, one paragraph a line (an empty line is an empty
// paragraph); a merge field is written between guillemets, «name», and becomes a simple field
// " MERGEFIELD name " showing «name». A line beginning with "#" is a comment for the reader.
// Any fault (a source that cannot be read, a field that is not closed or whose name is not a
// plain name, a file that cannot be written) is reported as FILE:LINE: message and the tool
// ends with status 1.
#include "platform/error.h"
#include "platform/fs/atomicwrite.h"
#include "platform/office/docxpackage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamWriter>
#include <cstdio>
#include <stdexcept>

namespace {

struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const QString kOpen = QStringLiteral("\u00ab"), kClose = QStringLiteral("\u00bb");

void run(QXmlStreamWriter& xml, const QString& text) {
    if (text.isEmpty()) return;
    xml.writeStartElement(QStringLiteral("w:r"));
    xml.writeStartElement(QStringLiteral("w:t"));
    xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    xml.writeCharacters(text);
    xml.writeEndElement();
    xml.writeEndElement();
}

void paragraph(QXmlStreamWriter& xml, const QString& line, const QString& where) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    xml.writeStartElement(QStringLiteral("w:p"));
    qsizetype at = 0;
    while (at < line.size()) {
        const qsizetype open = line.indexOf(kOpen, at);
        if (open < 0) {
            run(xml, line.mid(at));
            break;
        }
        run(xml, line.mid(at, open - at));
        const qsizetype close = line.indexOf(kClose, open);
        if (close < 0) throw Fault((where + ": a merge field is not closed").toStdString());
        const QString name = line.mid(open + 1, close - open - 1);
        if (!plain.match(name).hasMatch()) throw Fault((where + ": not a plain field name: " + name).toStdString());
        xml.writeStartElement(QStringLiteral("w:fldSimple"));
        xml.writeAttribute(QStringLiteral("w:instr"), QStringLiteral(" MERGEFIELD %1 ").arg(name));
        run(xml, kOpen + name + kClose);
        xml.writeEndElement();
        at = close + 1;
    }
    xml.writeEndElement();
}

QByteArray documentPart(const QString& source, const QString& shown) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) throw Fault((shown + ": cannot be read").toStdString());
    QStringList lines = QString::fromUtf8(in.readAll()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("w:document"));
    xml.writeNamespace(QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main"), QStringLiteral("w"));
    xml.writeStartElement(QStringLiteral("w:body"));
    for (int i = 0; i < lines.size(); ++i)
        if (!lines[i].startsWith(QLatin1Char('#'))) paragraph(xml, lines[i], shown + ":" + QString::number(i + 1));
    xml.writeStartElement(QStringLiteral("w:sectPr"));
    xml.writeEmptyElement(QStringLiteral("w:pgSz"));
    xml.writeAttribute(QStringLiteral("w:w"), QStringLiteral("12240"));
    xml.writeAttribute(QStringLiteral("w:h"), QStringLiteral("15840"));
    xml.writeEmptyElement(QStringLiteral("w:pgMar"));
    for (const char* side : {"w:top", "w:right", "w:bottom", "w:left"}) xml.writeAttribute(QLatin1String(side), QStringLiteral("1440"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

void makeDocument(const QString& source, const QString& shown, const QString& target, bool isTemplate) {
    rt::office::DocxPackage package = rt::office::DocxPackage::blank();
    package.setPart(package.mainPart(), documentPart(source, shown));
    if (isTemplate) {
        const QString types = QStringLiteral("[Content_Types].xml");
        QByteArray bytes = package.part(types);
        bytes.replace("wordprocessingml.document.main+xml", "wordprocessingml.template.main+xml");
        package.setPart(types, bytes);
    }
    rt::fs::writeFileAtomically(target, package.archive());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: mkletters SOURCE_FOLDER OUT_FOLDER\n");
        return 2;
    }
    try {
        const QDir sources(args.at(1));
        if (!QDir().mkpath(args.at(2))) throw Fault(("cannot make the folder " + args.at(2)).toStdString());
        for (const QFileInfo& f : sources.entryInfoList({"*.letter", "*.template"}, QDir::Files, QDir::Name)) {
            const bool isTemplate = f.suffix() == QLatin1String("template");
            const QString target = QDir(args.at(2)).filePath(f.completeBaseName() + (isTemplate ? ".dotx" : ".docx"));
            makeDocument(f.filePath(), f.fileName(), target, isTemplate);
        }
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "mkletters: %s %s\n", qPrintable(e.message()), qPrintable(e.parameter()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkletters: %s\n", e.what());
        return 1;
    }
    return 0;
}
