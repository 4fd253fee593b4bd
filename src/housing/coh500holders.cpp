/*
 * A static table drives all but one of the queries here: each row says how a result is made, from
 * what, and under which name it is left. The procedure registry, filled during static
 * initialisation, and the static functions of the class both go through this table and end in
 * runHolder for cursors or fillArray for arrays. A cursor result is built in full before leave
 * puts it under its name, so a fault while building it does not cost the caller the earlier
 * result. The work is done in the session that is current at the call, and faults are thrown as
 * rt::Error.
 */
#include "housing/coh500holders.h"

#include "housing/metadatacopies.h"
#include "platform/data/cursor.h"
#include "platform/data/database.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/object/procedureregistry.h"

#include <QObject>
#include <QVariantList>

namespace {

// The kind also decides who accepts a holder: runHolder refuses Array, and fillArray refuses the
// other three.
enum class Kind { Template, Table, Copy, Array };

struct Holder {
    const char* name;
    Kind kind;
    const char* source; // a template, a table or an open cursor
    // A cursor alias, or for Array the property name, kept as a plain char pointer because
    // setProperty takes one.
    const char* result;
};

// The order is the one names() reports. Some rows share a result: COH500Purp0581 and
// COH500UseAbles4 both leave c_h58ftr1, and the two copies both leave cS8PageCalc, so running one
// replaces what the other left.
const Holder kHolders[] = {
    {"COH500Purpbles1", Kind::Template, "H58BAS", "c_H58BAS1_tpl"},
    {"COH500Purpbles2", Kind::Template, "H58AST", "c_H58AST1_tpl"},
    {"COH500Purpbles3", Kind::Template, "H58FAM", "c_H58FAM1_tpl"},
    {"COH500Purpbles4", Kind::Template, "H58INC", "c_H58INC1_tpl"},
    {"COH500Purpbles5", Kind::Template, "H58PUB", "c_H58PUB1_tpl"},
    {"COH500Purpbles6", Kind::Template, "H58CER", "c_H58CER1_tpl"},
    {"COH500Purpbles7", Kind::Template, "H58VOU", "c_H58VOU1_tpl"},
    {"COH500Purpbles8", Kind::Template, "H58MOD", "c_H58MOD1_tpl"},
    {"COH500Purpbles9", Kind::Template, "H58FSS", "c_H58FSS1_tpl"},
    {"COH500VOUCRREC3", Kind::Copy, "c_h58vou", "cS8PageCalc"},
    {"COH500MODRBREC1", Kind::Copy, "c_h58mod", "cS8PageCalc"},
    {"COH500PRIN00581", Kind::Array, "c_h58ast", "larrayassets"},
    {"COH500PRIN00582", Kind::Array, "c_h58inc", "larrayincome"},
    {"COH500Purp0581", Kind::Table, "h58ftr", "c_h58ftr1"},
    {"COH500Purp0582", Kind::Table, "h58hdr", "c_h58hdr1"},
    {"COH500UseAbles1", Kind::Table, "h58vou", "c_h58vou1"},
    {"COH500UseAbles2", Kind::Table, "h58mod", "c_h58mod1"},
    {"COH500UseAbles3", Kind::Table, "h58fss", "c_h58fss1"},
    {"COH500UseAbles4", Kind::Table, "h58ftr", "c_h58ftr1"},
    {"COH500UseAbles5", Kind::Table, "h58hdr", "c_h58hdr1"},
    {"COH500UseAbles6", Kind::Table, "h58bas", "c_h58bas1"},
    {"COH500UseAbles7", Kind::Table, "h58fam", "c_h58fam1"},
    {"COH500UseAbles8", Kind::Table, "h58inc", "c_h58inc1"},
    {"COH500UseAbles9", Kind::Table, "h58pub", "c_h58pub1"},
    {"COH500UseAbles10", Kind::Table, "h58ast", "c_h58ast1"},
    {"COH500UseAbles11", Kind::Table, "h58cer", "c_h58cer1"},
};

const QString kHistoryView = QStringLiteral("lv_HIS58BAS");
const QString kBasicRecord = QStringLiteral("cCurBasicRec");

// Asked for anew at each use and not kept, since another session may be current at the next call.
rt::DataSession& session() { return rt::DataSession::current(); }

// The reference is to an element of the static table, so callers may keep it, as the registered
// lambdas do.
const Holder& holder(const QString& name) {
    for (const Holder& h : kHolders)
        if (name.compare(QLatin1String(h.name), Qt::CaseInsensitive) == 0) return h;
    throw rt::Error(rt::errc::FileNotFound, QStringLiteral("Procedure '%1' is not found.").arg(name), name);
}

// The database has to be open in the session beforehand; it is not opened here.
rt::Database& housingDatabase() {
    rt::Database* db = session().database(QStringLiteral("TARVO"));
    if (!db)
        throw rt::Error(rt::errc::FileNotFound, QStringLiteral("The housing database TARVO is not open."),
                        QStringLiteral("TARVO"));
    return *db;
}

rt::Cursor& openCursor(const QString& alias) {
    rt::Cursor* c = session().cursor(alias);
    if (!c) throw rt::Error(rt::errc::AliasNotFound, QStringLiteral("Alias '%1' is not found.").arg(alias), alias);
    return *c;
}

// Opens the result under its name, in place of a cursor of that name, and selects it.
void leave(std::unique_ptr<rt::Cursor> result, const QString& alias) {
    // The old cursor goes only now, when its replacement is complete. References to it are dead
    // from here on.
    if (session().cursor(alias)) session().close(alias);
    session().select(session().open(std::move(result), alias));
}

QList<rt::FieldInfo> tableFields(const QString& table) {
    rt::Database& db = housingDatabase();
    const QList<rt::FieldInfo> fields = db.connection().tableFields(table);
    // An empty field list is how a table that does not exist shows itself.
    if (fields.isEmpty())
        throw rt::Error(rt::errc::FileNotFound, QStringLiteral("File '%1' does not exist.").arg(table), table);
    return fields;
}

void runHolder(const Holder& h) {
    const QString source = QString::fromLatin1(h.source);
    const QString result = QString::fromLatin1(h.result);
    switch (h.kind) {
    case Kind::Template: {
        const QString scratch = QStringLiteral("cTempCursor");
        UseIncludeFile(source, scratch);
        // Only the field list of the scratch cursor is taken, so rows it might hold do not reach
        // the result.
        leave(rt::Cursor::create(openCursor(scratch).fields()), result);
        return;
    }
    case Kind::Table:
        leave(rt::Cursor::create(tableFields(source)), result);
        return;
    case Kind::Copy:
        leave(rt::Cursor::copyOf(openCursor(source)), result);
        return;
    case Kind::Array:
        // There is no argument here to put an array in, so the call is an error and not a silent
        // success.
        throw rt::Error(rt::errc::InvalidArgument, QStringLiteral("%1 fills an array.").arg(QLatin1String(h.name)));
    }
}

void fillArray(const Holder& h, H58Array& into) {
    if (h.kind != Kind::Array)
        throw rt::Error(rt::errc::InvalidArgument, QStringLiteral("%1 makes a cursor.").arg(QLatin1String(h.name)));
    const rt::Cursor& c = openCursor(QString::fromLatin1(h.source));
    // The rows are gathered apart and assigned at the end, so that an error on the way leaves the
    // caller's array whole.
    H58Array rows;
    for (int recNo : c.visibleRecNos()) {
        QList<rt::Value> row;
        for (int f = 0; f < c.fields().size(); ++f) row << c.valueAt(recNo, f);
        rows << row;
    }
    if (!rows.isEmpty()) into = rows;
}

// The array in the keeper's property of the array's name.
void fillProperty(const Holder& h, QObject* keeper) {
    // The registry's lambda passes a null keeper when it was called without objects, because
    // value(0) of an empty list is null.
    if (!keeper)
        throw rt::Error(rt::errc::InvalidArgument, QStringLiteral("%1 needs the object that keeps its array.").arg(QLatin1String(h.name)));
    H58Array rows;
    fillArray(h, rows);
    // Without this return an empty cursor would replace the keeper's old rows with an empty list.
    if (rows.isEmpty()) return;
    QVariantList list;
    for (const QList<rt::Value>& row : std::as_const(rows)) {
        QVariantList values;
        for (const rt::Value& v : row) values << v.toVariant();
        list << QVariant(values);
    }
    // A property that the keeper's class does not declare is created as a dynamic one.
    keeper->setProperty(h.result, list);
}

// The constant exists for its initialiser, which registers the procedures as the program loads.
// Capturing h by reference is sound because it names an element of kHolders and not a copy local
// to the loop.
const bool registered = [] {
    auto& registry = rt::ProcedureRegistry::instance();
    for (const Holder& h : kHolders) {
        if (h.kind == Kind::Array) {
            registry.add("hincprog", QString::fromLatin1(h.name), [&h](const QList<QObject*>& objects, const QList<rt::Value>&) {
                fillProperty(h, objects.value(0));
                return rt::Value(true);
            });
        } else {
            registry.add("hincprog", QString::fromLatin1(h.name), [&h](const QList<rt::Value>&) {
                runHolder(h);
                return rt::Value(true);
            });
        }
    }
    // Registered apart because it takes a key. With no argument given, value(0) yields a default
    // value instead of reading past the list.
    registry.add("hincprog", "COH500Purpbles10", [](const QList<rt::Value>& a) {
        COH500Purpbles10(a.value(0).toString());
        return rt::Value(true);
    });
    return true;
}();

} // namespace

QStringList COH500Holders::names() {
    QStringList out;
    for (const Holder& h : kHolders) out << QString::fromLatin1(h.name);
    // COH500Purpbles10 has no row in the table, so it is put in before COH500Purp0581, at index
    // 13. That row must keep its name: indexOf would otherwise give -1, which is no place to
    // insert at.
    out.insert(out.indexOf(QStringLiteral("COH500Purp0581")), QStringLiteral("COH500Purpbles10"));
    return out;
}

QString COH500Holders::resultOf(const QString& name) {
    // Answered before the table is searched, since holder would throw for this name.
    if (name.compare(QLatin1String("COH500Purpbles10"), Qt::CaseInsensitive) == 0) return kBasicRecord;
    return QString::fromLatin1(holder(name).result);
}

void COH500Holders::run(const QString& name) { runHolder(holder(name)); }

void COH500Holders::array(const QString& name, H58Array& into) { fillArray(holder(name), into); }

void COH500Purpbles10(const QString& tcBasicKey) {
    // The view is held by this function alone: it gets no alias in the session and is gone on
    // return.
    std::unique_ptr<rt::Cursor> history = rt::Cursor::view(housingDatabase(), kHistoryView);
    const QString key = tcBasicKey.trimmed();
    const int cid = history->fieldIndex(QStringLiteral("cid"));
    if (cid < 0)
        throw rt::Error(rt::errc::FieldNotFound, QStringLiteral("Variable 'CID' is not found."), QStringLiteral("cid"));
    // Made from the view's own field list, so that field f is the same field in both and values
    // can be copied by position.
    std::unique_ptr<rt::Cursor> rows = rt::Cursor::create(history->fields());
    for (int recNo : history->visibleRecNos()) {
        // Both sides are trimmed and compared as text: "000004 " matches "000004", but "4" does
        // not.
        if (history->valueAt(recNo, cid).toString().trimmed() != key) continue;
        rows->appendBlank();
        for (int f = 0; f < history->fields().size(); ++f) rows->setValue(f, history->valueAt(recNo, f));
    }
    // The cursor is handed over at its first record. A key that matches nothing still leaves a
    // cursor, without rows.
    rows->goTop();
    leave(std::move(rows), kBasicRecord);
}
