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
#include <QVariant>
#include <optional>

class QWidget;

namespace rt::ui {

class Form {
public:
    virtual ~Form() = default;
    // The form's set-up with the caller's argument (none when the caller gave none); false
    // refuses creation.
    virtual bool initForm(const std::optional<QVariant>& parameter) = 0;
    // Shows the form; a modal form returns only when it has been closed.
    virtual void showForm() = 0;
    virtual std::optional<QVariant> returnValue() const { return std::nullopt; }
};

// Shows a window modally in a nested event loop of the program (see EventLoop) and returns when
// it is hidden or closed.
void runModal(QWidget* window);

} // namespace rt::ui
