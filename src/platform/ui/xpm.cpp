#include "platform/ui/xpm.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <algorithm>
#include <array>
#include <cstring>

namespace rt::ui {

namespace {

// The quoted strings of the C text, in order, comments skipped; false when a string holds an
// escape or a line break, or is not closed.
bool quotedStrings(const QByteArray& text, QList<QByteArrayView>& out) {
    const char* p = text.constData();
    const char* const end = p + text.size();
    while (p < end) {
        if (*p == '/' && p + 1 < end && p[1] == '*') {
            const char* close = static_cast<const char*>(memmem(p + 2, size_t(end - p - 2), "*/", 2));
            if (!close) return false;
            p = close + 2;
        } else if (*p == '/' && p + 1 < end && p[1] == '/') {
            p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
            if (!p) return true;
        } else if (*p == '"') {
            const char* start = ++p;
            p = static_cast<const char*>(std::memchr(start, '"', size_t(end - start)));
            if (!p) return false;
            const size_t length = size_t(p - start);
            if (std::memchr(start, '\\', length) || std::memchr(start, '\n', length)) return false;
            out.append(QByteArrayView(start, qsizetype(length)));
            ++p;
        } else {
            ++p;
        }
    }
    return true;
}

QList<QByteArrayView> words(QByteArrayView text) {
    QList<QByteArrayView> out;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const qsizetype start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) out.append(text.sliced(start, i - start));
    }
    return out;
}

bool isColourKey(QByteArrayView word) {
    return word == "c" || word == "g" || word == "g4" || word == "m" || word == "s";
}

// The colour a colour line gives under the first key of c, g, g4 and m; false when it gives none
// this reader knows (a colour by name).
bool lineColour(QByteArrayView spec, QRgb& colour) {
    const QList<QByteArrayView> w = words(spec);
    for (const char* wanted : {"c", "g", "g4", "m"}) {
        for (qsizetype i = 0; i + 1 < w.size(); ++i) {
            if (w[i] != wanted) continue;
            if (i + 2 < w.size() && !isColourKey(w[i + 2])) return false; // a name of several words
            const QByteArrayView value = w[i + 1];
            if (value.compare("None", Qt::CaseInsensitive) == 0) {
                colour = qRgba(0, 0, 0, 0);
                return true;
            }
            if (!value.startsWith('#')) return false;
            const QColor c = QColor::fromString(QLatin1StringView(value.data(), value.size()));
            if (!c.isValid()) return false;
            colour = c.rgb();
            return true;
        }
    }
    return false;
}

quint32 pixelKey(const char* p, int perPixel) {
    quint32 key = 0;
    std::memcpy(&key, p, size_t(perPixel));
    return key;
}

bool header(QByteArrayView text, int& width, int& height, int& colours, int& perPixel) {
    const QList<QByteArrayView> w = words(text);
    if (w.size() < 4) return false;
    bool ok[4];
    width = w[0].toInt(&ok[0]);
    height = w[1].toInt(&ok[1]);
    colours = w[2].toInt(&ok[2]);
    perPixel = w[3].toInt(&ok[3]);
    return ok[0] && ok[1] && ok[2] && ok[3] && width > 0 && height > 0 && width <= 32767 &&
           height <= 32767 && colours > 0 && perPixel >= 1 && perPixel <= 4;
}

// Whether the text holds the colour lines and every row of pixels the header claims. The sizes
// are taken on trust from nothing else: they are checked against the text before the colour
// table or the image is made, so that a short text cannot ask for a picture of gigabytes.
bool rowsHoldPixels(const QList<QByteArrayView>& s, int colours, int width, int height, int perPixel) {
    if (s.size() < 1 + qsizetype(colours) + height) return false;
    const qsizetype rowSize = qsizetype(width) * perPixel;
    for (qsizetype y = 1 + qsizetype(colours); y < 1 + qsizetype(colours) + height; ++y)
        if (s[y].size() < rowSize) return false;
    return true;
}

// One row of pixels from its text; false when a pixel's characters name no colour.
bool fillRow(QRgb* pixels, const char* p, int width, int perPixel, const std::array<int, 256>& single,
             const QHash<quint32, int>& index, const QList<QRgb>& table) {
    if (perPixel == 1) { // the common case: a character a pixel
        for (int x = 0; x < width; ++x) {
            const int c = single[uchar(p[x])];
            if (c < 0) return false;
            pixels[x] = table[c];
        }
        return true;
    }
    for (int x = 0; x < width; ++x, p += perPixel) {
        const int c = index.value(pixelKey(p, perPixel), -1);
        if (c < 0) return false;
        pixels[x] = table[c];
    }
    return true;
}

} // namespace

QImage readXpm(const QByteArray& text) {
    QList<QByteArrayView> s;
    int width = 0, height = 0, colours = 0, perPixel = 0;
    if (!quotedStrings(text, s) || s.isEmpty() || !header(s[0], width, height, colours, perPixel) ||
        !rowsHoldPixels(s, colours, width, height, perPixel))
        return {};
    QList<QRgb> table(colours);
    QHash<quint32, int> index; // the colour of a pixel's characters
    index.reserve(colours);
    for (int i = 0; i < colours; ++i) {
        const QByteArrayView line = s[1 + i];
        if (line.size() < perPixel || !lineColour(line.sliced(perPixel), table[i])) return {};
        if (index.contains(pixelKey(line.data(), perPixel))) return {};
        index.insert(pixelKey(line.data(), perPixel), i);
    }
    std::array<int, 256> single;
    single.fill(-1);
    if (perPixel == 1)
        for (auto it = index.cbegin(); it != index.cend(); ++it) single[it.key() & 0xff] = it.value();
    // The pixels go straight into the format a pixmap of them takes, so that showing the picture
    // converts nothing: RGB32 when every colour is opaque, premultiplied ARGB32 otherwise.
    const bool opaque = std::all_of(table.cbegin(), table.cend(), [](QRgb c) { return qAlpha(c) == 255; });
    QImage image(width, height, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    if (!opaque)
        for (QRgb& c : table) c = qPremultiply(c);
    for (int y = 0; y < height; ++y) {
        const QByteArrayView row = s[1 + colours + y];
        if (!fillRow(reinterpret_cast<QRgb*>(image.scanLine(y)), row.data(), width, perPixel, single, index, table))
            return {};
    }
    return image;
}

} // namespace rt::ui
