#pragma once
// TarvoFormMode: what the housing record forms (the list, filter and entry bases) share about
// how they open. A form opened for display only, or reached by related-record navigation in a
// module that wants such forms modal, runs as a modal dialog (no minimise button, a fixed
// border) and keeps the application's toolbars off while it is open; its own record toolbar
// stays usable. Its labels stay readable when the form disables its controls for display.
//
//   TarvoFormMode mode;
//   if (mode.take("TenantEntryForm", {"S8", "LR"})) { ...make the form modal... }
//   mode.frommenu          // false: opened by navigation (goApp->lisfrommenu was false)
//   mode.activate(form);   // the toolbars off while a modal form is active, its labels enabled
//   mode.release();        // at Destroy: the toolbars back
#include <QString>
#include <QStringList>

class QWidget;

class TarvoFormMode {
public:
    TarvoFormMode() = default;
    ~TarvoFormMode();
    TarvoFormMode(const TarvoFormMode&) = delete;
    TarvoFormMode& operator=(const TarvoFormMode&) = delete;

    // Reads the opener's hand-over for a form of that class: display only, and whether it was
    // opened from the menu (goApp->lisfrommenu, taken once: it reads as true again afterwards).
    // Answers whether the form runs modal: for display only, or when it was not opened from the
    // menu and the application's module is one of `navigationmodal`.
    bool take(const QString& formclass, const QStringList& navigationmodal);
    // The window of a modal housing form: a dialog with a title and a close box.
    static void makedialog(QWidget* form);
    // After the base Activate: a modal form holds the application's toolbars off (once, until
    // release()); every label is enabled again.
    void activate(QWidget* form);
    void release();

    bool modal = false;
    bool frommenu = true;
    bool displayonly = false;

private:
    bool m_toolbarsoff = false;
};
