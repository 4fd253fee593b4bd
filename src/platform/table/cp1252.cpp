#include "platform/table/cp1252.h"

#include <array>
#include <cstring>

namespace rt::cp1252 {

namespace {

// Unicode of the bytes 0x80..0x9F; 0 where the code page leaves the byte undefined (read as the
// Latin-1 control character of the same value, so that nothing is lost on a round trip).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t toUnicode(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0) return kHigh[b - 0x80];
    return b;
}

char fromUnicode(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return static_cast<char>(0x80 + i);
    if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] == 0) return static_cast<char>(c);
    return '?';
}

// Whether any of the eight bytes of a word is one of 0x80..0x9F (its top three bits 100): the
// masked word is compared with 0x80 in every byte at once (a byte equal to it becomes 0, and the
// test for a zero byte below is exact).
bool anyHigh(quint64 word) {
    constexpr quint64 ones = 0x0101010101010101ULL, tops = 0x8080808080808080ULL;
    const quint64 v = (word & 0xE0E0E0E0E0E0E0E0ULL) ^ tops;
    return ((v - ones) & ~v & tops) != 0;
}

bool needsTable(const char* bytes, qsizetype length) {
    qsizetype i = 0;
    for (; i + 8 <= length; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, sizeof word);
        if (anyHigh(word)) return true;
    }
    for (; i < length; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b <= 0x9F) return true;
    }
    return false;
}

} // namespace

QString decode(const char* bytes, qsizetype length) {
    // Most text has none of the bytes 0x80..0x9F, and Latin-1 is then the same code page.
    if (!needsTable(bytes, length)) return QString::fromLatin1(bytes, length);
    QString out(length, Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < length; ++i) d[i] = QChar(toUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

QByteArray encode(QStringView text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) out[i] = fromUnicode(text[i].unicode());
    return out;
}

void encodePadded(QStringView text, char* out, int width) {
    const qsizetype n = std::min<qsizetype>(text.size(), width);
    for (qsizetype i = 0; i < n; ++i) out[i] = fromUnicode(text[i].unicode());
    if (n < width) std::memset(out + n, ' ', width - n);
}

} // namespace rt::cp1252
