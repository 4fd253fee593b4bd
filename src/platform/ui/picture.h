#pragma once
// rt::ui::picture: a picture file read as a pixmap, by its content, whatever its name's
// extension says (the program's .bmp pictures hold XPM text). A file whose first line says it is
// XPM text is read as XPM at once (rt::ui::readXpm, in one pass), without first asking every
// image reader Qt can load whether it knows the file; any other file is read as Qt reads it. Like QPixmap(file), a picture read
// once is kept by Qt's pixmap cache until the file changes. pictureImage reads the same picture
// as an image, which any thread may do.
//
//   QPixmap p = rt::ui::picture(dir + "/graphics/save.bmp");   // null when it cannot be read
#include <QImage>
#include <QPixmap>
#include <QString>

namespace rt::ui {

QPixmap picture(const QString& file);
QImage pictureImage(const QString& file);

} // namespace rt::ui
