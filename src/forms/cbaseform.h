#pragma once
// CBaseForm: the root of the program's forms: a top-level window of the main window with its
// own private data session, its toolbar, its saved position and size, and its place among the
// open forms.
//
// Life: initForm() opens the data session and runs Load (the session's settings), then Init
// (the data environment taken over, the toolbar created, the window placed and sized, further
// instances of a non-modal class numbered and cascaded); a false Init refuses the form.
// showForm() shows it, modal forms in a nested event loop until they close. Closing runs
// QueryUnload (by the close box or Esc), then Destroy (pad, toolbar, position saved, every
// cursor of the session reverted and closed); release() ends the object.
//
// The active form is the top of the stack of open forms (rt::ui::Form): the form opened or
// activated last that is still open, so that a click on a toolbar, which activates the main
// window, still reaches the form the user works in. Activate and Deactivate follow that top.
//
//   auto* f = new BugsForm;              // caption "Bugs"
//   f->initForm({});  f->showForm();     // a second one is captioned "Bugs:2", 23 pixels lower
//   CBaseForm::activeform() == f
//
// Positions and sizes: "Window Positions" / caption = "top,left", "MINIMIZED" or "MAXIMIZED";
// "Window Sizes" / caption = "height,width"; the caption without its instance suffix.
//
// The controls inside the form are bound to the cursors of the form's own session: a control
// source "v_bugs.section" names the field of v_bugs in this form's session, not in another
// form's. refreshform() and the first show bring every bound control in line with its field.
#include "platform/ui/form.h"
#include "platform/value/value.h"

#include <QPointer>
#include <QWidget>
#include <memory>

#include "forms/ctoolbar.h"
class CDataEnvironment;
class CDELoader;
namespace rt { class DataSession; }
namespace rt::ui { class SessionControlSources; }

// Whether forms mirror their toolbar as a Toolbar pad on the main menu (the application's
// lallowtoolbarpad); false without an application object.
bool toolbarpadallowed();

class CBaseForm : public QWidget, public rt::ui::Form {
    Q_OBJECT
    Q_PROPERTY(QString ctoolbar MEMBER ctoolbar)
    Q_PROPERTY(bool lallowdelete MEMBER lallowdelete)
    Q_PROPERTY(bool lallownew MEMBER lallownew)
    Q_PROPERTY(bool lallowprint MEMBER lallowprint)
    Q_PROPERTY(bool lallowexit MEMBER lallowexit)
    Q_PROPERTY(bool lallowfilter MEMBER lallowfilter)
    Q_PROPERTY(bool lsaveposition MEMBER lsaveposition)
    Q_PROPERTY(bool lreleaseonesc MEMBER lreleaseonesc)
    Q_PROPERTY(bool lallowexitonescape MEMBER lallowexitonescape)
    Q_PROPERTY(int nformnumber MEMBER nformnumber)
public:
    explicit CBaseForm(QWidget* parent = nullptr);
    ~CBaseForm() override;

    // rt::ui::Form.
    bool initForm(const std::optional<QVariant>& parameter) override;
    void showForm() override;
    bool queryUnload() override { return QueryUnload(); }
    void releaseForm() override { release(); }
    QWidget* formWindow() const override { return const_cast<CBaseForm*>(this); }

    virtual void Load();
    virtual bool Init(const std::optional<QVariant>& parameter);
    virtual void Activate();
    virtual void Deactivate();
    virtual bool QueryUnload() { return true; }
    // A key the form sees (every key of its controls first while KeyPreview is on), with the
    // run time's code and modifier bits; nodefault() keeps the key from its default handling.
    virtual void KeyPress(int nKeyCode, int nShiftAltCtrl);
    void nodefault() { m_nodefault = true; }
    virtual void Destroy();
    // Ends the form: Destroy, then the window and the object go (later, outside the caller).
    Q_INVOKABLE void release();

    void createtoolbar();
    virtual void requiredbuttons();
    int getformnumber() const { return nformnumber; }
    void initmultipleinstance();
    // Redraws the form, refreshes its controls (each that has a Refresh, in containers too), then
    // tells its toolbar the position.
    Q_INVOKABLE virtual void refreshform(const QString& tcEofBof = QString());
    bool restoreposition(const QString& key = QString());
    void saveposition(const QString& key = QString());
    void restoresize(const QString& key = QString());
    void waitmode(bool on);
    Q_INVOKABLE virtual int requery();
    Q_INVOKABLE virtual QString getalias();
    // The search dialog on the form's alias, which stays selected; nothing without a data
    // environment.
    Q_INVOKABLE virtual void filter();
    void createpad();
    void removepad();
    // The value of an expression text in the form's context: the fields of the form's alias on
    // its current row (blanks past the last), the expression language's functions, the session's
    // exact and date settings. A text that does not parse, names what the alias lacks or fails
    // while it is evaluated goes to the program's error handler and gives the null value; it is
    // never run as anything but an expression.
    //   f->calldefaultmethod("UPPER(ALLT(section)) + '!'")  -> "BELT USE WIZARD!"
    rt::Value calldefaultmethod(const QString& text);

    QString caption() const { return windowTitle(); }
    void setcaption(const QString& text) { setWindowTitle(text); }
    bool ismodal() const { return m_modal; }
    rt::DataSession& datasession() const { return *m_session; }
    ::ctoolbar* toolbar() const { return otoolbar; }
    bool isreleased() const { return m_released; }

    // The active form: the topmost open framework form; null when none is open.
    static CBaseForm* activeform();

    QString ctoolbar;
    QPointer<::ctoolbar> otoolbar;
    // The class of the data environment the form's loader makes; empty for none.
    QString cdataenvironment;
    std::unique_ptr<CDELoader> oDELoader;
    std::shared_ptr<CDataEnvironment> oDataEnvironment;
    std::shared_ptr<CDataEnvironment> ologenvironment;
    bool lcascadeforms = true;
    int ncascadefromleft = 23;
    int ncascadefromtop = 23;
    bool luseformnumbers = true;
    QString cformnumberseparator = QStringLiteral(":");
    int nformnumber = 1;
    bool lsaveposition = true;
    bool lreleaseonesc = true;
    bool lallowexitonescape = true;
    int nbarnumber = 0;
    QString cpagename;
    bool lallowdelete = false;
    bool lallownew = false;
    bool lallowprint = false;
    bool lallowexit = false;
    bool lallowfilter = true;
    bool KeyPreview = false;

protected:
    void setmodal(bool modal) { m_modal = modal; }
    // Brings the form to the top of the stack, deactivating the one that was there.
    void makeactive();
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // The form's loader; a form whose loader does more after the data is loaded gives its own.
    virtual std::unique_ptr<CDELoader> createloader();
    // The non-modal form's bar on the Window menu.
    void addwindowbar();
    // Every control with a Refresh() shows its state again (bound ones their field).
    void refreshcontrols();

private:
    void leavestack();
    void closecursors();
    // Runs KeyPress for a key event; true when the key is used up.
    bool dispatchkey(QKeyEvent* e);
    // Runs the toolbar button whose key it is, as the Toolbar pad's bar does; true when one ran.
    bool toolbarkey(QKeyEvent* e);

    std::unique_ptr<rt::DataSession> m_session;
    // The form's bound controls read and write the cursors of its own session.
    std::unique_ptr<rt::ui::SessionControlSources> m_controlSources;
    bool m_modal = false;
    bool m_numbered = false; // the caption carries an instance suffix
    bool m_inited = false;
    bool m_destroyed = false;
    bool m_released = false;
    bool m_nodefault = false;
};
