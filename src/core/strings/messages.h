#pragma once
// The framework's message helpers: the warning box, the Yes/No question, the abstract-class
// refusal and the class of the status-line message objects. Their texts come from the string
// tables; message boxes carry the application name as title unless a title is given.
//
//   ErrorMsg("Could not Login ...")   // beep, exclamation icon, the application name as title
//   YesNo()                           // "Are you sure?" with Yes and No, question icon, a beep
//   IsAbstract("CCollection", "CCollection")  // beep, notice "Cannot instantiate class ..." and
//   true GetMessageClass()                 // "CMessage" unless the application names another class
#include <QString>
#include <functional>
#include <optional>

void ErrorMsg(const QString& tcMessage, int tnOptions = 48,
              const std::optional<QString>& tcTitle = std::nullopt);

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

// True, after a beep and the two-second notice "Cannot instantiate class '<class>' directly!",
// when the object's class is the abstract class (upper case, a class name that begins with the
// abstract name counting as it); the caller's Init then refuses creation.
bool IsAbstract(const QString& tcClass, const QString& tcClassName);
// IsAbstract's beep and notice alone, for a class the caller has already found to be abstract.
void abstractNotice(const QString& tcClass);

// The class of the status-line message objects: what the application names, or "CMessage" when
// it names none (or there is no application). The application registers where its choice is read.
QString GetMessageClass();
void setMessageClassSource(std::function<QString()> source);
