#pragma once
// The BUGS sample database in a temporary folder for the form tests: table bugs (cid, ctitle,
// cstatus, npriority) with three bugs keyed "000001" to "000003", the view lv_Bugs over it
// updating bugs by cid, new keys from the database's NEWID, and its rules: a priority from 0 to
// 5 (field rule), a title (record rule), and a trigger that keeps bugs with the status "LOCKED"
// from being changed or deleted.
#include "platform/data/datasession.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace bugstest {

inline const char* const kPriorityMessage = "The priority is a number from 0 to 5.";
inline const char* const kTitleMessage = "A bug needs a title.";

inline void registerBugRules() {
    rt::DataFunctions::registerRule("BUGS", "PriorityRange", [](const rt::RowView& r) {
        const double p = r.value("npriority").toDouble();
        return p >= 0 && p <= 5;
    });
    rt::DataFunctions::registerRule("BUGS", "TitleGiven", [](const rt::RowView& r) {
        return !r.value("ctitle").toString().trimmed().isEmpty();
    });
    rt::DataFunctions::registerTrigger("BUGS", "KeepLocked", [](const rt::RowView& r,
                                                                rt::TriggerKind kind) {
        return kind == rt::TriggerKind::Insert || r.value("cstatus").toString().trimmed() != "LOCKED";
    });
}

inline QString makeBugs(const QString& dir) {
    registerBugRules();
    const QString file = dir + QStringLiteral("/BUGS.DBC");
    auto db = rt::Database::create(file);
    rt::Connection& c = db->connection();
    c.execute(QStringLiteral("CREATE TABLE bugs (cid CHAR(6) PRIMARY KEY, ctitle CHAR(40), "
                             "cstatus CHAR(10), npriority NUMERIC(2,0))"));
    const char* rows[][3] = {{"000001", "Crash on start", "OPEN"},
                             {"000002", "Wrong total", "OPEN"},
                             {"000003", "Old report", "LOCKED"}};
    for (const auto& r : rows)
        c.execute(QStringLiteral("INSERT INTO bugs VALUES ('%1', '%2', '%3', 1)")
                      .arg(r[0], r[1], r[2]));
    rt::Catalog& cat = db->catalog();
    rt::ViewDefinition v;
    v.name = QStringLiteral("lv_Bugs");
    v.sql = QStringLiteral("SELECT cid, ctitle, cstatus, npriority FROM bugs ORDER BY cid");
    v.tables = QStringList{"bugs"};
    v.keyFields = QStringList{"cid"};
    v.updatableFields = QStringList{"cid", "ctitle", "cstatus", "npriority"};
    v.whereType = rt::WhereType::KeyAndModified;
    cat.defineView(v);
    cat.setFieldDefault("bugs", "cid", "NEWID");
    cat.setFieldRule("bugs", "npriority", "PriorityRange", kPriorityMessage);
    cat.setRecordRule("bugs", "TitleGiven", kTitleMessage);
    cat.setTrigger("bugs", rt::TriggerKind::Update, "KeepLocked");
    cat.setTrigger("bugs", rt::TriggerKind::Delete, "KeepLocked");
    return file;
}

// Opens lv_Bugs in a session under the alias v_Bugs, buffered optimistically by row, with
// deleted rows hidden as in every form's session.
inline rt::Cursor& openBugs(rt::DataSession& s, const QString& file) {
    s.settings().hideDeleted = true;
    rt::Database& db = s.openDatabase(file);
    s.open(rt::Cursor::view(db, "lv_Bugs"), "v_Bugs");
    s.select("v_Bugs");
    rt::Cursor& c = s.selected();
    c.setBuffering(rt::Buffering::OptimisticRow);
    return c;
}

// What the table holds now, read through a connection of its own; "<none>" for no such bug.
inline QString titleInFile(const QString& file, const QString& cid) {
    auto db = rt::Database::open(file);
    auto st = db->connection().prepare(QStringLiteral("SELECT ctitle FROM bugs WHERE cid = ?"));
    st->bind(1, rt::Value(cid));
    return st->next() ? st->value(0, rt::FieldInfo{QString(), rt::Type::Memo}).toString().trimmed()
                      : QStringLiteral("<none>");
}

inline int bugsInFile(const QString& file) {
    auto db = rt::Database::open(file);
    auto st = db->connection().prepare(QStringLiteral("SELECT COUNT(*) FROM bugs"));
    st->next();
    return int(st->value(0, rt::FieldInfo{QString(), rt::Type::Integer}).toInt());
}

} // namespace bugstest
