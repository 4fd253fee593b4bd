/*
 * Reads two text files into rows of fields and finds values in them by name and record number. The
 * header and the data go through the same line reader, so the same bounds and line-end rules hold
 * for both. A lookup takes two steps, indexOf for the column and then value for the cell, and a
 * name that is not found passes through as an empty value.
 */
#include "platform/office/mergedata.h"

#include "platform/office/documentserver.h"

#include <QFile>
#include <QFileInfo>

namespace rt::office {

namespace {
constexpr qint64 kMaxFileSize = 64ll << 20;
constexpr qsizetype kMaxFields = 4096;

QList<QStringList> linesOf(const QString& path, QChar separator) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw Error(errc::FileNotFound,
                    QStringLiteral("The merge file %1 cannot be read.").arg(path), path);
    if (file.size() > kMaxFileSize)
        throw Error(errc::DocumentServer,
                    QStringLiteral("The merge file %1 is too large (more than %2 bytes).")
                        .arg(path)
                        .arg(kMaxFileSize),
                    path);
    // Each byte becomes one character in this encoding, so no content can fail to decode.
    const QString text = QString::fromLatin1(file.read(kMaxFileSize + 1));
    QStringList lines = text.split(QLatin1Char('\n'));
    // "a\nb\n" splits into "a", "b" and an empty rest, which is dropped. An empty file gives no
    // rows, while an empty line before the end stays as a row with one empty field.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast(); // the last line's end
    QList<QStringList> rows;
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        QStringList fields = line.split(separator);
        // The bound holds for each line by itself; one line above it refuses the whole file.
        if (fields.size() > kMaxFields)
            throw Error(errc::DocumentServer,
                        QStringLiteral("The merge file %1 has a line of more than %2 fields.")
                            .arg(path)
                            .arg(kMaxFields),
                        path);
        rows.append(fields);
    }
    return rows;
}
} // namespace

MergeData MergeData::read(const QString& headerFile, const QString& dataFile, QChar separator) {
    MergeData data;
    const QList<QStringList> header = linesOf(headerFile, separator);
    // Further header lines are read but not used. An empty header leaves no names, so each name
    // looked up gives -1.
    if (!header.isEmpty()) data.names = header.first();
    data.records = linesOf(dataFile, separator);
    return data;
}

qsizetype MergeData::indexOf(const QString& name) const {
    // The exact spelling wins over an earlier name in another case: with "cunit" and "CUNIT",
    // "CUNIT" gives 1, while "Cunit" gives 0, the first match.
    const qsizetype exact = names.indexOf(name);
    if (exact >= 0 || name.isEmpty()) return exact;
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString MergeData::value(qsizetype record, qsizetype field) const {
    // The -1 of indexOf is accepted here and gives an empty value, as do record 0 and a number
    // past the last record.
    if (record < 1 || record > records.size() || field < 0) return QString();
    const QStringList& r = records[record - 1];
    return field < r.size() ? r[field] : QString();
}

} // namespace rt::office
