#pragma once
// Calls an operation of a form by its name, the way a toolbar button calls the operation of its
// role on the active form without knowing the form's class. The form declares the operation
// Q_INVOKABLE; one that answers a status code gives it back, one that answers nothing gives 0.
//
//   callform(CBaseForm::activeform(), "first")   // the form's first(): -1, 0, -3, ...
//   callform(form, "nosuch")                     // nullopt: the form has no such operation
#include <QObject>
#include <optional>

std::optional<int> callform(QObject* form, const char* operation);
