#pragma once
// FieldRule: one rule of the housing tables' field validation: the field it is kept under, the
// condition it sets on the current record, and the message shown when the record breaks it.
//
// A rule applies only to a cursor that has its field, and, when its condition reads a second
// field, that one too; a rule that does not apply passes. "Empty" is xEmpty: null, blank text,
// 0, an empty date, false or an empty memo. Only the emptiness tests fail a null; every other
// condition lets a null value pass. An empty date counts as earlier than every date.
//
//   const QList<FieldRule> rules{notEmpty("cdesc", "Income Code can not be empty!"),
//                                notBelowZero("namt", "Amount Cannot Less Than Zero")};
//   firstFailure(rules, cursor)   // "" when the current row passes, else the first message
#include <QList>
#include <QString>

namespace rt {
class Cursor;
}

struct FieldRule {
    enum class Kind {
        NotEmpty,            // field not empty
        NotEmptyDashesBlank, // field not empty when its dashes count as blanks
        NotBelowZero,        // field >= 0
        AboveZero,           // field > 0
        LaterThan,           // field (a date) later than other
        EmptyOrNotEarlier,   // field (a date) empty, or not earlier than other
        OneOf,               // the first character of field is one of letters
        Below,               // field < other
        NotEmptyWhenOtherIs, // field not empty when the first character of other is letters
        NotBothActive,       // field and other are not both exactly "A"
        NotAboveWidth,       // field not greater than the defined width of the text field other
        FolderExists,        // field, trimmed, names an existing folder
    };
    Kind kind;
    const char* field;
    const char* message;
    const char* other = nullptr;
    const char* letters = nullptr;
};

inline FieldRule notEmpty(const char* field, const char* message) {
    return {FieldRule::Kind::NotEmpty, field, message};
}
inline FieldRule notEmptyDashesBlank(const char* field, const char* message) {
    return {FieldRule::Kind::NotEmptyDashesBlank, field, message};
}
inline FieldRule notBelowZero(const char* field, const char* message) {
    return {FieldRule::Kind::NotBelowZero, field, message};
}
inline FieldRule aboveZero(const char* field, const char* message) {
    return {FieldRule::Kind::AboveZero, field, message};
}
inline FieldRule laterThan(const char* field, const char* other, const char* message) {
    return {FieldRule::Kind::LaterThan, field, message, other};
}
inline FieldRule emptyOrNotEarlier(const char* field, const char* other, const char* message) {
    return {FieldRule::Kind::EmptyOrNotEarlier, field, message, other};
}
inline FieldRule oneOf(const char* field, const char* letters, const char* message) {
    return {FieldRule::Kind::OneOf, field, message, nullptr, letters};
}
inline FieldRule below(const char* field, const char* other, const char* message) {
    return {FieldRule::Kind::Below, field, message, other};
}
inline FieldRule notEmptyWhenOtherIs(const char* field, const char* other, const char* letter,
                                     const char* message) {
    return {FieldRule::Kind::NotEmptyWhenOtherIs, field, message, other, letter};
}
inline FieldRule notBothActive(const char* field, const char* other, const char* message) {
    return {FieldRule::Kind::NotBothActive, field, message, other};
}
inline FieldRule notAboveWidth(const char* field, const char* other, const char* message) {
    return {FieldRule::Kind::NotAboveWidth, field, message, other};
}
inline FieldRule folderExists(const char* field, const char* message) {
    return {FieldRule::Kind::FolderExists, field, message};
}

// The message of the first rule, in order, that the cursor's current row breaks; "" when it
// breaks none or has no current row.
QString firstFailure(const QList<FieldRule>& rules, const rt::Cursor& cursor);
