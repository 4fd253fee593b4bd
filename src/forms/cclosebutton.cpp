#include "forms/cclosebutton.h"

#include "forms/formcall.h"
#include "platform/object/classregistry.h"
#include "platform/ui/form.h"

namespace {
const rt::ClassRegistration registration("forms", "cclosebutton", "ctoolbarbutton",
                                         [] { return new cclosebutton; });
} // namespace

cclosebutton::cclosebutton(QWidget* parent) : ctoolbarbutton(parent) {
    setToolTip(QStringLiteral("Close"));
    setgraphic(QStringLiteral("close.bmp"));
    onclick = [] {
        rt::ui::Form* form = activeanyform();
        // The form asked is the one released, and only while it is still open: its QueryUnload
        // may have closed it, and then the next form is not to go with it.
        if (form && form->queryUnload() && activeanyform() == form) form->release();
        return 0;
    };
}
