/*
 * Runs a top-level form from its data session to its teardown. initForm loads session settings and
 * data and calls Init, which builds the toolbar, restores the geometry, and numbers and lists a
 * non-modal form; showForm then activates and shows it. The file-level pointer activated and the
 * rt::ui::Form stack are kept in step by makeactive and leavestack, which drive Activate and
 * Deactivate and with them the toolbar and its menu pad. Keys come in through eventFilter or
 * keyPressEvent and go on to KeyPress. release runs Destroy, passes activity to the next form and
 * defers the deletion.
 */
#include "forms/cbaseform.h"

#include "core/app/capplication.h"
#include "core/app/ccollection.h"
#include "core/app/doform.h"
#include "core/app/mainmenusystem.h"
#include "core/app/qv.h"
#include "core/data/cdeloader.h"
#include "core/settings/csetup.h"
#include "forms/ctoolbar.h"
#include "forms/ctoolbarbutton.h"
#include "platform/data/datasession.h"
#include "platform/expr/checker.h"
#include "platform/expr/evaluator.h"
#include "platform/expr/parser.h"
#include "platform/expr/valuemap.h"
#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/ui/application.h"
#include "platform/ui/keycodes.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/screenfit.h"
#include "platform/ui/menusystem.h"
#include "platform/ui/sessioncontrolsources.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QGuiApplication>
#include <QScreen>

namespace {

const rt::ClassRegistration registration("forms", "CBaseForm", "form",
                                         [] { return new CBaseForm; });

const QString kPositions = QStringLiteral("Window Positions");
const QString kSizes = QStringLiteral("Window Sizes");
const QString kPad = QStringLiteral("ToolBar");

// The current row of a cursor as an expression reads it: blank values past the last row.
class CurrentRowAccess : public rt::expr::RowAccess {
public:
    explicit CurrentRowAccess(const rt::Cursor& cursor) : m_cursor(cursor) {}
    // The table name is ignored because calldefaultmethod puts just this one cursor in the schema
    // it checks against.
    rt::Value value(const QString&, const QString& field) const override {
        return m_cursor.value(field);
    }

private:
    const rt::Cursor& m_cursor;
};

// The form that was told it is active (its Activate ran) and not told otherwise since.
QPointer<CBaseForm> activated;

// The topmost open framework form other than `except`.
CBaseForm* topmost(const CBaseForm* except) {
    const QList<rt::ui::Form*> forms = rt::ui::Form::openForms();
    // Walked from the back, where the top of the stack is. Toolbars and forms already being
    // released are passed over, so activity never returns to a closing form.
    for (auto it = forms.crbegin(); it != forms.crend(); ++it) {
        auto* f = dynamic_cast<CBaseForm*>(*it);
        if (f && f != except && !f->isreleased() && !(*it)->isToolbar()) return f;
    }
    return nullptr;
}

QSize screenSize() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1024, 768);
}

rt::ui::MenuSystem* windowMenu() {
    // Null while there is no main window, so callers test the result before touching the menu.
    return rt::ui::MainWindow::instance() ? &mainMenuSystem() : nullptr;
}

// Two whole numbers joined by a comma; false when the text is no such pair.
bool numberPair(const QString& text, int& first, int& second) {
    // Splits at the first comma: "120, 45" gives 120 and 45, while "120", "120,x" and "1,2,3" are
    // refused. On refusal the two outputs may already have been changed.
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0) return false;
    bool ok1 = false, ok2 = false;
    first = text.left(comma).trimmed().toInt(&ok1);
    second = text.mid(comma + 1).trimmed().toInt(&ok2);
    return ok1 && ok2;
}

} // namespace

bool toolbarpadallowed() {
    const auto* app = qobject_cast<const qv*>(goApp);
    return app && app->lallowtoolbarpad;
}

// The control sources are built from *m_session, so m_session has to stay declared before
// m_controlSources; members are destroyed in reverse order. Without a parent the form belongs to
// the main window, and Qt::Window still gives it a window of its own.
CBaseForm::CBaseForm(QWidget* parent)
    : QWidget(parent ? parent : rt::ui::MainWindow::instance(), Qt::Window),
      m_session(std::make_unique<rt::DataSession>()),
      m_controlSources(std::make_unique<rt::ui::SessionControlSources>(*m_session)) {
    setWindowTitle(QStringLiteral("CBaseForm"));
    rt::ui::attachControlSources(this, m_controlSources.get());
}

CBaseForm::~CBaseForm() {
    // The controls outlive the session by a moment: they go with the window, after the members.
    rt::ui::sealControlSources(this);
    // Matters for a form deleted without release; after release, activated no longer points here
    // and the call returns at once.
    leavestack();
    delete otoolbar.data();
    // The environments close their cursors in the session, which goes last.
    oDELoader.reset();
    oDataEnvironment.reset();
    ologenvironment.reset();
}

std::unique_ptr<CDELoader> CBaseForm::createloader() { return std::make_unique<CDELoader>(); }

CBaseForm* CBaseForm::activeform() { return topmost(nullptr); }

bool CBaseForm::initForm(const std::optional<QVariant>& parameter) {
    rt::DataSession::Activation current(*m_session);
    // Load comes before the loader so that the date and deleted-row settings are in place when
    // data is first opened.
    Load();
    oDELoader = createloader();
    oDELoader->cdataenvironment = cdataenvironment;
    // A loader that finds no database refuses the form.
    if (!oDELoader->Init()) return false;
    // m_inited stays false until Init has returned, which keeps event() from activating a
    // half-built form when its window gets a WindowActivate.
    m_inited = Init(parameter);
    return m_inited;
}

void CBaseForm::showForm() {
    // The filter sits on the application because keys go to the focused control, not to the form;
    // release takes it off again.
    if (KeyPreview) qApp->installEventFilter(this);
    makeactive();
    refreshcontrols();
    if (m_modal) {
        rt::ui::runModal(this);
    } else {
        rt::ui::fitOnScreen(this);
        show();
    }
}

void CBaseForm::Load() {
    rt::SessionSettings& s = m_session->settings();
    s.hideDeleted = true;
    if (goSetup) {
        s.dateFormat = goSetup->csetdate;
        s.century = goSetup->lcentury;
        s.centuryTo = goSetup->ncenturyto;
        s.rollover = goSetup->ncenturyrollover;
    }
}

bool CBaseForm::Init(const std::optional<QVariant>&) {
    if (goApp && !goApp->ciconname.isEmpty() && windowIcon().isNull())
        setWindowIcon(QIcon(rt::fs::resolve(goApp->ciconname)));
    // This form is not yet the active one, so its opener's toolbar is hidden here rather than by
    // Deactivate.
    if (CBaseForm* opener = topmost(this); opener && opener->otoolbar) opener->otoolbar->hide();
    if (oDELoader && oDELoader->oDataEnvironment) {
        // Both environments are shared pointers, so they survive the loader's reset.
        // oDataEnvironment must be set before requery, which finds its cursor through getalias.
        ologenvironment = oDELoader->ologenvironment;
        oDataEnvironment = oDELoader->oDataEnvironment;
        oDELoader.reset();
        requery();
    }
    createtoolbar();
    // Position and size are restored while the caption is still without its instance number,
    // because the caption is the settings key: "Bugs", not "Bugs:2". initmultipleinstance comes
    // later and may move the form again to cascade it.
    if (lsaveposition && goSetup) {
        if (goSetup->cformposition == QLatin1String("1")) {
            move(0, 0);
        } else if (goSetup->cformposition == QLatin1String("2")) {
            const QSize screen = screenSize();
            move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
        } else {
            restoreposition();
        }
    }
    restoresize();
    if (!m_modal) {
        if (CReferenceCollection* forms = goApp ? goApp->oForms() : nullptr) {
            initmultipleinstance();
            forms->add(this);
        }
        // Called after the numbering, so the Window menu shows the numbered caption.
        addwindowbar();
    }
    return true;
}

void CBaseForm::initmultipleinstance() {
    if (cformnumberseparator.isEmpty()) cformnumberseparator = QStringLiteral(" ");
    CReferenceCollection* forms = goApp ? goApp->oForms() : nullptr;
    const QString cls = rt::className(this);
    if (auto* last = qobject_cast<CBaseForm*>(forms ? forms->getfromback(cls) : nullptr);
        last && last != this) {
        if (lcascadeforms) {
            const QSize screen = screenSize();
            // Shifts by the cascade step, or by the last form's own width if that is smaller, and
            // keeps the left edge at least 50 pixels inside the screen. On a 1024 pixel wide
            // screen a form at x 960 gives min(974, 960 + 23) = 974.
            const int left = std::min(screen.width() - 50,
                                      last->x() + std::min(ncascadefromleft, last->width()));
            const int top = std::min(screen.height() - 150,
                                     last->y() + std::min(ncascadefromtop, last->height()));
            move(left, top);
        }
        // One more than the form getfromback returned: after number 3 comes 4, even if 1 and 2
        // have been closed. With no earlier form the default of 1 stays.
        nformnumber = last->getformnumber() + 1;
    }
    if (luseformnumbers) {
        // The first instance is numbered too: "Bugs" becomes "Bugs:1". m_numbered tells
        // saveposition that there is a suffix to cut.
        setcaption(caption() + cformnumberseparator + QString::number(nformnumber));
        m_numbered = true;
    }
    // Destroy removes the form from oForms by this name, so it must not change once the form is
    // listed.
    setObjectName(objectName() + QString::number(nformnumber));
}

void CBaseForm::addwindowbar() {
    rt::ui::MenuSystem* menu = windowMenu();
    QMenu* popup = menu ? menu->popup(QStringLiteral("window")) : nullptr;
    if (!popup) return;
    // Finds the highest bar number in use, stopping early once as many bars as menu entries have
    // turned up. With 5 entries and bars 1, 2 and 10 the new bar gets max(5, 10) + 1 = 11.
    int highest = 0, count = 0;
    for (int n = 1; n <= 999 && count < popup->actions().size(); ++n)
        if (menu->bar(QStringLiteral("window"), n)) {
            highest = n;
            ++count;
        }
    nbarnumber = std::max(int(popup->actions().size()), highest) + 1;
    rt::ui::MenuEntry entry;
    entry.prompt = caption();
    // The menu entry may be chosen when the form is already gone; the QPointer is null by then and
    // the action does nothing.
    QPointer<CBaseForm> self(this);
    entry.action = [self] {
        if (!self) return;
        self->activateWindow();
        self->makeactive();
    };
    menu->defineBar(QStringLiteral("window"), nbarnumber, entry);
}

// False means that positions are not kept or there is no application. An absent or unreadable
// setting still returns true and leaves the window where it is.
bool CBaseForm::restoreposition(const QString& key) {
    if (!lsaveposition || !goApp) return false;
    const QString value =
        goApp->getsetting(kPositions, key.isEmpty() ? caption() : key, QString()).trimmed();
    if (value.isEmpty()) return true;
    int top = 0, left = 0;
    if (value.contains(QLatin1Char(','))) {
        if (!numberPair(value, top, left)) return true;
        const QSize screen = screenSize();
        // A form that would show less than a quarter of its height or width goes to the corner.
        // With a screen 768 high and a form 400 high the limit is 768 - 100 = 668, so a stored top
        // of 700 moves it to 0,0. Negative coordinates are raised to 0.
        if (top > screen.height() - int(height() * 0.25) ||
            left > screen.width() - int(width() * 0.25))
            move(0, 0);
        else
            move(std::max(left, 0), std::max(top, 0));
    } else if (value.toUpper().startsWith(QLatin1String("MINIMIZED"))) {
        setWindowState(Qt::WindowMinimized);
    } else if (value.toUpper().startsWith(QLatin1String("MAXIMIZED"))) {
        setWindowState(Qt::WindowMaximized);
    }
    return true;
}

void CBaseForm::restoresize(const QString& key) {
    if (!goApp) return;
    const QString value =
        goApp->getsetting(kSizes, key.isEmpty() ? caption() : key, QString()).trimmed();
    const qsizetype comma = value.indexOf(QLatin1Char(','));
    if (comma < 0) return;
    // Each part on its own: one that is no number counts as 0 and, like 0, leaves that side.
    const int h = value.left(comma).trimmed().toInt();
    const int w = value.mid(comma + 1).trimmed().toInt();
    resize(w > 0 ? w : width(), h > 0 ? h : height());
}

void CBaseForm::saveposition(const QString& key) {
    if (!lsaveposition || !goApp) return;
    QString entry = key;
    if (entry.isEmpty()) {
        entry = caption();
        if (m_numbered) {
            // Cuts at the last separator, so a caption with a colon of its own survives: "Bugs:
            // open:2" is stored as "Bugs: open".
            const qsizetype cut = entry.lastIndexOf(cformnumberseparator);
            if (cut >= 0) entry = entry.left(cut);
        }
    }
    if (entry.isEmpty()) return;
    // Top comes before left, and below height before width, the order in which restoreposition and
    // restoresize read them back.
    QString value = QStringLiteral("%1,%2").arg(y()).arg(x());
    if (windowState() & Qt::WindowMinimized) value = QStringLiteral("MINIMIZED");
    else if (windowState() & Qt::WindowMaximized) value = QStringLiteral("MAXIMIZED");
    goApp->setsetting(kPositions, entry, rt::Value(value));
    goApp->setsetting(kSizes, entry, rt::Value(QStringLiteral("%1,%2").arg(height()).arg(width())));
}

void CBaseForm::createtoolbar() {
    if (ctoolbar.trimmed().isEmpty() || !goApp || !goApp->oToolbars()) return;
    std::unique_ptr<QObject> made = rt::ClassRegistry::instance().create(ctoolbar.trimmed());
    auto* bar = qobject_cast<::ctoolbar*>(made.get());
    if (!bar) return;
    // Given up only after the cast has succeeded; an object of another class is still deleted by
    // the unique_ptr. From here the form deletes the toolbar, in Destroy or in its destructor.
    made.release();
    otoolbar = bar;
    bar->oForm = this;
    requiredbuttons();
    bar->show();
}

void CBaseForm::requiredbuttons() {
    if (!otoolbar) return;
    static const char* const kept[][2] = {
        {"cmdDelete", "lallowdelete"}, {"cmdNew", "lallownew"},       {"cmdPrint", "lallowprint"},
        {"cmdExit", "lallowexit"},     {"cmdTop", "lallowtop"},       {"cmdPrior", "lallowprior"},
        {"cmdNext", "lallownext"},     {"cmdBottom", "lallowbottom"}, {"cmdEdit", "lallowedit"},
        {"cmdRegister", "lallowregister"}, {"cmdDiscard", "lallowdiscard"},
        {"cmdSave", "lallowsave"},     {"cmdDisplay", "lallowdisplay"},
        {"cmdSearch", "lallowsearch"}, {"cmdFilter", "lallowfilter"}};
    // A flag the form lacks counts as false.
    for (const auto& row : kept)
        if (!rt::readProperty(this, QString::fromLatin1(row[1])).toBool())
            otoolbar->removemember(QString::fromLatin1(row[0]));
    if (!goApp || !goApp->lallowsecurity) return;
    const QString form = rt::className(this).trimmed().toUpper();
    const QStringList names = otoolbar->membernames();
    // Asks for each button left after the flags, with a key of form class and button name in upper
    // case, such as "BUGSFORM,CMDNEW" for cmdNew on BugsForm.
    for (qsizetype i = names.size() - 1; i >= 0; --i)
        if (!AllowedAccess(form + QLatin1Char(',') + names[i].trimmed().toUpper(), 2))
            otoolbar->removemember(names[i]);
}

void CBaseForm::createpad() {
    if (!goApp) return;
    if (m_modal) {
        goApp->cpadname.clear();
        return;
    }
    // cpadname is shared through the application, so a pad left by another form is taken down
    // before this one's is defined.
    if (!goApp->cpadname.isEmpty()) removepad();
    goApp->cpadname = kPad;
    rt::ui::MenuSystem* menu = windowMenu();
    if (!otoolbar || !menu) return;
    menu->definePopup(kPad);
    menu->definePad(kPad, {.prompt = QStringLiteral("\\<Toolbar"),
                           .shortcut = QStringLiteral("ALT+O"),
                           .message = QStringLiteral("Toolbar options"),
                           .popup = kPad});
    otoolbar->nmaxbar = 0;
    for (ctoolbarbutton* b : otoolbar->buttons())
        if (b->isVisibleTo(otoolbar)) b->createbar(kPad);
}

void CBaseForm::removepad() {
    if (!goApp || goApp->cpadname.isEmpty()) return;
    if (rt::ui::MenuSystem* menu = windowMenu()) menu->removePad(goApp->cpadname);
    goApp->cpadname.clear();
}

void CBaseForm::makeactive() {
    if (m_released) return;
    // The stack is updated even when this form is already the activated one; the guard below then
    // keeps Activate from running twice in a row.
    rt::ui::Form::activate(this);
    if (activated == this) return;
    if (activated) activated->Deactivate();
    // Set before Activate runs, so a nested makeactive from inside it returns at the guard instead
    // of recursing.
    activated = this;
    Activate();
}

void CBaseForm::leavestack() {
    if (activated != this) return;
    // Cleared first, so that makeactive on the next form does not call Deactivate on this one,
    // whose toolbar may be deleted already.
    activated = nullptr;
    if (CBaseForm* next = topmost(this)) next->makeactive();
}

void CBaseForm::Activate() {
    if (auto* window = rt::ui::MainWindow::instance()) window->setStatusMessage(caption());
    if (!otoolbar) return;
    otoolbar->show();
    if (toolbarpadallowed()) createpad();
    otoolbar->Refresh();
}

void CBaseForm::Deactivate() {
    if (!otoolbar) return;
    if (toolbarpadallowed()) removepad();
    otoolbar->hide();
}

bool CBaseForm::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && m_inited && !m_released && isVisible())
        makeactive();
    return QWidget::event(e);
}

void CBaseForm::closeEvent(QCloseEvent* e) {
    // A form already released closes without asking QueryUnload a second time.
    if (m_released || QueryUnload()) {
        release();
        e->accept();
    } else {
        e->ignore();
    }
}

void CBaseForm::KeyPress(int nKeyCode, int) {
    if (lreleaseonesc && nKeyCode == 27 && QueryUnload()) release();
}

bool CBaseForm::dispatchkey(QKeyEvent* e) {
    const std::optional<rt::ui::RuntimeKey> key = rt::ui::runtimeKey(*e);
    if (!key || m_released) return false;
    m_nodefault = false;
    // KeyPress can be overridden and may end the form. alive is tested first in the return, so no
    // member is read from a deleted object, and a form that has gone counts the key as used.
    const QPointer<CBaseForm> alive(this);
    KeyPress(key->code, key->shiftAltCtrl);
    return !alive || m_released || m_nodefault;
}

void CBaseForm::keyPressEvent(QKeyEvent* e) {
    // With KeyPreview on, eventFilter has already run KeyPress for this key, so it is not run
    // again here.
    if (!KeyPreview && dispatchkey(e)) return;
    if (toolbarkey(e)) return;
    QWidget::keyPressEvent(e);
}

bool CBaseForm::toolbarkey(QKeyEvent* e) {
    // The Toolbar pad's bars carry the keys, but they sit on the main window's menu bar, whose
    // shortcuts do not reach a form's own window: a key that nothing on the form used runs the
    // bar's button here, as the bar would.
    if (m_modal || m_released || !otoolbar || !toolbarpadallowed() || activeform() != this) return false;
    const QKeySequence pressed(e->keyCombination());
    for (ctoolbarbutton* b : otoolbar->buttons())
        if (!b->chotkey.isEmpty() && b->isVisibleTo(otoolbar) &&
            rt::ui::MenuSystem::keySequence(b->chotkey) == pressed) {
            b->clickcode();
            return true;
        }
    return false;
}

bool CBaseForm::eventFilter(QObject* watched, QEvent* e) {
    // With key preview the form sees the keys of its own controls before they do.
    if (e->type() != QEvent::KeyPress || m_released) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this) return false;
    // Once per key: at the widget that receives it first, not again as it travels up.
    QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    if (w != first) return false;
    return dispatchkey(static_cast<QKeyEvent*>(e));
}

void CBaseForm::release() {
    if (m_released) return;
    // Set before Destroy: from now on makeactive, key handling and topmost ignore this form, and a
    // nested release returns at once.
    m_released = true;
    qApp->removeEventFilter(this);
    Destroy();
    leavestack();
    // Deferred because release is often reached from the form's own handlers, such as closeEvent
    // or KeyPress, which still have to return through this object.
    deleteLater();
}

void CBaseForm::Destroy() {
    if (m_destroyed) return;
    m_destroyed = true;
    // The pad goes first, while the toolbar its bars belong to still exists.
    if (otoolbar && toolbarpadallowed()) removepad();
    hide();
    if (auto* window = rt::ui::MainWindow::instance()) window->setStatusMessage(QString());
    if (!m_modal && goApp && goApp->oForms()) goApp->oForms()->remove(objectName());
    if (!ctoolbar.trimmed().isEmpty()) {
        if (goApp && goApp->oToolbars()) goApp->oToolbars()->remove(ctoolbar.trimmed());
        if (otoolbar) {
            otoolbar->Destroy();
            delete otoolbar.data();
        }
    }
    saveposition();
    if (nbarnumber != 0)
        if (rt::ui::MenuSystem* menu = windowMenu()) menu->removeBar(QStringLiteral("window"), nbarnumber);
    // Comes last, after the steps above that may still want the session's cursors.
    closecursors();
}

void CBaseForm::closecursors() {
    for (const QString& alias : m_session->aliases()) {
        rt::Cursor* c = m_session->cursor(alias);
        // Buffered changes are dropped before the close. Nothing is saved here, so a form that
        // wants to keep edits has to deal with them in QueryUnload.
        if (c && c->buffering() != rt::Buffering::None) {
            try {
                c->revert(rt::Scope::AllRows);
            } catch (const rt::Error&) {
                // The cursor goes all the same.
            }
        }
        m_session->close(alias);
    }
}

void CBaseForm::refreshform(const QString& tcEofBof) {
    // If a caller has already switched updates off, they stay off for it to restore; otherwise
    // painting is held until controls and toolbar are both refreshed.
    const bool held = !updatesEnabled();
    if (!held) setUpdatesEnabled(false);
    update();
    refreshcontrols();
    if (otoolbar) otoolbar->Refresh(tcEofBof, getalias());
    if (!held) setUpdatesEnabled(true);
}

void CBaseForm::refreshcontrols() {
    for (QWidget* w : findChildren<QWidget*>())
        if (w->metaObject()->indexOfMethod("Refresh()") >= 0)
            QMetaObject::invokeMethod(w, "Refresh", Qt::DirectConnection);
}

void CBaseForm::waitmode(bool on) {
    // Off gives each widget the pointer it had of its own (a text box its I-beam), or none, which
    // is its parent's; not the arrow everywhere.
    static const char* const kOwn = "qvOwnCursor";
    const auto apply = [on](QWidget* w) {
        // A second call with on finds the wait pointer already set and does not save it over the
        // remembered one. A widget without a pointer of its own gets no property, so switching off
        // simply unsets its cursor.
        if (on) {
            if (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() != Qt::WaitCursor)
                w->setProperty(kOwn, QVariant::fromValue(w->cursor()));
            w->setCursor(Qt::WaitCursor);
            return;
        }
        const QVariant own = w->property(kOwn);
        if (own.isValid()) w->setCursor(own.value<QCursor>());
        else w->unsetCursor();
        w->setProperty(kOwn, QVariant());
    };
    apply(this);
    if (auto* window = rt::ui::MainWindow::instance()) apply(window);
    for (QWidget* w : findChildren<QWidget*>()) apply(w);
}

QString CBaseForm::getalias() {
    return oDataEnvironment ? oDataEnvironment->InitialSelectedAlias : QString();
}

rt::Value CBaseForm::calldefaultmethod(const QString& text) {
    const rt::SessionSettings& settings = m_session->settings();
    const QString alias = getalias();
    const rt::Cursor* cursor = alias.isEmpty() ? nullptr : m_session->cursor(alias);
    try {
        const std::unique_ptr<rt::expr::Node> tree = rt::expr::Parser::parse(text, settings.dates());
        rt::expr::Schema schema;
        if (cursor) {
            QList<rt::expr::SchemaField> fields;
            for (const rt::FieldInfo& f : cursor->fields()) fields.append({f.name, f.type});
            schema.addTable(cursor->alias(), fields);
        }
        // Unknown names are refused here, before any evaluation. Without a cursor the schema is
        // empty, so "1 + 2" passes while a bare field name throws and ends in the catch below.
        rt::expr::Checker(schema).check(*tree);
        const rt::expr::Evaluator evaluator(settings.exact ? rt::Exact::On : rt::Exact::Off,
                                            settings.dates());
        // Without a cursor the checker has let no field name through.
        if (cursor) return evaluator.evaluate(*tree, CurrentRowAccess(*cursor));
        return evaluator.evaluate(*tree, rt::expr::ValueMap());
    } catch (const rt::Error& e) {
        rt::ui::Application::reportError(e);
        return rt::Value();
    }
}

void CBaseForm::filter() {
    if (!oDataEnvironment) return;
    rt::DataSession::Activation current(*m_session);
    m_session->select(getalias());
    DoForm(QStringLiteral("cSearchForm"));
}

int CBaseForm::requery() {
    rt::DataSession::Activation current(*m_session);
    rt::Cursor* c = m_session->cursor(getalias());
    // Gives 0 when there is no cursor, when it is not a view or when the query fails, and 1 on
    // success. Init ignores the result, so a failed query does not refuse the form.
    if (!c || c->kind() != rt::Cursor::Kind::View) return 0;
    const int kept = m_session->selectedArea();
    int result = 1;
    try {
        m_session->select(c->alias());
        c->requery();
    } catch (const rt::Error&) {
        result = 0;
    }
    // Reached after a failure too, so the caller's selected work area is put back either way.
    m_session->select(kept);
    return result;
}
