#pragma once
// The core procedures of the shared procedure file UTILITY: the empty test, the class test, the
// screen lock and the master-documents folder. Its message helpers (ErrorMsg, YesNo, IsAbstract,
// GetMessageClass) are in core/strings/messages.h.
//
//   xEmpty(rt::Value("  ")) == true;  xEmpty(rt::Value("0")) == false
//   IsA(form, "cbaseform")            // true for a form whose class derives from cbaseform
#include "platform/value/value.h"

#include <QString>

class QObject;

bool xEmpty(const rt::Value& tuValue);
void LockScreen(bool tlValue);
bool IsA(const QObject* toObject, const QString& tcClass);
bool FormIsObject();
void SetCheckMastDocPath();

// True when the file is found in the current folder or through the search path.
bool fileOnPathExists(const QString& name);
