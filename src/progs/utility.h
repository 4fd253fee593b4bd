#pragma once
// The core procedures of the shared procedure file UTILITY: the empty test, the message helpers,
// the abstract-class refusal, the class test, the screen lock and the master-documents folder.
//
//   xEmpty(rt::Value("  ")) == true;  xEmpty(rt::Value("0")) == false
//   YesNo()                           // "Are you sure?" with Yes and No, question icon, a beep
//   ErrorMsg("Could not Login ...")   // beep, exclamation icon, the application name as title
//   IsAbstract("CCollection", "CCollection")  // notice "Cannot instantiate class ..." and true
//
// Message boxes carry the application name (appincl key APPNAME_LOC) as title unless a title is
// given.
#include "platform/value/value.h"

#include <QString>
#include <optional>

class QObject;

bool xEmpty(const rt::Value& tuValue);
bool IsAbstract(const QString& tcClass, const QString& tcClassName);
void ErrorMsg(const QString& tcMessage, int tnOptions = 48,
              const std::optional<QString>& tcTitle = std::nullopt);
QString GetMessageClass();

// Every argument of YesNo is optional; a missing one takes the rule's default.
struct YesNoArgs {
    std::optional<QString> tcMessage;
    std::optional<int> tnDialogType;
    std::optional<QString> tcTitleText;
    std::optional<int> tnDefaultButton;
    std::optional<bool> tlBeep;
};
bool YesNo(const YesNoArgs& args = {});
bool YesNo(const QString& tcMessage, int tnDialogType);

void LockScreen(bool tlValue);
bool IsA(const QObject* toObject, const QString& tcClass);
bool FormIsObject();
void SetCheckMastDocPath();

// The application name, the title of the framework's message boxes.
QString appName();
// True when the file is found in the current folder or through the search path.
bool fileOnPathExists(const QString& name);
