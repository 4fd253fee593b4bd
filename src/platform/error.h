#pragma once
// rt::Error: an error of the run time, with its number and the fields of its last-error record.
//
// The numbers keep the run time's values because the program tests them:
//   throw rt::Error(rt::errc::UpdateConflict, "Update conflict");
//   catch (const rt::Error& e) { if (e.number() == 1585) ... }
// Every service of the platform layer reports its failures this way; a subsystem that handles an
// error reads number(), message(), parameter(), workArea() and triggerKind() from it.
//
// An error also knows where it was raised: routine() is the qualified name of the function that
// made it and line() its line in the source, for the error log. A helper that only builds the
// error for its caller takes the caller's place (a std::source_location defaulted to
// std::source_location::current()) and hands it on, so that the routine named is the one that
// failed, not the helper.
//   void rt::Cursor::go(qint64 n) { ... throw Error(errc::RecordOutOfRange, "..."); }
//   e.routine() == "rt::Cursor::go"   e.line() == the line of the throw
#include <QString>
#include <source_location>
#include <stdexcept>
#include <string_view>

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

// The qualified name of a routine out of the compiler's signature of it: the return type and the
// parameters go ("void rt::Cursor::go(qint64)" gives "rt::Cursor::go"), and a lambda is named by
// the routine it is written in.
inline QString routineName(std::string_view signature) {
    // An operator's own symbols ("operator<", "operator->", "operator()") are part of its name.
    const auto operatorSymbol = [signature](std::size_t i) {
        const std::string_view before = signature.substr(0, i);
        if (signature[i] == '(') return before.ends_with("operator");
        return (signature[i] == '<' || signature[i] == '>') &&
               (before.ends_with("operator") || before.ends_with("operator<") ||
                before.ends_with("operator>") || before.ends_with("operator-"));
    };
    int depth = 0;
    std::size_t begin = 0;
    std::size_t end = signature.size();
    for (std::size_t i = 0; i < signature.size(); ++i) {
        const char c = signature[i];
        if (operatorSymbol(i)) continue;
        if (c == '<') ++depth;
        else if (c == '>' && depth > 0) --depth;
        else if (depth == 0 && c == ' ') begin = i + 1;
        else if (depth == 0 && c == '(') {
            end = i;
            break;
        }
    }
    const std::string_view name = begin < end ? signature.substr(begin, end - begin) : signature;
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

class Error : public std::runtime_error {
public:
    Error(int number, const QString& message, const QString& parameter = QString(),
          const std::source_location& where = std::source_location::current())
        : std::runtime_error(message.toStdString()), m_number(number), m_message(message),
          m_parameter(parameter), m_where(where) {}

    int number() const { return m_number; }
    const QString& message() const { return m_message; }
    // The name the error is about (a file, an alias, a field), empty when none.
    const QString& parameter() const { return m_parameter; }
    // Work area the error happened in, 0 when none.
    int workArea() const { return m_workArea; }
    // For trigger failures: 1 insert, 2 update, 3 delete; 0 otherwise.
    int triggerKind() const { return m_triggerKind; }
    // The routine that raised the error, and the line of the source where it did.
    QString routine() const { return routineName(m_where.function_name()); }
    int line() const { return int(m_where.line()); }

    Error& withWorkArea(int area) { m_workArea = area; return *this; }
    Error& withTriggerKind(int kind) { m_triggerKind = kind; return *this; }

private:
    int m_number;
    QString m_message;
    QString m_parameter;
    int m_workArea = 0;
    int m_triggerKind = 0;
    std::source_location m_where;
};

} // namespace rt
