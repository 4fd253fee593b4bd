#include "platform/ui/picture.h"

#include "platform/ui/xpm.h"

#include <QFile>
#include <QFileInfo>
#include <QPixmapCache>
#include <sys/stat.h>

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

// The pixmap cache's key of a file as it is now: a changed or replaced file is read anew. (The
// file's own times, not local ones, which would look up the time zone each time.)
QString cacheKey(const QString& file) {
    const QString path = QFileInfo(file).absoluteFilePath();
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return QStringLiteral("rt_picture:%1").arg(path);
    return QStringLiteral("rt_picture:%1:%2.%3:%4:%5")
        .arg(path)
        .arg(qint64(st.st_mtim.tv_sec))
        .arg(qint64(st.st_mtim.tv_nsec))
        .arg(qint64(st.st_size))
        .arg(quint64(st.st_ino));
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
