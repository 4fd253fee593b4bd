/*
 * Loads the label's pixmap whenever the picture name is set; an empty name clears it without
 * resolving a path.
 */
#include "core/basecontrols/cimage.h"

#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"

#include <QPixmap>

namespace {
const rt::ClassRegistration registration("ccontrls", "cimage", "image", [] { return new cimage; });
}

void cimage::setPicture(const QString& picture) {
    m_picture = picture;
    setPixmap(picture.isEmpty() ? QPixmap() : QPixmap(rt::fs::resolve(picture)));
}
