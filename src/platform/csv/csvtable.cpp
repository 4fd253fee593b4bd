/*
 * Reads comma-separated text into a header and rows, and writes them back. records() walks the
 * text once, character by character, and parse() makes its first record the header and pads the
 * others. toText() goes the other way through quote(), whose output records() must be able to
 * undo. read() and write() add only the UTF-8 file access.
 */
#include "platform/csv/csvtable.h"

#include "platform/error.h"
#include "platform/fs/atomicwrite.h"

#include <QFile>

namespace rt {

namespace {

// Splits the text into records of fields; a quoted field may hold line breaks.
QList<QStringList> records(const QString& text) {
    QList<QStringList> out;
    QStringList record;
    QString field;
    bool quoted = false;
    // Tells a field that exists but is empty, such as "" or the one after a comma, from no field
    // at all.
    bool fieldStarted = false;
    const auto endField = [&] {
        record << field;
        field.clear();
        fieldStarted = false;
    };
    const auto endRecord = [&] {
        if (fieldStarted || !record.isEmpty() || !field.isEmpty()) endField();
        // A line holding nothing or only "" is dropped, while a lone comma makes two empty fields
        // and is kept.
        if (!record.isEmpty() && !(record.size() == 1 && record[0].isEmpty())) out << record;
        record.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (quoted) {
            if (ch == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    // Steps over the second quote of a pair, which would otherwise end the quoted
                    // part.
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += ch;
            }
        } else if (ch == u'"') {
            quoted = true;
            fieldStarted = true;
        } else if (ch == u',') {
            endField();
            fieldStarted = true; // a trailing comma still ends in one empty field
        } else if (ch == u'\n') {
            endRecord();
        } else if (ch == u'\r') {
            // part of CRLF; a lone CR is dropped the same way
        } else {
            field += ch;
            fieldStarted = true;
        }
    }
    // Takes in a last line without a line break; after a final line break it adds nothing.
    endRecord();
    return out;
}

QString quote(const QString& field) {
    // A carriage return needs quotes as well, since records() drops one outside them.
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') &&
        !field.contains(u'\r'))
        return field;
    QString q = field;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

} // namespace

CsvTable CsvTable::parse(const QString& text) {
    CsvTable t;
    QList<QStringList> all = records(text);
    if (all.isEmpty()) return t;
    t.header = all.takeFirst();
    for (QStringList& r : all) {
        while (r.size() < t.header.size()) r << QString();
        t.rows << r;
    }
    return t;
}

CsvTable CsvTable::read(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(errc::FileNotFound, QStringLiteral("File does not exist."), path);
    return parse(QString::fromUtf8(f.readAll()));
}

QString CsvTable::toText() const {
    QString out;
    const auto line = [&](const QStringList& fields) {
        QStringList q;
        for (const QString& f : fields) q << quote(f);
        out += q.join(u',') + u'\n';
    };
    line(header);
    for (const QStringList& r : rows) line(r);
    return out;
}

void CsvTable::write(const QString& path) const { fs::writeFileAtomically(path, toText().toUtf8()); }

int CsvTable::column(const QString& name) const {
    for (int i = 0; i < header.size(); ++i)
        if (header[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

} // namespace rt
