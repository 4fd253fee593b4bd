/*
 * Takes a toolbar button from press to operation. oktosend tests each press against the active
 * form, and a refusal sets lcancelclick so that the matching release is swallowed too. Accepted
 * events go on to cCommandButton, and a click ends in clickcode, which runs onclick. Init picks
 * size and caption once, so goSetup, ctext and the tool tip must be set before it.
 */
#include "forms/ctoolbarbutton.h"

#include "core/app/capplication.h"
#include "core/app/mainmenusystem.h"
#include "core/app/picturefile.h"
#include "core/settings/csetup.h"
#include "forms/cbaseform.h"
#include "forms/ctoolbar.h"
#include "forms/formcall.h"
#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/ui/form.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/menusystem.h"
#include "platform/ui/picture.h"
#include "platform/ui/services.h"

#include <QMouseEvent>

namespace {
const rt::ClassRegistration registration("forms", "ctoolbarbutton", "cCommandButton",
                                         [] { return new ctoolbarbutton; });
} // namespace

ctoolbarbutton::ctoolbarbutton(QWidget* parent) : cCommandButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kBaseWidth, kBaseHeight);
}

bool ctoolbarbutton::Init() {
    if (!goSetup) return true; // stays small
    llargebutton = goSetup->lLargeButton;
    if (llargebutton) {
        // With the 24 by 24 base a large button is 48 wide and int(42.5) = 42 high.
        setFixedSize(kBaseWidth * 2, int(kBaseHeight * 1.75 + 0.5));
        setText(ctext.trimmed().isEmpty() ? toolTip().trimmed() : ctext.trimmed());
    }
    return true;
}

bool ctoolbarbutton::oktosend() {
    rt::ui::Form* form = activeanyform();
    QWidget* window = form ? form->formWindow() : nullptr;
    if (!window) return false;
    const auto* framework = dynamic_cast<const CBaseForm*>(form);
    const bool frameworkform = framework && !framework->ctoolbar.isNull();
    return (frameworkform || sitsonform()) && !window->isMinimized();
}

// A button without a parent is its own window, so it sits on no form.
bool ctoolbarbutton::sitsonform() const { return !bar() && window() != this; }

void ctoolbarbutton::setenabledbyform(const char* property) {
    const QObject* form = formobject(activeanyform());
    const QString name = QString::fromLatin1(property);
    if (form && rt::hasProperty(form, name)) setenabled(rt::readProperty(form, name).toBool());
}

int ctoolbarbutton::clickcode() { return onclick ? onclick() : 0; }

void ctoolbarbutton::setpicture(const QString& file) {
    m_picture = file;
    setIcon(QIcon(rt::ui::picture(pictureFile(file))));
}

ctoolbar* ctoolbarbutton::bar() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* t = qobject_cast<ctoolbar*>(w)) return t;
    return nullptr;
}

void ctoolbarbutton::mousePressEvent(QMouseEvent* e) {
    // Cleared first, so that an earlier refusal whose release never arrived cannot swallow this
    // press's release.
    lcancelclick = false;
    if (!oktosend()) {
        lcancelclick = true;
        rt::ui::beep();
        e->accept();
        return;
    }
    cCommandButton::mousePressEvent(e);
}

void ctoolbarbutton::mouseReleaseEvent(QMouseEvent* e) {
    // The base class never saw the refused press, so its release is kept from it as well.
    if (lcancelclick) {
        lcancelclick = false;
        e->accept();
        return;
    }
    cCommandButton::mouseReleaseEvent(e);
}

void ctoolbarbutton::createbar(const QString& tcPadName) {
    ctoolbar* t = bar();
    auto* menu = rt::ui::MainWindow::instance() ? &mainMenuSystem() : nullptr;
    if (!toolbarpadallowed() || !t || !menu) return;
    // Counted only after the checks, so a refused call uses up no number: with nmaxbar at 2 this
    // becomes bar 3.
    nbarnumber = ++t->nmaxbar;
    const QString name = objectName();
    rt::ui::MenuEntry entry;
    entry.prompt = QStringLiteral("\\<") + (llargebutton ? text() : toolTip());
    entry.shortcut = chotkey;
    // The bar runs the click of the member of the same name on the active form's toolbar.
    entry.action = [name] {
        // Only the name is captured, not the button, so the bar does nothing when the form, its
        // toolbar or the button is missing. It goes straight to clickcode, without oktosend.
        CBaseForm* form = CBaseForm::activeform();
        ctoolbar* own = form ? form->toolbar() : nullptr;
        if (ctoolbarbutton* b = own ? own->button(name) : nullptr) b->clickcode();
    };
    menu->defineBar(tcPadName, nbarnumber, entry);
}
