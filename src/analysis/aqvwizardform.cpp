/*
 * Extends the base wizard with saved selections, screen and help buttons, and one shared way of
 * closing. Esc, Finish and Cancel all lead to closerule, which asks about saving and releases the
 * form unless the answer or a failed save amounts to Cancel. Selections are handled by walking the
 * pages in order, under the selected state's name when the calculator works with several states
 * and under an empty name otherwise. Load and Destroy form a pair around the CONFIRM setting,
 * which is changed while the wizard is open.
 */
#include "analysis/aqvwizardform.h"

#include "analysis/acalcmain.h"
#include "analysis/aqvwizardpage.h"
#include "analysis/selectionsprocs.h"
#include "controls/aselectedobjcursor.h"
#include "core/strings/stringtables.h"
#include "platform/env/setcommand.h"
#include "platform/object/classregistry.h"
#include "platform/object/procedureregistry.h"
#include "platform/ui/helpshortcut.h"
#include "platform/ui/messageboxstyle.h"
#include "platform/ui/services.h"

#include <QEvent>

namespace {

const rt::ClassRegistration registration("analysis", "aqvwizardform", "aWizardForm",
                                         [] { return new aqvwizardform; });

constexpr int kExtraWidth = 88;

aqvcommandbutton* extrabutton(QWidget* form, const char* name, const char* caption, qint64 help) {
    auto* b = new aqvcommandbutton(form);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromLatin1(caption));
    b->setToolTip(QString::fromLatin1(caption));
    // An auto-default button in a dialog can be pressed by Enter typed in another control; this
    // prevents that.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::ClickFocus);
    b->resize(kExtraWidth, 32);
    rt::setHelpContextId(b, help);
    return b;
}

void callprocedure(const char* name, QObject* form) {
    rt::ProcedureRegistry& procedures = rt::ProcedureRegistry::instance();
    const QString procedure = QString::fromLatin1(name);
    // The procedure is looked up at the time of the click, and if none is registered under the
    // name the click does nothing.
    if (procedures.exists(procedure)) procedures.call(procedure, {form}, {});
}

} // namespace

aqvwizardform::aqvwizardform(QWidget* parent) : aWizardForm(parent) {
    setcaption(QStringLiteral("aqvwizardform"));
    lnoallowaccessonprevious = true;
    // The wizard keeps no window position.
    lsaveposition = false;
    cmdNext->setPicture(QStringLiteral("..\\graphics\\next2.bmp"));
    cmdPageHelp = new aqvhelpbutton(this);
    cmdPageHelp->setObjectName(QStringLiteral("cmdPageHelp"));
    cmdPageHelp->resize(32, 32);
    cmdPageHelp->setFocusPolicy(Qt::ClickFocus);
    cmdSaveImage = extrabutton(this, "cmdSaveImage", "Save Screen", 1578394488);
    cmdPrintScreen = extrabutton(this, "cmdPrintScreen", "Print Screen", 1578394488);
    cmdDirections = extrabutton(this, "cmdDirections", "Directions", 1578394480);
    connect(cmdSaveImage, &QPushButton::clicked, this, [this] { callprocedure("newsaveactiveformlayout", this); });
    connect(cmdPrintScreen, &QPushButton::clicked, this, [this] { callprocedure("newprintactiveformlayout", this); });
    connect(cmdDirections, &QPushButton::clicked, this, [this] { directionsclick(); });
    for (cCommandButton* b : {cmdCancel, cmdPrevious, cmdNext, cmdFinish}) {
        b->setFocusPolicy(Qt::ClickFocus); // skipped by the Tab key
        // These buttons belong to the base form and are handled as cCommandButton, so the filter
        // places the focus marker that aqvcommandbutton places in its GotFocus.
        b->installEventFilter(this);
    }
}

bool aqvwizardform::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == this) commsetcursor(w, this);
    // The event is only observed here; the base filter still decides whether it goes on to the
    // button.
    return aWizardForm::eventFilter(watched, event);
}

// The old setting is read before it is overwritten, because Destroy puts it back.
void aqvwizardform::Load() {
    // Typing past the end of a box does not move on while a wizard is open.
    m_confirm = rt::env::get(QStringLiteral("CONFIRM"));
    rt::env::set(QStringLiteral("CONFIRM"), QStringLiteral("ON"));
    aWizardForm::Load();
}

bool aqvwizardform::Init(const std::optional<QVariant>& parameter) {
    if (!aWizardForm::Init(parameter)) return false;
    // The width is added to whatever minimum the base Init left, for example 500 becomes 800, so a
    // second Init would add another 300.
    setMinimumWidth(minimumWidth() + 300);
    return true;
}

void aqvwizardform::Destroy() {
    discard();
    aWizardForm::Destroy();
    rt::env::set(QStringLiteral("CONFIRM"), m_confirm);
}

void aqvwizardform::KeyPress(int nKeyCode, int nShiftAltCtrl) {
    if (nKeyCode == 27) {
        // Esc ends here and does not reach the base handler; the user can still answer Cancel and
        // stay in the wizard.
        nodefault();
        closerule();
        return;
    }
    aWizardForm::KeyPress(nKeyCode, nShiftAltCtrl);
}

// Page numbers start at 1. A page of another class gives null, which the loops below skip.
aqvwizardpage* aqvwizardform::qvpage(int n) const { return qobject_cast<aqvwizardpage*>(page(n)); }

void aqvwizardform::saveformselectionsdata(const QString& group) {
    for (int n = 1; n <= pagecount(); ++n)
        if (aqvwizardpage* p = qvpage(n)) p->savepageselectionsdata(group);
}

void aqvwizardform::restoreformselectionsdata(const QString& group) {
    for (int n = 1; n <= pagecount(); ++n)
        if (aqvwizardpage* p = qvpage(n)) p->restorepageselectionsdata(group);
}

void aqvwizardform::clearformselectionsdata(const QString& group) {
    for (int n = 1; n <= pagecount(); ++n)
        if (aqvwizardpage* p = qvpage(n)) p->clearpageselectionsdata(group);
}

void aqvwizardform::setformdefaults() {
    for (int n = 1; n <= pagecount(); ++n)
        if (aqvwizardpage* p = qvpage(n)) p->setpagedefaults();
}

bool aqvwizardform::multistate() const {
    const acalcmain* calc = calculator();
    // Without a calculator the wizard counts as working with a single state.
    return calc && calc->lmultistateselected;
}

QString aqvwizardform::selectedstate() const {
    const acalcmain* calc = calculator();
    // Trimming makes a name of blanks equal to no selected state, which saveuserselections tests
    // for.
    return calc ? calc->cselectedstate.trimmed() : QString();
}

int aqvwizardform::saveuserselections() {
    // 3 asks for Yes, No and Cancel buttons, and 32 for the question icon.
    const int answer = rt::ui::messageBox(QStringLiteral("Do you want to save current selections?"),
                                          3 + 32, GetString(QStringLiteral("APPNAME_LOC"), QStringLiteral("appincl")));
    // No and Cancel both leave without saving, but closerule goes on to release the form after No.
    if (answer != rt::ui::answer::Yes) return answer;
    writebuffer();
    // With several states but none selected, there is no group to file the pages under, so their
    // current values are not collected; the selections file is still written below.
    if (!multistate()) saveformselectionsdata(QString());
    else if (!selectedstate().isEmpty()) saveformselectionsdata(selectedstate());
    // A failed write is reported as Cancel, so closerule keeps the wizard open with the user's
    // entries.
    return saveqvformselections(csavefileext, *this) ? answer : int(rt::ui::answer::Cancel);
}

void aqvwizardform::closerule() {
    if (saveuserselections() != rt::ui::answer::Cancel) release();
}

void aqvwizardform::finishclick() { closerule(); }

void aqvwizardform::cancelclick() { closerule(); }

void aqvwizardform::refreshprevnext() {
    cmdNext->setPicture(ncurrpage == nstartpage ? QStringLiteral("..\\graphics\\start.bmp")
                                                : QStringLiteral("..\\graphics\\next2.bmp"));
    aWizardForm::refreshprevnext();
}

void aqvwizardform::refreshpage() {
    aWizardForm::refreshpage();
    aqvwizardpage* p = qvpage(ncurrpage);
    if (p) p->setformcaption();
    if (p && p->lallowpagehelp) {
        // The form's own help button stands in for the page's: it takes over the context id and
        // topic, so showhelp opens the current page's help.
        rt::setHelpContextId(cmdPageHelp, rt::helpContextId(p->cmdPageHelp));
        cmdPageHelp->ctopic = p->cmdPageHelp->ctopic;
        cmdPageHelp->show();
    } else {
        cmdPageHelp->hide();
    }
    placeextras();
}

void aqvwizardform::layoutpage() {
    // The base layout comes first because placeextras reads the position of the Cancel button.
    aWizardForm::layoutpage();
    placeextras();
}

void aqvwizardform::placeextras() {
    // Left to right from the form's left edge, on the row of the Cancel button.
    int left = kSpacing;
    const int top = cmdCancel->y();
    for (QWidget* b : std::initializer_list<QWidget*>{cmdPageHelp, cmdDirections, cmdPrintScreen, cmdSaveImage}) {
        b->move(left, top);
        // A hidden help button still takes up its width, so the others do not shift between pages.
        // With spacing s, button widths of 32 and 88 give left edges of s, 2s + 32, 3s + 120 and
        // 4s + 208.
        left += b->width() + kSpacing;
    }
}
