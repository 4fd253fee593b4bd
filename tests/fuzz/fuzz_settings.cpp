// Fuzz entry point of the settings-file reader and writer (rt::profile::IniDocument).
//
// An input is the bytes of an INI file. The document must give them back unchanged; every section
// and entry it lists must read; and every name it would write (the file's own names, and pieces of
// the input taken as names) must read back after the write, with a second write changing the
// line the first one wrote, never adding another. That last promise is the one a name beginning
// with a byte-order mark once broke.
//
// The seeds: every settings file the project ships (data/, the run tree) and a few forms real
// files take (a byte-order mark, CRLF line ends, a last line without its break).
//
//   fuzz_settings DATA_DIR RUN_DIR
#include "replay.h"

#include "platform/profile/inidocument.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>

using rt::profile::IniDocument;

namespace {

int lines(const IniDocument& doc) { return int(doc.toBytes().count('\n')); }

// Writes the entry twice and checks what the document and its bytes read back.
void writeTwice(const QByteArray& input, IniDocument& doc, const QString& section, const QString& entry) {
    const QString first = QStringLiteral("v1"), second = QStringLiteral("v2");
    if (!IniDocument::isWritable(section, &entry, &first)) return;
    doc.setValue(section, entry, first);
    if (doc.value(section, entry) != first)
        fuzz::fail(QStringLiteral("[%1] %2 does not read back after its write").arg(section, entry), input);
    const int before = lines(doc);
    doc.setValue(section, entry, second);
    if (lines(doc) != before)
        fuzz::fail(QStringLiteral("a second write of [%1] %2 added a line").arg(section, entry), input);
    if (IniDocument(doc.toBytes()).value(section, entry) != second)
        fuzz::fail(QStringLiteral("[%1] %2 does not read back from the bytes written").arg(section, entry), input);
}

void check(const QByteArray& input) {
    IniDocument doc(input);
    if (doc.toBytes() != input) fuzz::fail(QStringLiteral("the bytes do not come back unchanged"), input);
    const QStringList sections = doc.sectionNames();
    for (const QString& section : sections.mid(0, 50))
        for (const QString& entry : doc.entryNames(section).mid(0, 50))
            if (!doc.value(section, entry)) fuzz::fail(QStringLiteral("a listed entry does not read"), input);

    // Names to write: the file's own, and pieces of the input.
    QStringList pieces;
    for (const QByteArray& line : input.split('\n').mid(0, 8))
        for (const QByteArray& part : line.split('=').mid(0, 2)) pieces << QString::fromUtf8(part.left(40));
    const QString firstSection = sections.value(0, QStringLiteral("Fuzz"));
    IniDocument changed(input);
    for (const QString& section : sections.mid(0, 5))
        for (const QString& entry : doc.entryNames(section).mid(0, 5)) writeTwice(input, changed, section, entry);
    for (const QString& piece : pieces) {
        writeTwice(input, changed, firstSection, piece);
        writeTwice(input, changed, piece, QStringLiteral("Entry"));
    }
    changed.removeEntry(firstSection, QStringLiteral("Entry"));
    changed.removeSection(QStringLiteral("Entry"));
    IniDocument again(changed.toBytes());
    if (again.toBytes() != changed.toBytes()) fuzz::fail(QStringLiteral("the written bytes do not read back"), input);
}

QList<QByteArray> seeds(const QStringList& folders) {
    QList<QByteArray> out;
    for (const QString& dir : folders) {
        QDirIterator it(dir, {QStringLiteral("*.ini"), QStringLiteral("*.INI")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly)) out << f.readAll();
        }
    }
    out << QByteArray("\xEF\xBB\xBF[Default Setup]\r\nglNewOnSave = NO\r\n; a comment\r\n[On Off Settings]\r\nSET BELL=OFF")
        << QByteArray("Stray=before any section\n[ Window Sizes ]  trailing\nMain Form=\"300,400\"\n[Broken\nx=1\n")
        << QByteArray("[B]\nk='quoted'\n[A]\n \xEF\xBB\xBFname=v\n\xEF\xBB\xBF[C]\n");
    return out;
}

} // namespace

#ifndef QV_LIBFUZZER
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList folders = fuzz::corpusFolders(argc, argv);
    const QList<QByteArray> dictionary = {"\xEF\xBB\xBF", "[", "]", "=", ";", "\r\n", "\n", " ", "\t", "\"", "'",
                                          "\xC3\xBC", "\xED\xA0\x80"};
    return fuzz::run(argc, argv, seeds(folders), dictionary, 2000, check);
}
#endif

QV_FUZZ_TARGET(check)
