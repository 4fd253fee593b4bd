/*
 * Runs a modal dialog of pages. Next, Previous and gopage check the target's number, ask the
 * current page, then as a rule the target, and end in switchto, which hides the old page, changes
 * ncurrpage and refreshes the buttons and the new page. Buttons and layout follow from ncurrpage,
 * m_maxpage and apages; page objects are looked up by name at each use, so no pointer to one is
 * kept. Load has to come before Init, which sizes the form and counts its pages from the list that
 * Load fills.
 */
#include "controls/cwizardform.h"

#include "core/app/capplication.h"
#include "core/app/ccollection.h"
#include "core/app/errorlog.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/data/cdataenvironment.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"

#include <QApplication>
#include <QPointer>
#include <QResizeEvent>

namespace {

const rt::ClassRegistration registration("controls", "cWizardForm", "cEntryForm",
                                         [] { return new cWizardForm; });

// The hourglass while a page switch runs; the pointer it replaced comes back when it ends.
struct Hourglass {
    // Qt keeps override cursors on a stack, so nested instances undo in the right order. Copying
    // is barred because a copy would pop the stack twice.
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// Drawing held on a widget; the state it had comes back when the lock goes.
struct DrawingLock {
    // held notes that drawing was off already, and then this lock leaves turning it on to the
    // outer one. In gopage the lock taken by refreshpage is such an inner one, so drawing resumes
    // once, at the end.
    explicit DrawingLock(QWidget* w) : widget(w), held(w && !w->updatesEnabled()) {
        if (widget && !held) widget->setUpdatesEnabled(false);
    }
    ~DrawingLock() {
        if (widget && !held) widget->setUpdatesEnabled(true);
    }
    DrawingLock(const DrawingLock&) = delete;
    DrawingLock& operator=(const DrawingLock&) = delete;
    // A guarded pointer: if the widget is destroyed while the lock lives, the destructor finds
    // null and does nothing.
    QPointer<QWidget> widget;
    bool held;
};

cCommandButton* wizardbutton(QWidget* form, const char* name, const char* picture,
                             const char* tip) {
    auto* b = new cCommandButton(form);
    b->setObjectName(QString::fromLatin1(name));
    b->setPicture(QString::fromLatin1(picture));
    b->setToolTip(QString::fromLatin1(tip));
    b->setAutoDefault(false);
    b->setDefault(false);
    b->resize(48, 32);
    b->setIconSize(QSize(24, 24));
    return b;
}

void setToolbarsEnabled(bool on) {
    if (goApp && goApp->oToolbars()) goApp->oToolbars()->setenabled(on);
}

} // namespace

cWizardForm::cWizardForm(QWidget* parent) : cEntryForm(parent) {
    setcaption(QStringLiteral("cWizardForm"));
    setmodal(true);
    // With CustomizeWindowHint only the hints named are given, so the title bar has no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ctoolbar.clear();
    csetfocusobject = QStringLiteral("cmdNext");
    resize(480, 360);
    cmdCancel = wizardbutton(this, "cmdCancel", "..\\graphics\\cancel2.bmp", "Cancel Process");
    cmdPrevious = wizardbutton(this, "cmdPrevious", "..\\graphics\\previous.bmp", "Previous Page");
    cmdNext = wizardbutton(this, "cmdNext", "..\\graphics\\next2.bmp", "Next Page");
    cmdFinish = wizardbutton(this, "cmdFinish", "..\\graphics\\finish.bmp", "Finish Process");
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancelclick(); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { previousclick(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { nextclick(); });
    connect(cmdFinish, &QPushButton::clicked, this, [this] { finishclick(); });
}

void cWizardForm::Load() {
    cEntryForm::Load();
    // The hook is called here and not in the constructor, where a derived class's override would
    // not be reached.
    initializepagearray();
}

bool cWizardForm::Init(const std::optional<QVariant>& parameter) {
    {
        // The inner block limits the activation of the form's data session to the pages' Init.
        rt::DataSession::Activation current(datasession());
        initmembers();
    }
    // The pages are measured before refreshpage first stretches one to the form.
    sizetopages();
    if (!cEntryForm::Init(parameter)) return false;
    // This overwrites an nmaxpage set earlier, for instance in a page's Init. Page 1's
    // AllowAccess, called next, can lower it lastingly, and refreshprevnext runs after that so
    // that the buttons show the result.
    m_maxpage = pagecount();
    ncurrpage = 1;
    // The first page prepares itself once; it is shown whatever it answers.
    if (cwizardpage* first = page(1)) first->AllowAccess();
    refreshprevnext();
    refreshpage();
    // With buttons of 48 by 32 the minimum is 4 * 48 + 6 * 3 = 210 wide and 32 + 3 * 3 = 41 high.
    setMinimumSize(4 * cmdFinish->width() + 6 * kSpacing, cmdFinish->height() + 3 * kSpacing);
    return true;
}

void cWizardForm::initmembers() {
    for (cwizardpage* p : findChildren<cwizardpage*>(Qt::FindDirectChildrenOnly)) p->Init();
}

void cWizardForm::sizetopages() {
    // Starting from the present size, the form can only grow. At 480 by 360, a page of 500 by 400
    // makes it 500 wide and 400 + 6 + 32 = 438 high. Blank names and names without a page are
    // passed over.
    int h = height(), w = width();
    for (const QString& member : std::as_const(apages)) {
        if (member.trimmed().isEmpty()) continue;
        const auto* p = findChild<cwizardpage*>(member, Qt::FindDirectChildrenOnly);
        if (!p) continue;
        h = std::max(h, p->height() + 2 * kSpacing + cmdFinish->height());
        w = std::max(w, p->width());
    }
    resize(w, h);
}

void cWizardForm::Activate() {
    // Repeated at each activation; the toolbars come on again in Destroy, not when the form merely
    // loses the focus.
    setToolbarsEnabled(false);
    cEntryForm::Activate();
}

void cWizardForm::Destroy() {
    cEntryForm::Destroy();
    setToolbarsEnabled(true);
}

void cWizardForm::KeyPress(int nKeyCode, int nShiftAltCtrl) {
    // Ctrl+S and Ctrl+D would save or delete the current row of a view the pages read.
    if (nShiftAltCtrl == 2 && (nKeyCode == 19 || nKeyCode == 4)) {
        nodefault();
        return;
    }
    cEntryForm::KeyPress(nKeyCode, nShiftAltCtrl);
}

cwizardpage* cWizardForm::page(int n) const {
    if (n < 1 || n > pagecount()) return nullptr;
    const QString member = apages.at(n - 1).trimmed();
    if (member.isEmpty()) return nullptr;
    // The name has to match the page's object name in case as well, whereas pagenumber ignores
    // case.
    return findChild<cwizardpage*>(member, Qt::FindDirectChildrenOnly);
}

int cWizardForm::pagenumber(const QString& member) const {
    for (int n = 1; n <= pagecount(); ++n)
        if (apages.at(n - 1).trimmed().compare(member.trimmed(), Qt::CaseInsensitive) == 0) return n;
    return 0;
}

bool cWizardForm::programfault(const QString& what) const {
    // Gives, for example, "Previous from page 1 (cWizardForm, 2 pages)".
    const QString message = QStringLiteral("%1 (%2, %3 pages)").arg(what, caption()).arg(pagecount());
    qWarning("%s", qPrintable(message));
    appendErrorLog(rt::errc::InvalidSubscript, message, rt::className(this), 0);
    return false;
}

bool cWizardForm::setnmaxpage(int n) {
    if (n < 1 || n > pagecount())
        return programfault(QStringLiteral("The last page %1 is not a page of the wizard").arg(n));
    // The buttons are not touched here. A page that changes the maximum while it is shown has to
    // call refreshprevnext for them to follow.
    m_maxpage = n;
    return true;
}

void cWizardForm::pagevisible(int n, bool visible) {
    if (cwizardpage* p = page(n)) p->setVisible(visible);
}

void cWizardForm::switchto(int n) {
    // The order matters: hiding needs the old ncurrpage, and both refreshes read the new one.
    pagevisible(ncurrpage, false);
    ncurrpage = n;
    refreshprevnext();
    refreshpage();
}

void cWizardForm::nextclick() {
    const Hourglass wait;
    const int target = ncurrpage + 1;
    // The range is tested before a page is asked, so a faulty call does not run an AllowNext that
    // may store something.
    if (target > m_maxpage || !page(target)) {
        programfault(QStringLiteral("Next from page %1 past the last page %2").arg(ncurrpage).arg(m_maxpage));
        return;
    }
    cwizardpage* current = currentpageobject();
    if (current && !current->AllowNext()) return;
    if (!page(target)->AllowAccess()) return;
    switchto(target);
}

void cWizardForm::previousclick() {
    const Hourglass wait;
    const int target = ncurrpage - 1;
    if (target < 1 || !page(target)) {
        programfault(QStringLiteral("Previous from page %1").arg(ncurrpage));
        return;
    }
    cwizardpage* current = currentpageobject();
    if (current && !current->AllowPrior()) return;
    if (!lnoallowaccessonprevious && !page(target)->AllowAccess()) return;
    switchto(target);
}

bool cWizardForm::gopage(int n) {
    const Hourglass wait;
    if (n < 1 || n > m_maxpage || !page(n))
        return programfault(QStringLiteral("A jump to page %1 outside the pages 1 to %2").arg(n).arg(m_maxpage));
    cwizardpage* current = currentpageobject();
    if (current && !current->AllowNext()) return false;
    if (!page(n)->AllowAccess()) return false;
    // Drawing stops only after both pages have agreed, so what they show while being asked is
    // still painted.
    const DrawingLock lock(this);
    switchto(n);
    return true;
}

void cWizardForm::finishclick() {
    cwizardpage* current = currentpageobject();
    if (current && !current->AllowNext()) return;
    // Any other answer from save() leaves the wizard open on the same page, where Finish can be
    // pressed again.
    if (save() == 0) exit();
}

void cWizardForm::cancelclick() {
    discard();
    exit();
}

void cWizardForm::refreshprevnext() {
    cmdPrevious->setEnabled(ncurrpage != nstartpage);
    // A wizard without pages has nowhere to go but Finish and Cancel.
    cmdNext->setEnabled(ncurrpage < m_maxpage);
    // At or past the maximum, since a page may lower it below the page shown: on page 3 with a
    // maximum of 2, Next is off and Finish on.
    cmdFinish->setEnabled(ncurrpage >= m_maxpage);
    cmdCancel->setEnabled(true);
}

void cWizardForm::refreshpage() {
    const DrawingLock lock(this);
    if (cwizardpage* p = currentpageobject()) {
        // The page is shown before writebuffer moves the focus, because a control on a hidden page
        // cannot take it.
        p->raise();
        p->show();
    }
    writebuffer();
    layoutpage();
}

void cWizardForm::layoutpage() {
    // In a form of 480 by 360 the page is 360 - 6 - 32 = 322 high. The buttons start at 480 - (192
    // + 12) = 276, 51 apart, at height 325; the last ends at 477.
    const int pageHeight = height() - 2 * kSpacing - cmdFinish->height();
    if (cwizardpage* p = currentpageobject()) p->setGeometry(0, 0, width(), std::max(pageHeight, 0));
    const int step = cmdPrevious->width() + kSpacing;
    int left = width() - (4 * cmdPrevious->width() + 4 * kSpacing);
    const int top = pageHeight + kSpacing;
    for (cCommandButton* b : {cmdCancel, cmdPrevious, cmdNext, cmdFinish}) {
        b->setGeometry(left, top, cmdPrevious->width(), b->height());
        // refreshpage has just raised the page, so the buttons have to be raised after it to stay
        // on top.
        b->raise();
        left += step;
    }
}

void cWizardForm::resizeEvent(QResizeEvent* event) {
    cEntryForm::resizeEvent(event);
    const DrawingLock lock(this);
    layoutpage();
}

bool cWizardForm::writebuffer() {
    const cwizardpage* p = currentpageobject();
    const QString path = p ? p->csetfocusobject.trimmed() : QString();
    // The form's focus path is set anew on each call, so a page without one does not inherit that
    // of the page before.
    csetfocusobject = path.isEmpty() ? QStringLiteral("cmdNext") : path;
    return cEntryForm::writebuffer();
}

// The argument is ignored: each entry of the save list says by allRows how much of its cursor is
// reverted.
int cWizardForm::discard(bool) {
    if (lprototypeform || !oDataEnvironment) return 0;
    rt::DataSession& s = datasession();
    for (const UpdateCursor& u : updatecursors()) {
        rt::Cursor* c = s.cursor(u.alias);
        if (!c || c->buffering() == rt::Buffering::None) continue;
        // The try block is inside the loop, so one failing cursor does not keep the others from
        // being reverted.
        try {
            c->revert(u.allRows ? rt::Scope::AllRows : rt::Scope::CurrentRow);
        } catch (const rt::Error&) {
            // A cursor that cannot revert keeps what it has; the wizard goes all the same.
        }
    }
    return 0;
}
