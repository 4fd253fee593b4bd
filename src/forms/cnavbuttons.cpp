/*
 * Lays out four picture buttons that move the active form's records and then switch themselves on
 * or off to suit the new position. Each button's handler gives its move to runmove, with Refresh
 * as the callback that receives the condition. The first(), prior(), next() and last() methods go
 * through click() to the named button's clickcode(), so a call from code and a press share one
 * handler. Refresh reads the cursor from the session of the form around the container but passes
 * the active form for its end flags, so the two can belong to different forms.
 */
#include "forms/cnavbuttons.h"

#include "forms/cbaseform.h"
#include "forms/ctoolbar.h"
#include "forms/ctoolbarbutton.h"
#include "forms/formcall.h"
#include "forms/navigationmove.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"

#include <QHBoxLayout>

namespace {
const rt::ClassRegistration registration("forms", "cnavbuttons", "ccontainer",
                                         [] { return new cnavbuttons; });
} // namespace

cnavbuttons::cnavbuttons(QWidget* parent) : ccontainerwidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stored handler keeps only a reference to the move, so whatever is passed here must
    // outlive the button; a temporary would leave it dangling.
    const auto move = [this](const NavigationMove& m) {
        return [this, &m] {
            return runmove(formobject(activeanyform()), m,
                           [this](const QString& condition) { Refresh(condition); });
        };
    };
    addmember("cmdFirst", "First", "firstrec.bmp")->onclick = move(navigationmoves::first);
    addmember("cmdPrior", "Prior", "priorrec.bmp")->onclick = move(navigationmoves::prior);
    addmember("cmdLast", "Last", "lastrec.bmp")->onclick = move(navigationmoves::last);
    addmember("cmdNext", "Next", "nextrec.bmp")->onclick = move(navigationmoves::next);
}

ctoolbarbutton* cnavbuttons::addmember(const char* name, const char* tip, const char* picture) {
    auto* b = new ctoolbarbutton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromLatin1(tip));
    b->setgraphic(QString::fromLatin1(picture));
    b->setText(QString());
    layout()->addWidget(b);
    return b;
}

ctoolbarbutton* cnavbuttons::member(const QString& name) const {
    for (ctoolbarbutton* b : findChildren<ctoolbarbutton*>(Qt::FindDirectChildrenOnly))
        if (b->objectName().compare(name.trimmed(), Qt::CaseInsensitive) == 0) return b;
    return nullptr;
}

int cnavbuttons::click(const char* name) {
    ctoolbarbutton* b = member(QString::fromLatin1(name));
    // A missing button gives 0, so a caller cannot tell that from a handler that answered 0.
    return b ? b->clickcode() : 0;
}

int cnavbuttons::first() {
    return click("cmdFirst");
}
int cnavbuttons::prior() {
    return click("cmdPrior");
}
int cnavbuttons::next() {
    return click("cmdNext");
}
int cnavbuttons::last() {
    return click("cmdLast");
}

void cnavbuttons::setenabled(bool tlValue) {
    // The layout is also a child of the container, so the widget test is needed to pass over it.
    for (QObject* child : children())
        if (child->isWidgetType()) ctoolbar::setmemberenabled(child, tlValue);
}

rt::DataSession& cnavbuttons::session() const {
    QWidget* w = parentWidget();
    while (w && !qobject_cast<CBaseForm*>(w))
        w = w->parentWidget();
    return datasessionof(w);
}

void cnavbuttons::Refresh(const QVariant& tcCondition) {
    const rt::DataSession& s = session();
    const RecordEnds ends =
        recordends(s.cursor(s.selectedArea()), tcCondition, formobject(activeanyform()));
    const auto enable = [this](const char* name, bool on) {
        if (ctoolbarbutton* b = member(QString::fromLatin1(name))) b->setenabled(on);
    };
    enable("cmdFirst", !ends.atstart);
    enable("cmdPrior", !ends.atstart);
    enable("cmdNext", !ends.atend);
    enable("cmdLast", !ends.atend);
}
