#pragma once
// Calls an operation of a form by its name, the way a toolbar button calls the operation of its
// role on the active form without knowing the form's class. The form declares the operation
// Q_INVOKABLE; one that answers a status code gives it back, one that answers nothing gives 0.
//
//   callform(CBaseForm::activeform(), "first")   // the form's first(): -1, 0, -3, ...
//   callform(form, "nosuch")                     // nullopt: the form has no such operation
#include <QObject>
#include <QVariant>
#include <optional>

namespace rt {
class DataSession;
}
namespace rt::ui {
class Form;
}

std::optional<int> callform(QObject* form, const char* operation);

// The active form of the main window, a framework form or any other: the topmost open form that
// is not a toolbar and is not on its way out; null when there is none. The buttons that sit on a
// form work on this one, so they serve forms outside the framework too.
rt::ui::Form* activeanyform();
// The object of a form, for calls and properties by name; null for none.
QObject* formobject(rt::ui::Form* form);
// The operation of that name on the active form (activeanyform), as a status code: -3 (nothing
// done) when there is no active form or it has no such operation.
int callactiveform(const char* operation);
// The data a form works in: a framework form's own session, else the current one.
rt::DataSession& datasessionof(const QObject* form);
// Opens a form by class name for a button: a form that is not installed, or that fails while it
// opens, is named in a stop box (one the user may not open has said "Security restriction !")
// and the program goes on. True when the form ran.
//   openformforbutton("LeaseHistoryListForm")  // false: "The form LeaseHistoryListForm is not
//                                              // installed: it cannot be opened."
bool openformforbutton(const QString& form, const std::optional<QVariant>& parameter = std::nullopt);
