/*
 * Converts text as ASCII in one pass and hands the whole input to Qt at the first unit of 0x80 or
 * above.
 */
#include "platform/value/utf8.h"

namespace rt {

QString utf8Text(const char* p, qsizetype n) {
    if (n <= 0) return QString::fromUtf8(p, n);
    QString text(n, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const unsigned char*>(p);
    for (qsizetype i = 0; i < n; ++i) {
        if (in[i] >= 0x80) return QString::fromUtf8(p, n);
        out[i] = in[i];
    }
    return text;
}

void writeUtf8(QStringView text, QByteArray& into) {
    const qsizetype n = text.size();
    // Resized before data() is taken, since resizing may move the buffer the loop writes through.
    into.resize(n);
    char* out = into.data();
    const char16_t* in = text.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        if (in[i] >= 0x80) {
            into = text.toUtf8();
            return;
        }
        out[i] = char(in[i]);
    }
}

} // namespace rt
