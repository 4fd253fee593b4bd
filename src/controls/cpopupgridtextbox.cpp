#include "controls/cpopupgridtextbox.h"

#include "controls/csearchpopup.h"
#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("controls", "cpopupgridtextbox", "ctextbox",
                                         [] { return new cpopupgridtextbox; });

bool letterOrDigit(int code) {
    return (code >= 48 && code <= 57) || (code >= 65 && code <= 90) || (code >= 97 && code <= 122);
}
} // namespace

cpopupgridtextbox::cpopupgridtextbox(QWidget* parent) : ctextbox(parent) {
    setReadOnly(true);
    setFormat(QString());
}

csearchpopup* cpopupgridtextbox::popup() const {
    // The cell's grid sits in the pick list.
    QObject* grid = parent();
    return grid ? qobject_cast<csearchpopup*>(grid->parent()) : nullptr;
}

void cpopupgridtextbox::GotFocus() {
    if (csearchpopup* p = popup(); p && !ControlSource().isEmpty()) p->csearchfield = ControlSource();
}

cpopupgridtextbox::KeyHandling cpopupgridtextbox::KeyPress(int nKeyCode, int nShiftAltCtrl) {
    csearchpopup* p = popup();
    if (!p || nShiftAltCtrl != 0) return KeyHandling::Default;
    if (nKeyCode == 13) {
        p->cellChosen();
        return KeyHandling::NoDefault;
    }
    if (!letterOrDigit(nKeyCode)) return KeyHandling::Default;
    p->cellTyped(nKeyCode);
    return KeyHandling::NoDefault;
}

void cpopupgridtextbox::DblClick() {
    if (csearchpopup* p = popup()) p->cellChosen();
}
