/*
 * Walks the children of a container and applies one property write or method call to those that
 * pass the class filter. send fixes the mode from the two texts, enters nested containers with a
 * fresh csetall, and gives each chosen member to handle, which evaluates the expression if there
 * is one and then writes or calls. The fields cproperty, cexpr, cobjectname and cevalexpr carry
 * the current step between send, handle and Error. An rt::Error thrown in handle reaches Error,
 * which raises lerrorflag to end the loop when lerrorwait is on.
 */
#include "core/settings/csetall.h"

#include "platform/error.h"
#include "platform/expr/evaluator.h"
#include "platform/expr/parser.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/ui/services.h"

#include <QLayout>

namespace {
const rt::ClassRegistration registration("core", "csetall", "ccustom", [] { return new csetall; });

rt::Value toValue(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool: return rt::Value(v.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return rt::Value(v.toDouble());
    case QMetaType::QString: return rt::Value(v.toString());
    default: return rt::Value();
    }
}

// Numbers come back as doubles, and a value that is neither logical, number nor text becomes an
// invalid variant.
QVariant toVariant(const rt::Value& v) {
    if (v.type() == rt::Type::Logical) return v.toBool();
    if (v.isNumber()) return v.toDouble();
    if (v.isText()) return v.toString();
    return QVariant();
}

// The container's and the member's properties, as the rewritten expression names them.
class MemberRow : public rt::expr::RowAccess {
public:
    MemberRow(QObject* parent, QObject* member) : m_parent(parent), m_member(member) {}
    rt::Value value(const QString& table, const QString& field) const override {
        // A table name other than PARENT, in any case of letters, reads from the member.
        QObject* object = table.compare(QLatin1String("PARENT"), Qt::CaseInsensitive) == 0 ? m_parent : m_member;
        if (!rt::hasProperty(object, field))
            throw rt::Error(rt::errc::FieldNotFound, QStringLiteral("Property %1 is not found.").arg(field), field);
        return toValue(rt::readProperty(object, field));
    }

private:
    QObject* m_parent;
    QObject* m_member;
};

// The contained objects of a container: its children that are objects of their own, not the
// layouts that arrange them.
QList<QObject*> members(QObject* parent) {
    QList<QObject*> list;
    for (QObject* child : parent->children())
        if (!qobject_cast<QLayout*>(child)) list << child;
    return list;
}

// The platform class a member is built on: the end of its registered ancestry.
QString baseClass(const QObject* member) {
    return rt::ClassRegistry::instance().ancestry(rt::className(member)).last();
}
} // namespace

bool csetall::send(QObject* parent, const QString& property, const QVariant& value,
                   const QString& baseClasses, bool noContainer, bool errorWait) {
    if (!parent || property.isEmpty() || members(parent).isEmpty()) return false;
    lerrorwait = errorWait;
    cproperty = property;
    cexpr = value;
    cobjectname.clear();
    cevalexpr.clear();
    lerrorflag = false;
    const bool methodMode = property.trimmed().endsWith(QLatin1Char(')'));
    const QString text = value.typeId() == QMetaType::QString ? value.toString().trimmed() : QString();
    const bool evaluateMode = text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'));
    QStringList bases;
    for (const QString& b : baseClasses.split(QLatin1Char(','), Qt::SkipEmptyParts))
        bases << b.trimmed().toUpper();
    int handled = 0;
    for (QObject* member : members(parent)) {
        if (lerrorflag) break;
        cobjectname = member->objectName();
        // Nested containers are entered before the class filter is applied, so the list
        // "commandbutton" still reaches buttons inside a container that is itself filtered out.
        if (!noContainer && !members(member).isEmpty()) {
            // A separate object keeps this level's cobjectname and cevalexpr from being
            // overwritten; only the error flag comes back.
            csetall inner;
            inner.send(member, property, value, baseClasses, noContainer, errorWait);
            if (inner.lerrorflag) lerrorflag = true;
        }
        if (!bases.isEmpty() && !bases.contains(baseClass(member).toUpper())) continue;
        handle(parent, member, methodMode, evaluateMode);
        ++handled;
    }
    // handled counts the members tried at this level, so with lerrorwait off a member whose write
    // failed still counts towards true.
    return handled > 0 && !lerrorflag;
}

void csetall::handle(QObject* parent, QObject* member, bool methodMode, bool evaluateMode) {
    try {
        QVariant argument = cexpr;
        if (evaluateMode) {
            cevalexpr = cexpr.toString().toUpper();
            // The longer prefix must go first: otherwise (THIS.PARENT.CAPTION) would become
            // (MEMBER.PARENT.CAPTION) instead of (PARENT.CAPTION).
            cevalexpr.replace(QLatin1String("THIS.PARENT."), QLatin1String("PARENT."));
            cevalexpr.replace(QLatin1String("THIS."), QLatin1String("MEMBER."));
            const auto tree = rt::expr::Parser::parse(cevalexpr);
            argument = toVariant(rt::expr::Evaluator().evaluate(*tree, MemberRow(parent, member)));
        }
        if (methodMode) {
            // "Refresh()" gives Refresh; text between the parentheses is ignored.
            const QByteArray method = cproperty.left(cproperty.indexOf(QLatin1Char('('))).trimmed().toLatin1();
            // Only an evaluated expression is passed on, as one QVariant; with a plain value the
            // method is called without arguments.
            const bool called = evaluateMode
                                    ? QMetaObject::invokeMethod(member, method.constData(), Q_ARG(QVariant, argument))
                                    : QMetaObject::invokeMethod(member, method.constData());
            if (!called)
                throw rt::Error(rt::errc::FieldNotFound, QStringLiteral("Unknown member %1.").arg(QString::fromLatin1(method)));
        } else if (!rt::writeProperty(member, cproperty, argument)) {
            throw rt::Error(rt::errc::FieldNotFound, QStringLiteral("Property %1 is not found.").arg(cproperty));
        }
    } catch (const rt::Error& e) {
        Error(e.message());
    }
}

void csetall::Error(const QString& message) {
    // Leaving lerrorflag false here is what lets send go on to the next member.
    if (!lerrorwait) return;
    rt::ui::clearWaitWindow();
    lerrorflag = true;
    QString text = message + QStringLiteral("\r\r") + cobjectname + QLatin1Char('.') + cproperty;
    if (!cevalexpr.isEmpty()) text += QStringLiteral("\r\r") + cevalexpr;
    rt::ui::messageBox(text, 48, QStringLiteral("SetAll Class Error Mode"));
}
