#pragma once
// rt::utf8Text and rt::Utf8Bytes: texts to and from UTF-8 as the data layer trades them with its
// sources, row after row. Most stored texts are plain ASCII, which needs no decoding: it is
// widened or narrowed byte for byte; any other text goes through Qt's own conversion, so the
// results are Qt's in every case (a malformed sequence reads as Qt reads it).
//
//   QString key = rt::utf8Text(p, 6);                  // "000001"
//   rt::Utf8Bytes bytes(name);                         // no allocation for a short text
//   sqlite3_bind_text(st, 1, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
#include <QByteArray>
#include <QString>
#include <QVarLengthArray>

namespace rt {

// The text of n UTF-8 bytes; p may be null when n is 0 (a null text, as QString::fromUtf8 gives).
QString utf8Text(const char* p, qsizetype n);

// The UTF-8 bytes of a text, kept on the stack when short.
class Utf8Bytes {
public:
    explicit Utf8Bytes(QStringView text);
    const char* data() const { return m_utf8.isNull() ? m_ascii.constData() : m_utf8.constData(); }
    qsizetype size() const { return m_utf8.isNull() ? m_ascii.size() : m_utf8.size(); }

private:
    QVarLengthArray<char, 256> m_ascii;
    QByteArray m_utf8; // the text is not all ASCII: Qt's conversion of it
};

} // namespace rt
