/*
 * Checks a field's definition and maps its one-letter type to a value type. normalized() works on
 * a copy: it upper-cases and checks the name, then checks or fixes width and decimals by type,
 * throwing through invalid() at the first rule broken. valueType() is a plain lookup that needs no
 * normalized field; its Type::Null for an unknown letter is what header parsing takes as an
 * unsupported type.
 */
#include "platform/table/tablefield.h"

#include "platform/error.h"

namespace rt {

namespace {

[[noreturn]] void invalid(const TableField& f, const QString& why,
                          const std::source_location& where = std::source_location::current()) {
    throw Error(errc::SyntaxError, QStringLiteral("Invalid field definition %1: %2").arg(f.name, why),
                f.name, where);
}

// Gets the name already in upper case, since upper-casing can change its length. The limit of 127
// is tested too because isLetter() and isLetterOrNumber() also accept letters outside ASCII.
bool validName(const QString& name) {
    if (name.isEmpty() || name.size() > 10) return false;
    if (name[0].unicode() > 127 || !name[0].isLetter()) return false;
    for (QChar c : name)
        if (c.unicode() > 127 || !(c.isLetterOrNumber() || c == QLatin1Char('_'))) return false;
    return true;
}

} // namespace

Type TableField::valueType() const {
    switch (type) {
    case 'C': return Type::Character;
    case 'N':
    case 'F': return Type::Numeric;
    case 'L': return Type::Logical;
    case 'D': return Type::Date;
    case 'T': return Type::DateTime;
    case 'I': return Type::Integer;
    case 'Y': return Type::Currency;
    case 'B': return Type::Double;
    case 'M': return Type::Memo;
    default: return Type::Null;
    }
}

TableField TableField::normalized() const {
    TableField f = *this;
    f.name = name.toUpper();
    if (!validName(f.name)) invalid(*this, QStringLiteral("the name must be 1 to 10 letters, digits or _"));
    switch (type) {
    case 'C':
        if (width < 1 || width > 254) invalid(*this, QStringLiteral("width must be 1 to 254"));
        f.decimals = 0;
        break;
    case 'N':
    case 'F':
        if (width < 1 || width > 20) invalid(*this, QStringLiteral("width must be 1 to 20"));
        // One digit and the point must fit beside the decimals: width 5 allows 3, as in 9.999. The
        // test for decimals above 0 lets width 1 without decimals pass, where width - 2 is -1.
        if (decimals < 0 || (decimals > 0 && decimals > width - 2))
            invalid(*this, QStringLiteral("decimals must leave room for the point"));
        break;
    case 'L': f.width = 1; f.decimals = 0; break;
    case 'D':
    case 'T': f.width = 8; f.decimals = 0; break;
    case 'I': f.width = 4; f.decimals = 0; break;
    case 'Y': f.width = 8; f.decimals = 4; break;
    case 'B':
        f.width = 8;
        if (decimals < 0 || decimals > 18) invalid(*this, QStringLiteral("decimals must be 0 to 18"));
        break;
    case 'M': f.width = 4; f.decimals = 0; break;
    default: invalid(*this, QStringLiteral("unknown type %1").arg(QLatin1Char(type)));
    }
    return f;
}

} // namespace rt
