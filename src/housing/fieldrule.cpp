#include "housing/fieldrule.h"

#include "core/app/capplication.h"
#include "core/app/cpathtools.h"
#include "core/procs/utility.h"
#include "platform/data/cursor.h"
#include "platform/error.h"
#include "platform/value/textcompare.h"

#include <QDate>
#include <memory>

namespace {

// -1, 0 or 1 as the first date is earlier than, the same as or later than the second; an empty
// date is earlier than every date.
int compareDates(const rt::Value& a, const rt::Value& b) {
    const QDate x = a.toDate();
    const QDate y = b.toDate();
    if (!x.isValid() || !y.isValid()) return int(x.isValid()) - int(y.isValid());
    return x < y ? -1 : (x > y ? 1 : 0);
}

// The first character of a text; a blank for an empty one, which matches no letter.
QChar firstCharacter(const rt::Value& v) {
    const QString text = v.toString();
    return text.isEmpty() ? QLatin1Char(' ') : text.front();
}

bool isActive(const rt::Value& status) {
    return rt::textEquals(status.toString(), QStringLiteral("A"), rt::Exact::On);
}

// The defined width of a text field; the length of the value for a field of another type.
int widthOf(const rt::Cursor& c, const QString& field) {
    const rt::FieldInfo& info = c.fields().at(c.fieldIndex(field));
    return info.type == rt::Type::Character ? info.width : int(c.value(field).toString().size());
}

// Asked of the application's path tools, or of a set of its own when there is no application;
// a folder that the tools cannot be asked about is not taken to exist.
bool isFolder(const QString& path) {
    CPathTools* tools = goApp ? qobject_cast<CPathTools*>(goApp->oPathTools()) : nullptr;
    std::unique_ptr<CPathTools> own;
    if (!tools) {
        own = std::make_unique<CPathTools>();
        if (!own->Init()) return false;
        tools = own.get();
    }
    try {
        return tools->isdir(path);
    } catch (const rt::Error&) {
        return false;
    }
}

bool passes(const FieldRule& rule, const rt::Cursor& c) {
    using Kind = FieldRule::Kind;
    const rt::Value v = c.value(QString::fromLatin1(rule.field));
    const rt::Value w = rule.other ? c.value(QString::fromLatin1(rule.other)) : rt::Value();
    switch (rule.kind) {
    case Kind::NotEmpty: return !xEmpty(v);
    case Kind::NotEmptyDashesBlank:
        return v.isText() && !v.isNull() ? !xEmpty(rt::Value(v.toString().replace('-', ' ')))
                                         : !xEmpty(v);
    default: break;
    }
    // A null passes every other test; only the field that may not be empty may not be null. The
    // width of a field is there whatever it holds.
    if (rule.other && w.isNull() && rule.kind != Kind::NotAboveWidth) return true;
    if (rule.kind == Kind::NotEmptyWhenOtherIs)
        return firstCharacter(w) != QLatin1Char(rule.letters[0]) || !xEmpty(v);
    if (v.isNull()) return true;
    switch (rule.kind) {
    case Kind::NotBelowZero: return v.toDouble() >= 0;
    case Kind::AboveZero: return v.toDouble() > 0;
    case Kind::LaterThan: return compareDates(v, w) > 0;
    case Kind::EmptyOrNotEarlier: return xEmpty(v) || compareDates(v, w) >= 0;
    case Kind::OneOf: return QString::fromLatin1(rule.letters).contains(firstCharacter(v));
    case Kind::Below: return v.toDouble() < w.toDouble();
    case Kind::NotBothActive: return !(isActive(v) && isActive(w));
    case Kind::NotAboveWidth: return v.toDouble() <= widthOf(c, QString::fromLatin1(rule.other));
    case Kind::FolderExists: return isFolder(v.toString().trimmed());
    default: return true;
    }
}

bool applies(const FieldRule& rule, const rt::Cursor& c) {
    return c.fieldIndex(QString::fromLatin1(rule.field)) >= 0 &&
           (!rule.other || c.fieldIndex(QString::fromLatin1(rule.other)) >= 0);
}

} // namespace

QString firstFailure(const QList<FieldRule>& rules, const rt::Cursor& cursor) {
    if (!cursor.hasCurrentRow()) return QString();
    for (const FieldRule& rule : rules)
        if (applies(rule, cursor) && !passes(rule, cursor)) return QString::fromLatin1(rule.message);
    return QString();
}
