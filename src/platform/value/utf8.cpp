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

Utf8Bytes::Utf8Bytes(QStringView text) {
    const qsizetype n = text.size();
    m_ascii.resize(n);
    const char16_t* in = text.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        if (in[i] >= 0x80) {
            m_ascii.clear();
            m_utf8 = text.toUtf8();
            return;
        }
        m_ascii[i] = char(in[i]);
    }
}

} // namespace rt
