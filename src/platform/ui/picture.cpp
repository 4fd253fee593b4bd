#include "platform/ui/picture.h"

#include <QFile>

namespace rt::ui {

QPixmap picture(const QString& file) {
    QFile f(file);
    const bool xpm = f.open(QIODevice::ReadOnly) && f.peek(9) == "/* XPM */";
    f.close();
    return xpm ? QPixmap(file, "XPM") : QPixmap(file);
}

} // namespace rt::ui
