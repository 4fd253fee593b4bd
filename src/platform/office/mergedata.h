#pragma once
// rt::office::MergeData: the records of a merge, read from its header file and data file.
//
// Both are single-byte text read as ISO 8859-1, lines ended by CR LF (or LF), fields separated
// by the separator. The header's first line names the fields; every line of the data file is a
// record, numbered from 1, its fields matched to the names by position (a line shorter than the
// header gives its missing fields as empty):
//
//   header "cname\tcunit\r\n \t\r\n"   data "Ann Lee\t4B\r\nBo Ray\t7\r\n \t\r\n"
//   MergeData d = MergeData::read(header, data, u'\t');
//   d.names == {"cname", "cunit"};  d.records.size() == 3;  d.value(2, d.indexOf("cunit")) == "7"
//
// Both files are the program's own, but they lie in a folder others may write to: each is read
// up to a bound on its size, and a line up to a bound on its fields.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace rt::office {

struct MergeData {
    QStringList names;
    QList<QStringList> records;

    // Throws rt::Error FileNotFound for a missing file, DocumentServer for one too large.
    static MergeData read(const QString& headerFile, const QString& dataFile, QChar separator);
    // The field's index: the name as written, else the same name in another case; -1 when none.
    qsizetype indexOf(const QString& name) const;
    // The field of the record (1-based); empty when the record has no such field.
    QString value(qsizetype record, qsizetype field) const;
};

} // namespace rt::office
