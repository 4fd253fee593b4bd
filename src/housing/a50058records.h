#pragma once
// a50058records: the records of the electronic 50058 file, built in memory from the 50058 data
// sets of a run of households, and the fixed-width text they are written as.
//
// Eight record sets: MIRH (header), MIR1 (family), MIR2 (member), MIR3 (income), MIR6, MIR7,
// MIR8 (the certificate, voucher and moderate rehabilitation program records) and MIRF
// (footer). A record holds its fields fld1, fld2, ... in order; the records of a household carry
// its tenant id, which groups them and is not written. Sequence numbers count the records in the
// order they are built: the header is 1, the footer the last.
//
//   a50058recordsets sets;
//   int seq = 0;
//   a50058records::addheader(sets, "MBX0000001", "FED0000001", built, seq);     // 1
//   a50058records::addhousehold(sets, data, "000012", effective, "E", seq);     // 2, 3, ...
//   a50058records::addfooter(sets, seq);
//   a50058records::Text file = a50058records::text(sets);
//   file.problems.isEmpty() ? file.bytes : refuse(file.problems)
//
// The text is one line per record, each ended by CR LF, no separators: a field of text is cut
// to its width or filled with blanks, a number is rounded to a whole one (halves away from
// zero) and filled with "0" (or blanks) on the left, a date is MMDDYYYY (eight zeros when
// empty), a flag "Y" or a blank; each record is formatted so as it is built. A required field
// left empty, or a number that is negative or has more digits than its field, is a problem of
// the sets: their text is then not to be written.
#include "housing/a50058dataset.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

struct a50058layout; // how the records of one set are written, field by field

// One record set: its records in the order built, each with the tenant id of its household and
// its fields fld1, fld2, ... in the text they are written as, at their columns.
class a50058recordset {
public:
    explicit a50058recordset(const a50058layout& layout);

    qsizetype size() const { return m_ids.size(); }
    bool isEmpty() const { return m_ids.isEmpty(); }
    const QString& ctenantid(qsizetype record) const { return m_ids[record]; }
    // The record's sequence number in the file.
    int sequence(qsizetype record) const { return m_seqs[record]; }
    // The record as the file holds it, without its line end.
    QByteArrayView line(qsizetype record) const;
    // The text of field fld<n> of the record, n from 1.
    QByteArrayView field(qsizetype record, int n) const;

    const a50058layout& layout() const { return *m_layout; }
    // A new record of blanks (and the layout's tail) with sequence number `seq`, for the builder
    // to write its fields into.
    char* add(const QString& ctenantid, int seq);

private:
    const a50058layout* m_layout;
    qsizetype m_length;
    QList<QString> m_ids;
    QList<int> m_seqs;
    QByteArray m_text;
};

struct a50058recordsets {
    a50058recordsets();
    a50058recordset mirh, mir1, mir2, mir3, mir6, mir7, mir8, mirf;
    // One line for each required field left empty and each number that does not fit, naming
    // the record, the household, the field and its columns.
    QStringList problems;
};

namespace a50058records {

// The header: "MHR58", number 1, the agency's mailbox and federal ids, the day and time `built`.
void addheader(a50058recordsets& sets, const QString& mailboxid, const QString& federalid,
               const QDateTime& built, int& seq);
// The records of one household from its filled data set: the family record, a member record
// for each of its first six members, an income record for each income line with a member
// number, and the program record that the first character of `programtype` names ("E", "V",
// "M"; none for any other).
void addhousehold(a50058recordsets& sets, const a50058dataset& data, const QString& ctenantid,
                  const QDate& hudeffdt, const QString& programtype, int& seq);
void addfooter(a50058recordsets& sets, int& seq);

struct Text {
    QByteArray bytes;
    QStringList problems; // the sets' problems; the file is not to be written with any
};

// The file's text: the header; for each family record its line, its household's member and
// income lines and the program line its program code (fld46: 3, 4 or 5) chooses; the footer.
Text text(const a50058recordsets& sets);

} // namespace a50058records
