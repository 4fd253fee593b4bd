/*
 * Opens a shared month calendar for one date box. A click first resolves the box through
 * linkedbox, then gets or makes the calendar, and loads it with this box's date and both return
 * paths. Because several buttons may use the same calendar, those values are written again on
 * every click.
 */
#include "controls/ccalbutton.h"

#include "controls/ccalander.h"
#include "controls/csmallcalander.h"
#include "core/basecontrols/ctextbox.h"
#include "core/app/picturefile.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectpath.h"
#include "platform/ui/picture.h"
#include "platform/ui/services.h"

#include <QIcon>

namespace {

const rt::ClassRegistration registration("controls", "ccalbutton", "cCommandButton",
                                         [] { return new ccalbutton; });

// The path of an object from its form: "THISFORM", then each container down to the object.
QString pathFromForm(const QObject* object, const QObject* form) {
    QStringList names;
    // The walk ends at the form, so the form itself gives just "THISFORM". A container without an
    // object name leaves an empty step in the path.
    for (const QObject* o = object; o && o != form; o = o->parent())
        names.prepend(o->objectName());
    names.prepend(QStringLiteral("THISFORM"));
    return names.join(QLatin1Char('.'));
}

} // namespace

ccalbutton::ccalbutton(QWidget* parent) : cCommandButton(parent) {
    setIcon(QIcon(rt::ui::picture(pictureFile(QStringLiteral("..\\graphics\\caln.bmp")))));
    setFocusPolicy(Qt::NoFocus);
}

QString ccalbutton::getpath() const {
    return pathFromForm(this, window());
}

ctextbox* ccalbutton::linkedbox() {
    const rt::ObjectPathContext context{this, window(), {}};
    // The calendar resolves this path later with itself as the starting object, where
    // "this.Parent" would lead elsewhere. A path already rewritten comes out the same; one that
    // resolves to nothing is left as typed.
    if (QObject* named = rt::resolvePath(cdatetextbox, context))
        cdatetextbox = pathFromForm(named, window());
    if (cdatetextbox.trimmed().isEmpty()) {
        rt::ui::waitWindow(QStringLiteral("A text box is not linked with this button for date.\n"
                                          "Please enter the textbox to link with this button "
                                          "in\"cDateTextBox\" property."));
        return nullptr;
    }
    auto* box = dynamic_cast<ctextbox*>(rt::resolvePath(cdatetextbox, context));
    if (!box)
        rt::ui::waitWindow(QStringLiteral("The object entered in \"cDateTextBox\" property is not "
                                          "a valid object.\nEither the object does not exist or "
                                          "its base class is not textbox."));
    return box;
}

ccalander* ccalbutton::calendar() {
    caddwhere = window();
    const QString name =
        lsmallcalander ? QStringLiteral("oCalanderSmall") : QStringLiteral("oCalander");
    if (auto* existing = dynamic_cast<ccalander*>(rt::childNamed(caddwhere, name))) return existing;
    ccalander* made = lsmallcalander ? new csmallcalander(caddwhere) : new ccalander(caddwhere);
    made->setObjectName(name);
    return made;
}

// Both positions are mapped to the form because the box may sit in a nested container. For a box
// at y 200, 22 high, and a calendar 146 high, the top is 200 + 22 + 2 = 224 below it, or 200 - 2 -
// 146 = 52 above.
void ccalbutton::place(ccalander* cal, const ctextbox* box) const {
    const QWidget* form = cal->parentWidget();
    const QPoint boxAt = box->mapTo(form, QPoint(0, 0));
    const QPoint buttonAt = mapTo(form, QPoint(0, 0));
    const int top = lupordown ? boxAt.y() + box->height() + 2 : boxAt.y() - 2 - cal->height();
    const int left = lalignment ? boxAt.x() : buttonAt.x() + width() - cal->width();
    cal->move(left + nhorizontal, top + nvertical);
}

void ccalbutton::Click() {
    ctextbox* box = linkedbox();
    if (!box) return;
    // Today stays in the box even if the calendar closes without a choice.
    if (rt::isEmpty(box->value())) box->setValue(rt::Value(QDate::currentDate()));
    ccalander* cal = calendar();
    cal->dcurrentdate = box->value().toDate();
    cal->cdatetextbox = cdatetextbox;
    place(cal, box);
    cal->cputwhere = getpath();
    cal->show();
    cal->raise();
    // Init follows show() because refresharray focuses the day's cell only while the calendar is
    // visible. It also needs dcurrentdate set, or it would fall back on the date left there.
    cal->Init();
}
