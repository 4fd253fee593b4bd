#pragma once
// rt::Error: an error of the run time, with its number and the fields of its last-error record.
//
// The numbers keep the run time's values because the program tests them:
//   throw rt::Error(rt::errc::UpdateConflict, "Update conflict");
//   catch (const rt::Error& e) { if (e.number() == 1585) ... }
// Every service of the platform layer reports its failures this way; a subsystem that handles an
// error reads number(), message(), parameter(), workArea() and triggerKind() from it.
#include <QString>
#include <stdexcept>

namespace rt {

namespace errc {
// The run time's error numbers the program relies on.
constexpr int FileNotFound = 1;
constexpr int FileInUse = 3;               // "File is in use"
constexpr int RecordOutOfRange = 5;
constexpr int AliasNotFound = 13;
constexpr int EndOfFile = 4;
constexpr int BeginningOfFile = 38;
constexpr int FileAccessDenied = 1705;
constexpr int VariableNotFound = 12;
constexpr int ClassNotFound = 1733;
constexpr int FieldNotFound = 47;
constexpr int RecordNotLocked = 109;       // "Record is in use by another user"
constexpr int FileInUseByAnother = 108;    // "File is in use by another user"
constexpr int TriggerFailed = 1539;
constexpr int ConnectionFailed = 1526;
constexpr int FieldRule = 1582;
constexpr int RecordRule = 1583;
constexpr int UpdateConflict = 1585;
constexpr int DatabaseInUse = 1709;
constexpr int UniqueIndex = 1884;
constexpr int InvalidSubscript = 31;
constexpr int SyntaxError = 10;
constexpr int DataTypeMismatch = 9;
constexpr int NotATable = 15;              // "Not a table"
constexpr int NumericOverflow = 39;        // "Numeric overflow. Data was lost"
constexpr int MemoFileInvalid = 41;        // "Memo file is missing or is invalid"
constexpr int ExclusiveRequired = 110;     // "File must be opened exclusively"
constexpr int ReadOnly = 111;              // "Cannot update the cursor, since it is read-only"
constexpr int NullNotAllowed = 1581;       // "Field does not accept null values"
constexpr int IndexTagNotFound = 1683;     // "Index tag is not found"
constexpr int InvalidArgument = 11;        // "Function argument value, type, or count is invalid"
constexpr int AliasInUse = 24;             // "Alias name is already in use"
constexpr int NoOrderSet = 26;             // "Table has no index order set"
constexpr int NoTableOpen = 52;            // "No table is open in the current work area"
constexpr int NoKeyColumns = 1491;         // "No key columns are specified for the update table"
constexpr int UncommittedChanges = 1545;   // "Table buffer contains uncommitted changes"
constexpr int NotADatabase = 1552;         // "File is not a database"
constexpr int PropertyNotFound = 1734;     // "Property is not found"
constexpr int PrinterNotReady = 125;       // "Printer is not ready": missing, stopped or refusing
constexpr int DivisionByZero = 1307;       // "Division by zero"
} // namespace errc

class Error : public std::runtime_error {
public:
    Error(int number, const QString& message, const QString& parameter = QString())
        : std::runtime_error(message.toStdString()), m_number(number), m_message(message),
          m_parameter(parameter) {}

    int number() const { return m_number; }
    const QString& message() const { return m_message; }
    // The name the error is about (a file, an alias, a field), empty when none.
    const QString& parameter() const { return m_parameter; }
    // Work area the error happened in, 0 when none.
    int workArea() const { return m_workArea; }
    // For trigger failures: 1 insert, 2 update, 3 delete; 0 otherwise.
    int triggerKind() const { return m_triggerKind; }

    Error& withWorkArea(int area) { m_workArea = area; return *this; }
    Error& withTriggerKind(int kind) { m_triggerKind = kind; return *this; }

private:
    int m_number;
    QString m_message;
    QString m_parameter;
    int m_workArea = 0;
    int m_triggerKind = 0;
};

} // namespace rt
