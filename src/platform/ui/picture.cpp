#include "platform/ui/picture.h"

#include <QFile>

namespace rt::ui {

namespace {

// The format the file's first line names; empty for Qt to find out.
const char* namedFormat(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.peek(9) == "/* XPM */" ? "XPM" : nullptr;
}

} // namespace

QPixmap picture(const QString& file) {
    return QPixmap(file, namedFormat(file));
}

QImage pictureImage(const QString& file) {
    return QImage(file, namedFormat(file));
}

} // namespace rt::ui
