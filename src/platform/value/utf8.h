#pragma once
// rt::utf8Text and rt::writeUtf8: texts to and from UTF-8 as the data layer trades them with its
// sources, row after row. Most stored texts are plain ASCII, which needs no decoding: it is
// widened or narrowed byte for byte; any other text goes through Qt's own conversion, so the
// results are Qt's in every case (a malformed sequence reads as Qt reads it).
//
//   QString key = rt::utf8Text(p, 6);        // "000001"
//   QByteArray bytes;
//   rt::writeUtf8(name, bytes);              // reuses the room bytes already has
#include <QByteArray>
#include <QString>

namespace rt {

// The text of n UTF-8 bytes; p may be null when n is 0 (a null text, as QString::fromUtf8 gives).
QString utf8Text(const char* p, qsizetype n);

// The UTF-8 bytes of a text into `into`, in the room it already has when that is enough.
void writeUtf8(QStringView text, QByteArray& into);

} // namespace rt
