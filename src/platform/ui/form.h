#pragma once
// rt::ui::Form: what the form runner needs of a form created by class name.
//
// The program opens every form by its class name: the runner creates the object, hands it the
// caller's optional argument (initForm may refuse, and then the form is discarded), shows it and,
// for a modal form, waits in a nested event loop until it is closed; then it reads the form's
// return value if it has one.
//
//   auto form = ...;                      // created through rt::ClassRegistry
//   if (!form->initForm(argument)) ...;   // refused: nothing is shown
//   form->showForm();                     // modal: returns when the form has closed
//   form->returnValue();                  // std::nullopt when the form keeps no result
//
// Every form object is one of the open forms of the main window from its creation to its end,
// kept as a stack: a new form goes on top, and a form the user activates again moves to the top
// (activate). The active form is the topmost that is not a toolbar: the framework's own notion,
// not the window Qt activated last, so that a click on a toolbar of the main window still reaches
// the form the user works in. The exit asks
// each open form whether it may close (queryUnload) and then ends it (releaseForm): a modal form
// hides its window, so that the wait in which its runner sits returns and the runner discards it.
#include <QList>
#include <QVariant>
#include <optional>

class QWidget;

namespace rt::ui {

class Form {
public:
    Form();
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // The form's set-up with the caller's argument (none when the caller gave none); false
    // refuses creation.
    virtual bool initForm(const std::optional<QVariant>& parameter) = 0;
    // Shows the form; a modal form returns only when it has been closed.
    virtual void showForm() = 0;
    virtual std::optional<QVariant> returnValue() const { return std::nullopt; }
    // Asked before the form is closed by others (the exit); false refuses.
    virtual bool queryUnload() { return true; }
    // Ends the form.
    virtual void releaseForm() = 0;
    // Takes the form off the open forms and ends it (releaseForm): a form closed by the exit or
    // by Close All is not asked again while its runner unwinds.
    void release();
    // Toolbars are kept among the open forms but are not forms to close or to activate.
    virtual bool isToolbar() const { return false; }
    // The form's window; null while it has none.
    virtual QWidget* formWindow() const { return nullptr; }

    // The open forms, the topmost last.
    static QList<Form*> openForms();
    // Moves an open form to the top.
    static void activate(Form* form);
    // The last open form that is not a toolbar; null when there is none.
    static Form* activeForm();
    static bool isOpen(const Form* form);
};

// Shows a window modally in a nested event loop of the program (see EventLoop) and returns when
// it is hidden or closed. The window shows at least at its size hint, wholly on the screen
// (fitOnScreen).
void runModal(QWidget* window);

} // namespace rt::ui
