/*
 * Prepares the records a letter can be merged with. A method name is looked up in a fixed table
 * and the member function found there is run; it reads whole views of the housing database, copies
 * their rows into a new cursor and passes that to leaveMerge, which installs it as cMerge in the
 * current session. The inspection data is joined from five views in memory, by their cid keys. The
 * database must be open in the current session, or the first view read throws.
 */
#include "housing/getdatamethods.h"

#include "core/app/capplication.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/object/classregistry.h"
#include "platform/value/textcompare.h"

#include <QHash>
#include <memory>

namespace {

const rt::ClassRegistration registration("hincprog", "getdatamethods", "custom", [] { return new getdatamethods; });

using Operation = void (getdatamethods::*)();

// The single list that both exists and run consult, so an operation becomes reachable by an entry
// here. Keys must be lower case, because key() lowers the name before the search:
// "TenantLetterData  " is looked up as "tenantletterdata".
const QHash<QString, Operation>& operations() {
    static const QHash<QString, Operation> table = {
        {QStringLiteral("tenantletterdata"), &getdatamethods::tenantletterdata},
        {QStringLiteral("inspectionletterdata"), &getdatamethods::inspectionletterdata},
    };
    return table;
}

QString key(const QString& method) { return rt::trimBlanks(method).toLower(); }

// Throws when the session has no such database, so the callers can use the reference without a
// test.
rt::Database& housingDatabase() {
    rt::Database* db = rt::DataSession::current().database(QStringLiteral("TARVO"));
    if (!db) throw rt::Error(rt::errc::FileNotFound, QStringLiteral("File does not exist."), QStringLiteral("TARVO"));
    return *db;
}

// The named parameters are given a text value before the view runs, so that a query which refers
// to them finds them set. Views without parameters use the default empty list.
std::unique_ptr<rt::Cursor> allRows(const QString& view, const QStringList& parameters = {}) {
    rt::Parameters p;
    for (const QString& name : parameters) rt::setParameter(p, name, rt::Value(QString()));
    return rt::Cursor::view(housingDatabase(), view, p);
}

// The trimmed text of a field of a row.
QString text(const rt::Cursor& c, int recNo, const char* field) {
    return rt::trimBlanks(c.valueAt(recNo, c.fieldIndex(QString::fromLatin1(field))).toString());
}

// The row of a table whose key cid is the one given; 0 when there is none.
int rowOf(const rt::Cursor& c, const QString& cid) {
    // A blank key must not be searched for: it would match a row whose own cid is blank. Record
    // numbers start at 1, which leaves 0 free for "none" and lets callers use the result as a
    // condition.
    if (cid.isEmpty()) return 0;
    for (int recNo : c.visibleRecNos())
        if (text(c, recNo, "cid") == cid) return recNo;
    // The search above goes row by row and stops at the first match, so of duplicate keys the
    // earliest visible row wins.
    return 0;
}

// The outer trim removes the joining blank when the last name is missing: "Ann" and "" give "Ann",
// not "Ann ".
QString fullName(const rt::Cursor& c, int recNo, const char* first, const char* last) {
    return rt::trimBlanks(text(c, recNo, first) + QLatin1Char(' ') + text(c, recNo, last));
}

// Takes ownership of the cursor and gives it to the session. An older cMerge is closed first to
// free the alias, and goTop has to come before the move, after which the local pointer is empty.
// Without an application object the cursor is still opened, but no data source is named.
void leaveMerge(std::unique_ptr<rt::Cursor> merge) {
    rt::DataSession& s = rt::DataSession::current();
    if (s.cursor(QStringLiteral("cMerge"))) s.close(QStringLiteral("cMerge"));
    merge->goTop();
    s.open(std::move(merge), QStringLiteral("cMerge"));
    if (goApp) goApp->adatasources = {QStringLiteral("cMerge")};
}

// A view the inspection results page reads, opened once in the session (it requeries it itself).
void openOnce(const QString& alias, const QString& view, const QStringList& parameters) {
    rt::DataSession& s = rt::DataSession::current();
    // A cursor already open under the alias is left untouched, even if it was opened from another
    // view.
    if (!s.cursor(alias)) s.open(allRows(view, parameters), alias);
}

} // namespace

bool getdatamethods::exists(const QString& method) { return operations().contains(key(method)); }

bool getdatamethods::run(const QString& method) {
    // An unknown name yields a null member pointer, which has to be tested before the call because
    // calling through it is undefined.
    const Operation op = operations().value(key(method), nullptr);
    if (!op) return false;
    (this->*op)();
    return true;
}

// Takes its columns from the view itself, so a column added to lv_tenant appears in cMerge without
// a change here.
void getdatamethods::tenantletterdata() {
    const std::unique_ptr<rt::Cursor> tenants = allRows(QStringLiteral("lv_tenant"));
    QList<rt::FieldInfo> fields = tenants->fields();
    fields.append({QStringLiteral("lselected"), rt::Type::Logical});
    auto merge = rt::Cursor::create(fields);
    // The tick is the last column. If the view has 10 fields, the list has 11, tick is 10, and the
    // loop below copies columns 0 to 9. The copy works by position, so the tick must stay behind
    // the view's own fields.
    const int tick = int(fields.size()) - 1;
    for (int recNo : tenants->visibleRecNos()) {
        merge->appendBlank();
        for (int f = 0; f < tick; ++f) merge->setValue(f, tenants->valueAt(recNo, f));
        merge->setValue(tick, rt::Value(false));
    }
    leaveMerge(std::move(merge));
}

// Works like a left join done by hand: each visible inspection gives one row, and what has no
// matching inspector, tenant or unit keeps the values appendBlank gave it. The lookup views are
// read once before the loop instead of once per inspection.
void getdatamethods::inspectionletterdata() {
    const std::unique_ptr<rt::Cursor> inspections = allRows(QStringLiteral("lv_lrinsput"));
    const std::unique_ptr<rt::Cursor> inspectors = allRows(QStringLiteral("lv_inspectr"));
    const std::unique_ptr<rt::Cursor> tenants = allRows(QStringLiteral("lv_tenant"));
    const std::unique_ptr<rt::Cursor> units = allRows(QStringLiteral("lv_s8unit"));
    const std::unique_ptr<rt::Cursor> owners = allRows(QStringLiteral("lv_s8owner"));
    using rt::Type;
    const QList<rt::FieldInfo> fields = {
        {"cid", Type::Character, 6},           {"lselected", Type::Logical},
        {"inspectorname", Type::Character, 41}, {"dateofinspection", Type::Date},
        {"tenantname", Type::Character, 41},   {"unitaddress", Type::Character, 40},
        {"unitcity", Type::Character, 25},     {"unitstate", Type::Character, 2},
        {"unitzipcode", Type::Character, 10},  {"owneraddress", Type::Character, 40},
        {"tenantphoneno", Type::Character, 13}, {"cdecision", Type::Character, 1}};
    auto merge = rt::Cursor::create(fields);
    // Fits the text to the width declared in the list above. The index serves both the cursor and
    // that list, which works because the cursor was created from it in the same order. The name
    // passed must be one of the list's.
    const auto put = [&](const char* field, const QString& value) {
        const int f = merge->fieldIndex(QString::fromLatin1(field));
        merge->setValue(f, rt::Value::character(value, fields[f].width));
    };
    for (int recNo : inspections->visibleRecNos()) {
        merge->appendBlank();
        put("cid", text(*inspections, recNo, "cid"));
        merge->setValue(QStringLiteral("lselected"), rt::Value(false));
        merge->setValue(QStringLiteral("dateofinspection"),
                        inspections->valueAt(recNo, inspections->fieldIndex(QStringLiteral("dinspdate"))));
        put("cdecision", text(*inspections, recNo, "cdecision"));
        if (const int i = rowOf(*inspectors, text(*inspections, recNo, "cinspid")))
            put("inspectorname", fullName(*inspectors, i, "cfirstname", "clastname"));
        if (const int t = rowOf(*tenants, text(*inspections, recNo, "ctenantid"))) {
            put("tenantname", fullName(*tenants, t, "cfstname", "clstname"));
            put("tenantphoneno", text(*tenants, t, "cphone"));
        } else {
            // Set to null explicitly, so that a missing tenant can be told from a tenant whose
            // phone number is blank.
            merge->setValue(QStringLiteral("tenantphoneno"), rt::Value::null(Type::Character));
        }
        if (const int u = rowOf(*units, text(*inspections, recNo, "cunitid"))) {
            put("unitaddress", text(*units, u, "cadd1"));
            put("unitcity", text(*units, u, "ccity"));
            put("unitstate", text(*units, u, "cstate"));
            put("unitzipcode", text(*units, u, "czip"));
            // The owner is reached through the unit, not the inspection, so an inspection without
            // a known unit has no owner address either.
            if (const int o = rowOf(*owners, text(*units, u, "cownerid")))
                put("owneraddress", text(*owners, o, "cownaddr1"));
        }
    }
    leaveMerge(std::move(merge));
    openOnce(QStringLiteral("v_agency"), QStringLiteral("lv_Agency"), {});
    openOnce(QStringLiteral("v_inspunit"), QStringLiteral("lv_inspunit"), {"vp_cid", "vp_cunitid"});
    openOnce(QStringLiteral("v_inspection"), QStringLiteral("lv_inspection"), {"vp_cinspectid"});
}
