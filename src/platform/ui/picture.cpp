#include "platform/ui/picture.h"

#include "platform/ui/xpm.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPixmapCache>

namespace rt::ui {

namespace {

constexpr char kXpmMark[] = "/* XPM */";

// An XPM picture read by the program's own reader, or as Qt reads XPM where that reader does
// not know the text; a null image when the file holds no XPM text.
QImage xpmImage(const QString& file, bool& isXpm) {
    QFile f(file);
    isXpm = f.open(QIODevice::ReadOnly) && f.peek(sizeof kXpmMark - 1) == kXpmMark;
    if (!isXpm) return {};
    const QImage image = readXpm(f.readAll());
    return image.isNull() ? QImage(file, "XPM") : image;
}

// The pixmap cache's key of a file as it is now: a changed file is read anew.
QString cacheKey(const QString& file) {
    const QFileInfo info(file);
    return QStringLiteral("rt_picture:%1:%2:%3")
        .arg(info.absoluteFilePath())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(info.size());
}

} // namespace

QPixmap picture(const QString& file) {
    const QString key = cacheKey(file);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    bool isXpm = false;
    const QImage image = xpmImage(file, isXpm);
    if (!isXpm) return QPixmap(file); // Qt's reader, which keeps what it reads in the cache itself
    pixmap = QPixmap::fromImage(image);
    if (!pixmap.isNull()) QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QImage pictureImage(const QString& file) {
    bool isXpm = false;
    const QImage image = xpmImage(file, isXpm);
    return isXpm ? image : QImage(file);
}

} // namespace rt::ui
