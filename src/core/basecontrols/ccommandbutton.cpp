/*
 * A push button that turns Qt's clicked signal into the event adapter's click, and loads its icon
 * again from the picture name each time that name is set; an empty name clears the icon.
 */
#include "core/basecontrols/ccommandbutton.h"

#include "core/app/picturefile.h"
#include "platform/object/classregistry.h"
#include "platform/ui/picture.h"

#include <QIcon>
#include <QPixmap>

namespace {
const rt::ClassRegistration registration("ccontrls", "cCommandButton", "commandbutton",
                                         [] { return new cCommandButton; });
}

cCommandButton::cCommandButton(QWidget* parent) : QPushButton(parent), m_events(this, this) {
    connect(this, &QPushButton::clicked, this, [this] { m_events.click(); });
}

void cCommandButton::setPicture(const QString& picture) {
    m_picture = picture;
    setIcon(picture.isEmpty() ? QIcon() : QIcon(rt::ui::picture(pictureFile(picture))));
}
