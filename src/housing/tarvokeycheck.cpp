#include "housing/tarvokeycheck.h"

#include "core/basecontrols/ctextbox.h"
#include "platform/data/connection.h"
#include "platform/data/database.h"
#include "platform/data/datasession.h"
#include "platform/data/statement.h"
#include "platform/error.h"
#include "platform/object/objectproperty.h"
#include "platform/object/procedureregistry.h"
#include "platform/value/textcompare.h"

#include <QWidget>

namespace {

rt::Value keycheck(const QList<rt::Value>& a) {
    return rt::Value(keyvalueused(a.value(0).toString(), a.value(1).toString(), a.value(2)));
}

const rt::ProcedureRegistration regFilterForms("hincprog", "HS8HformCtarvIskey1", keycheck);
const rt::ProcedureRegistration regEntryForms("hincprog", "HS8HformCtarvIskey2", keycheck);

// A text key is compared without its trailing blanks, as the fixed-width fields store it padded.
rt::Value comparable(const rt::Value& v) { return v.isText() ? rt::Value(rt::trimBlanks(v.toString())) : v; }

bool sameValue(const rt::Value& a, const rt::Value& b) {
    if (a.isText() && b.isText()) return rt::textEquals(rt::trimBlanks(a.toString()), rt::trimBlanks(b.toString()), rt::Exact::On);
    return a == b;
}

// The cursor's own other rows: a cursor with no table behind it.
bool usedInCursor(rt::Cursor& c, const QString& field, const rt::Value& value) {
    const int current = c.hasCurrentRow() ? c.recNo() : 0;
    const int column = c.fieldIndex(field);
    for (int recNo : c.visibleRecNos())
        if (recNo != current && sameValue(c.valueAt(recNo, column), value)) return true;
    return false;
}

} // namespace

bool keyvalueused(const QString& field, const QString& alias, const rt::Value& value) {
    rt::DataSession& s = rt::DataSession::current();
    rt::Cursor* c = s.cursor(alias.trimmed());
    if (!c) throw rt::Error(rt::errc::AliasNotFound, QStringLiteral("Alias '%1' is not found.").arg(alias), alias);
    const QString name = field.trimmed();
    if (c->fieldIndex(name) < 0)
        throw rt::Error(rt::errc::FieldNotFound, QStringLiteral("Variable '%1' is not found.").arg(name.toUpper()), name);
    const rt::UpdateTarget& target = c->updateTarget();
    rt::Database* db = c->database();
    if (!db || target.table.isEmpty()) return usedInCursor(*c, name, value);
    rt::Connection& conn = db->connection();
    const QString table = conn.tableName(target.table);
    bool known = false;
    for (const rt::FieldInfo& f : conn.tableFields(table)) known = known || f.name.compare(name, Qt::CaseInsensitive) == 0;
    if (table.isEmpty() || !known)
        throw rt::Error(rt::errc::FieldNotFound, QStringLiteral("Variable '%1' is not found.").arg(name.toUpper()), name);
    // A text is compared without the blanks that pad it; any other value as it is.
    const QString column = value.isText() ? QStringLiteral("RTRIM(%1)").arg(conn.quoted(name)) : conn.quoted(name);
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(conn.quoted(table), column);
    // The record being edited is not "another" record: its stored row is left out by its key.
    QList<rt::Value> binds{comparable(value)};
    const bool stored = c->hasCurrentRow() && c->fieldState(name).value_or(3) <= 2; // states 3 and 4: added
    if (stored) {
        for (const QString& key : target.keyFields) {
            sql += QStringLiteral(" AND NOT (%1 = ?)").arg(conn.quoted(key));
            binds << c->oldValue(key);
        }
    }
    auto st = conn.prepare(sql);
    for (int i = 0; i < binds.size(); ++i) st->bind(i + 1, binds[i]);
    const bool used = st->next() && st->value(0, rt::FieldInfo{QStringLiteral("n"), rt::Type::Integer}).toInt() > 0;
    // A record added to the cursor but not yet saved holds its key too.
    return used || usedInCursor(*c, name, value);
}

bool iskeyvaluefound(QWidget* form, rt::DataSession& session, const QString& controlname, const QString& holder) {
    auto* control = form ? form->findChild<QWidget*>(controlname.trimmed()) : nullptr;
    if (!control) return false;
    const QString source = rt::readProperty(control, QStringLiteral("ControlSource")).toString().trimmed();
    const qsizetype dot = source.indexOf(QLatin1Char('.'));
    if (dot <= 0) return false;
    const QString alias = source.left(dot), field = source.mid(dot + 1);
    rt::Cursor* c = session.cursor(alias);
    if (!c || !c->hasCurrentRow() || c->fieldIndex(field) < 0) return false;
    auto* box = qobject_cast<ctextbox*>(control);
    const rt::Value typed = box ? box->value() : rt::Value::fromVariant(rt::readProperty(control, QStringLiteral("Value")));
    // The value typed may not have reached the buffer yet: either counts as a change.
    const bool unchanged = c->fieldState(field).value_or(1) == 1 && sameValue(typed, c->value(field));
    if (unchanged) return false;
    rt::DataSession::Activation current(session);
    if (!rt::ProcedureRegistry::instance()
             .call(holder, {rt::Value(field), rt::Value(alias), typed})
             .toBool())
        return false;
    QMetaObject::invokeMethod(control, "Refresh");
    control->setFocus(Qt::OtherFocusReason);
    return true;
}
