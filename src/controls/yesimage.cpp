#include "controls/yesimage.h"

#include "core/app/picturefile.h"
#include "platform/object/classregistry.h"

#include <QPixmap>

namespace {
const rt::ClassRegistration yes("controls", "yesimage", "cimage", [] { return new yesimage; });
const rt::ClassRegistration no("controls", "noimage", "cimage", [] { return new noimage; });

// The class names its picture from its class library's folder, as every picture of a class.
void showPicture(cimage* image, const QString& name) {
    image->setPicture(name);
    image->setPixmap(QPixmap(pictureFile(name)));
}
} // namespace

yesimage::yesimage(QWidget* parent) : cimage(parent) { showPicture(this, QStringLiteral("..\\graphics\\yes.bmp")); }

noimage::noimage(QWidget* parent) : cimage(parent) { showPicture(this, QStringLiteral("..\\graphics\\no.bmp")); }
