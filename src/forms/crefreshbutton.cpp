/*
 * Provides a button that calls requery on the active form and is enabled only while a view is
 * selected there.
 */
#include "forms/crefreshbutton.h"

#include "forms/formcall.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("forms", "crefreshbutton", "ctoolbarbutton",
                                         [] { return new crefreshbutton; });
} // namespace

crefreshbutton::crefreshbutton(QWidget* parent) : ctoolbarbutton(parent) {
    setToolTip(QStringLiteral("Refresh"));
    setgraphic(QStringLiteral("refresh.bmp"));
    onclick = [] { return callactiveform("requery"); };
}

void crefreshbutton::Refresh() {
    const rt::DataSession& session = datasessionof(formobject(activeanyform()));
    // With no cursor in the selected area the pointer is null, and the test below turns the button
    // off.
    const rt::Cursor* cursor = session.cursor(session.selectedArea());
    setenabled(cursor && cursor->kind() == rt::Cursor::Kind::View);
}
