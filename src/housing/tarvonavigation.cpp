/*
 * Supports jumps between related records: counts the records a filter finds, looks up the key to
 * jump to, and opens the target form. LOCCheckRec leaves its count in a named cursor, and the
 * lookups answer a key from a lease whose cleasestat is A. What a jump hands over travels in
 * fields of the application object, which opentarvoform clears once the form call returns. The
 * queries use the TARVO database of the current data session.
 */
#include "housing/tarvonavigation.h"

#include "core/app/happlication.h"
#include "core/data/listquery.h"
#include "core/strings/stringtables.h"
#include "forms/formcall.h"
#include "platform/data/connection.h"
#include "platform/data/database.h"
#include "platform/data/datasession.h"
#include "platform/data/statement.h"
#include "platform/error.h"
#include "platform/object/procedureregistry.h"
#include "platform/ui/services.h"
#include "platform/value/textcompare.h"

namespace {

constexpr int kStop = 16;

// What a jump hands to the form it opens; taken back when that form did not open.
void takebackhandover() {
    if (!goApp) return;
    goApp->cFilterString.clear();
    goApp->chavingstring.clear();
    goApp->corderstring.clear();
    goApp->cKeyFieldName.clear();
    goApp->cKeyFieldValue.clear();
    goApp->lnavigationflag = false;
    if (auto* app = housingApp()) {
        // Back to the menu state, or the next form opened from the menu would be treated as
        // reached by navigation.
        app->lisfrommenu = true;
        app->cListEnvironment.clear();
        app->cvpname.clear();
        app->uvpvalue = rt::Value();
    }
}

} // namespace

void notfoundanyrecord() { rt::ui::messageBox(QStringLiteral("Not found any record"), kStop, appName()); }

bool opentarvoform(const QString& form, const std::optional<QVariant>& parameter) {
    const bool ran = openformforbutton(form, parameter);
    // Whatever the form did not take of the hand-over goes: it was meant for this form alone.
    takebackhandover();
    return ran;
}

namespace {

const QString kHousing = QStringLiteral("TARVO");

rt::Database& housingdatabase() {
    rt::Database* db = rt::DataSession::current().database(kHousing);
    if (!db) throw rt::Error(rt::errc::FileNotFound, QStringLiteral("The housing database is not open."), kHousing);
    return *db;
}

// What each record check counts: the records of its table that have a unit or a lease meeting
// the filter. The tables are joined under the names the filters write.
struct RecordCheck {
    const char* kind;
    const char* count;                // the records counted
    QList<const char*> tables;        // the tables the filter may name
    const char* source;               // the tables joined
};

// The names in tables must be those joined in source, since a filter is checked against the first
// and run against the second. The joins are inner: an agent without a unit or a tenant without a
// lease is not counted.
const RecordCheck kChecks[] = {
    {"AGENT", "S8AGENT.cid", {"S8AGENT", "S8UNIT"}, "S8AGENT JOIN S8UNIT ON S8UNIT.cagentid = S8AGENT.cid"},
    {"OWNER", "S8OWNER.cid", {"S8OWNER", "S8UNIT"}, "S8OWNER JOIN S8UNIT ON S8UNIT.cownerid = S8OWNER.cid"},
    {"UNIT", "S8UNIT.cid", {"S8UNIT"}, "S8UNIT"},
    {"TENANT", "TENANT.cid", {"TENANT", "S8LEASE"}, "TENANT JOIN S8LEASE ON S8LEASE.ctenantid = TENANT.cid"},
};

// The first value of a one-column query with its key bound; empty without a row.
QString firstvalue(const QString& sql, const QString& key) {
    auto st = housingdatabase().connection().prepare(sql);
    // The key loses its blanks here and the column loses its padding through RTRIM in the callers'
    // SQL, so padded and short keys match.
    st->bind(1, rt::Value(rt::trimBlanks(key)));
    if (!st->next()) return QString();
    const rt::Value v = st->value(0, rt::FieldInfo{QStringLiteral("ckey"), rt::Type::Character, 6, 0});
    return v.isNull() ? QString() : rt::trimBlanks(v.toString());
}

void registerchecks() {
    for (const char* name : {"LOCCheckAgentRec", "LOCCheckOwnerRec", "LOCCheckTenantRec", "LOCCheckUnitRec"}) {
        // LOCCheckAgentRec loses the eight letters of LOCCheck and the closing Rec, which leaves
        // AGENT, a kind in kChecks. A name added to the list must follow that pattern and have its
        // row there.
        const QString kind = QString::fromLatin1(name).mid(8).chopped(3).toUpper();
        rt::ProcedureRegistry::instance().add(QStringLiteral("hincprog"), QString::fromLatin1(name),
                                              [kind](const QList<rt::Value>& a) {
                                                  LOCCheckRec(kind, a.value(0).toString(), a.value(1).toString(),
                                                              a.value(2).toString());
                                                  return rt::Value(true);
                                              });
    }
}

// Constructing this object during static initialisation registers the procedures; the database is
// not touched until one is called.
const struct Registrations {
    Registrations() {
        registerchecks();
        rt::ProcedureRegistry& r = rt::ProcedureRegistry::instance();
        r.add(QStringLiteral("hincprog"), QStringLiteral("getagownunitidforactiveten"), [](const QList<rt::Value>& a) {
            return rt::Value(getagownunitidforactiveten(a.value(0).toString(), int(a.value(1).toDouble())));
        });
        r.add(QStringLiteral("hincprog"), QStringLiteral("gettenantcidforoccupiedunit"), [](const QList<rt::Value>& a) {
            return rt::Value(gettenantcidforoccupiedunit(a.value(0).toString()));
        });
    }
} registrations;

} // namespace

void LOCCheckRec(const QString& kind, const QString& filter, const QString& having, const QString& cursor) {
    const RecordCheck* check = nullptr;
    for (const RecordCheck& c : kChecks)
        if (kind.compare(QLatin1String(c.kind), Qt::CaseInsensitive) == 0) check = &c;
    if (!check) throw rt::Error(rt::errc::FileNotFound, QStringLiteral("No record check for %1.").arg(kind), kind);
    rt::Connection& conn = housingdatabase().connection();
    rt::expr::Schema schema;
    for (const char* table : check->tables)
        ListQuery::addTable(schema, conn, QString::fromLatin1(table), QString::fromLatin1(table));
    ListQuery query(filter, having, QStringLiteral("1"));
    query.verify(schema, rt::DataSession::current().settings().dates());
    // DISTINCT counts an owner with three units once, though the join yields three rows. The query
    // runs before the old cursor is closed, so a failure leaves that one open.
    std::unique_ptr<rt::Cursor> counted =
        query.run(conn, QStringLiteral("COUNT(DISTINCT %1) AS ncount").arg(QString::fromLatin1(check->count)),
                  QString::fromLatin1(check->source));
    rt::DataSession& s = rt::DataSession::current();
    // The alias has to be free before the new cursor takes it. The count's row is made current and
    // the cursor selected, so the caller can read ncount at once.
    if (s.cursor(cursor)) s.close(cursor);
    counted->goTop();
    s.open(std::move(counted), cursor);
    s.select(cursor);
}

QString getagownunitidforactiveten(const QString& tenant, int which) {
    static const char* const fields[] = {"cagentid", "cownerid", "cunitid"};
    // Keeps the array index in range: 1 reads cagentid, 2 cownerid, 3 cunitid. The column name
    // comes from this fixed list, and the tenant key is bound as a parameter.
    if (which < 1 || which > 3) return QString();
    return firstvalue(QStringLiteral("SELECT %1 FROM S8LEASE WHERE RTRIM(ctenantid) = ? AND cleasestat = 'A' "
                                     "ORDER BY cid")
                          .arg(QString::fromLatin1(fields[which - 1])),
                      tenant);
}

QString gettenantcidforoccupiedunit(const QString& unit) {
    // If several leases of the unit qualify, the first by cid decides; with none the answer is
    // empty.
    return firstvalue(QStringLiteral("SELECT ctenantid FROM S8LEASE WHERE RTRIM(cunitid) = ? AND cleasestat = 'A' "
                                     "ORDER BY cid"),
                      unit);
}
