#include "controls/aselectedobjcursor.h"

#include "core/app/picturefile.h"
#include "platform/object/classregistry.h"
#include "platform/object/procedureregistry.h"

namespace {
const rt::ClassRegistration registration("controls", "aselectedobjcursor", "cimage",
                                         [] { return new aselectedobjcursor; });

const bool procedure = [] {
    rt::ProcedureRegistry::instance().add(
        QStringLiteral("qvproc"), QStringLiteral("commsetcursor"),
        [](const QList<QObject*>& objects, const QList<rt::Value>&) {
            if (objects.size() >= 2)
                commsetcursor(qobject_cast<QWidget*>(objects[0]), qobject_cast<QWidget*>(objects[1]));
            return rt::Value(true);
        });
    return true;
}();
} // namespace

aselectedobjcursor::aselectedobjcursor(QWidget* parent) : cimage(parent) {
    // Named from the class library's folder, as every picture a class names.
    setPicture(pictureFile(QStringLiteral("..\\graphics\\selcursor.bmp")));
    setFixedSize(16, 16);
    setScaledContents(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void commsetcursor(QWidget* control, QWidget* form) {
    if (!control || !form) return;
    auto* marker = form->findChild<aselectedobjcursor*>(QStringLiteral("imgCursor"));
    QWidget* holder = control->parentWidget();
    if (!marker || !holder || marker == control) return;
    if (marker->parentWidget() != holder) marker->setParent(holder);
    const int left = std::max(0, control->x() - marker->width() - 2);
    marker->move(left, control->y() + (control->height() - marker->height()) / 2);
    marker->show();
    marker->raise();
}

void commsetcursor(QWidget* control) {
    if (control) commsetcursor(control, control->window());
}
