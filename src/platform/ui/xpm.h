#pragma once
// rt::ui::readXpm: XPM text read into an image in one pass over the bytes. Qt's own XPM reader
// takes the text a character at a time; the program's pictures are all XPM text, and the
// background picture alone cost the start-up milliseconds that way.
//
// It reads what the program's pictures are made of: the quoted strings of the C array (comments
// between them skipped), any number of characters a pixel, colours given as "#" and 3 to 12
// hex digits or as "None" (transparent), under the colour key "c" (else "g", "g4" or "m"). The
// image is RGB32 when every colour is opaque, premultiplied ARGB32 otherwise: the formats a
// pixmap of it takes, so that showing it converts nothing. Anything else (a colour by name, an
// escape in a string, a pixel whose characters name no colour, too few rows) gives a null
// image, and the caller reads the file as Qt does.
//
//   QImage image = rt::ui::readXpm(file.readAll());
//   if (image.isNull()) image = QImage(path, "XPM");
#include <QByteArray>
#include <QImage>

namespace rt::ui {

QImage readXpm(const QByteArray& text);

} // namespace rt::ui
