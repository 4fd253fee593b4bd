#pragma once
// The BUGS sample database of the run tree, copied into a temporary folder for the form tests,
// with rules of the tests' own on its table BUGS: a bug needs a section (field rule), a solved
// bug names who solved it (record rule), and a skipped bug cannot be changed or deleted
// (trigger). Its five bugs are "000001" "Belt use wizard" (solved by Ada Fenwick), "000002"
// "Crash cost report", "000003" "Helmet use wizard" (skipped), "000004" "Settings" and
// "000005" "Lives-saved chart"; new keys come from the database's NEWID ("000006" next).
#include "platform/data/datasession.h"
#include "support/paths.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace bugstest {

inline const char* const kSectionMessage = "A bug needs a section.";
inline const char* const kSolverMessage = "A solved bug names who solved it.";

inline void registerBugRules() {
    rt::DataFunctions::registerRule("BUGS", "SectionGiven", [](const rt::RowView& r) {
        return !r.value("section").toString().trimmed().isEmpty();
    });
    rt::DataFunctions::registerRule("BUGS", "SolverNamed", [](const rt::RowView& r) {
        return !r.value("solved").toBool() || !r.value("solvedby").toString().trimmed().isEmpty();
    });
    rt::DataFunctions::registerTrigger("BUGS", "KeepSkipped",
                                       [](const rt::RowView& r, rt::TriggerKind kind) {
                                           return kind == rt::TriggerKind::Insert ||
                                                  !r.value("skipped").toBool();
                                       });
}

// The copy of BUGS.DBC in `dir`, with the rules.
inline QString makeBugs(const QString& dir) {
    registerBugRules();
    const QString file = dir + QStringLiteral("/BUGS.DBC");
    QFile::remove(file);
    EXPECT_TRUE(QFile::copy(testpaths::runDir() + QStringLiteral("/DATA/BUGS.DBC"), file));
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    auto db = rt::Database::open(file);
    rt::Catalog& cat = db->catalog();
    cat.setFieldRule("BUGS", "section", "SectionGiven", kSectionMessage);
    cat.setRecordRule("BUGS", "SolverNamed", kSolverMessage);
    cat.setTrigger("BUGS", rt::TriggerKind::Update, "KeepSkipped");
    cat.setTrigger("BUGS", rt::TriggerKind::Delete, "KeepSkipped");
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

// Another user changes a bug's title (the row at `recNo` of lv_Bugs) and saves it.
inline void changeElsewhere(const QString& file, int recNo, const char* title) {
    rt::DataSession other;
    rt::Cursor& c = openBugs(other, file);
    c.go(recNo);
    c.setValue("section", rt::Value(title));
    c.commit();
}

// A bug's section as the file holds it now, read through a connection of its own; "<none>" for
// no such bug.
inline QString sectionInFile(const QString& file, const QString& cid) {
    auto db = rt::Database::open(file);
    auto st = db->connection().prepare(QStringLiteral("SELECT section FROM BUGS WHERE cid = ?"));
    st->bind(1, rt::Value(cid));
    return st->next() ? st->value(0, rt::FieldInfo{QString(), rt::Type::Memo}).toString().trimmed()
                      : QStringLiteral("<none>");
}

inline int bugsInFile(const QString& file) {
    auto db = rt::Database::open(file);
    auto st = db->connection().prepare(QStringLiteral("SELECT COUNT(*) FROM BUGS"));
    st->next();
    return int(st->value(0, rt::FieldInfo{QString(), rt::Type::Integer}).toInt());
}

} // namespace bugstest
