#pragma once
// Objects the housing forms create by class name, with creation arguments, and members they add
// to a form.
//
// Creation arguments reach the new object's Init: a class that takes them declares
//   Q_INVOKABLE bool Init(const QVariantList& args);
// which gets them in order (rt::Value::toVariant of each) and may refuse the object by answering false, as a
// plain Init() does. Arguments for a class that declares no such Init are error 11.
//
// XCREATEOBJECT leaves out the arguments that are empty at the end (xEmpty: null, blank text, 0,
// false, an empty date), but passes an empty first one when a second follows:
//   XCREATEOBJECT("cTimer")                          // Init()
//   XCREATEOBJECT("cTimer", rt::Value(0.0))          // Init(), the 0 is not passed
//   XCREATEOBJECT("cTimer", rt::Value(""), rt::Value(5.0))  // Init({"", 5})
//   XCREATEOBJECT("")                                // nullptr, nothing is created
//   ReportAddObject(form, "oCalc", "a50058calc")     // form's new hidden member oCalc
#include "platform/value/value.h"

#include <QString>
#include <memory>

class QObject;

// The new object, or nullptr when the class name is empty or the object's Init refuses it; an
// unknown class is error 1733.
std::unique_ptr<QObject> XCREATEOBJECT(const QString& tcClass, const rt::Value& tuArg1 = rt::Value(),
                                       const rt::Value& tuArg2 = rt::Value());
// Adds an object of the class to toForm as its member of that name (a widget stays hidden until
// shown); nothing when toForm is null or the object's Init refuses it.
void ReportAddObject(QObject* toForm, const QString& tcName, const QString& tcClass);
