// The three strings of a list query over the sample bug database: verified, then run as SQL with
// their values bound or on a cursor's rows, the same rows either way; refused strings run nothing.
// And the saved-query database, whose look-ups load a form's saved queries and a user's default.
#include "core/data/cdeloader.h"
#include "core/data/listquery.h"
#include "core/testdataenvhost.h"
#include "platform/data/datasession.h"
#include "platform/object/modulelist.h"
#include "platform/object/procedureregistry.h"
#include "platform/ui/scriptedui.h"
#include "support/paths.h"
#include "support/qt_print.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test works on its own writable copies of the two databases, so a statement that did change
// data would touch only the temporary folder. The session is declared after that folder and so is
// destroyed before it, which closes the files before they are removed. The db pointer refers to a
// database the session opened and must not be used after it.
class ListQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (const char* name : {"BUGS.DBC", "GLFILTER.DBC"}) {
            const QString to = dir.filePath(QString::fromLatin1(name));
            ASSERT_TRUE(QFile::copy(QDir(testpaths::runDir()).filePath(QStringLiteral("DATA/") + name), to));
            // QFile::copy carries over the permissions of its source, so a read-only source would
            // otherwise give a copy that cannot be written.
            QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        host.settings["local databases/glfilter"] = dir.path() + "\\";
        DataEnvHost::install(&host);
        // The module lists outlive a test. Their text is kept before anything is loaded so that
        // TearDown can put back what other tests had.
        savedLibraries = rt::loadedModules(rt::ModuleKind::ClassLibrary).text();
        savedProcedures = rt::loadedModules(rt::ModuleKind::ProcedureFile).text();
        ASSERT_TRUE(rt::loadedModules(rt::ModuleKind::ClassLibrary).load("LIBS\\CORE.VCX"));
        ASSERT_TRUE(rt::loadedModules(rt::ModuleKind::ProcedureFile).load("PROGS\\QVPROC.PRG"));
        db = &session.openDatabase(dir.filePath("BUGS.DBC"));
        session.open(rt::Cursor::table(*db, "BUGS"), "bugs");
    }
    void TearDown() override {
        rt::loadedModules(rt::ModuleKind::ClassLibrary).assign(savedLibraries);
        rt::loadedModules(rt::ModuleKind::ProcedureFile).assign(savedProcedures);
        DataEnvHost::install(nullptr);
    }

    // The table is entered under its own name as alias, so both PROJECT and BUGS.PROJECT resolve
    // in the strings below.
    rt::expr::Schema schema() {
        rt::expr::Schema s;
        ListQuery::addTable(s, db->connection(), "BUGS", "BUGS");
        return s;
    }
    // Reads the rows by record number in the order given, so the result shows the sorting as well
    // as the selection. Trimming drops the padding of the field.
    static QStringList keys(const rt::Cursor& c, const QList<int>& recNos) {
        QStringList out;
        for (int r : recNos) out << c.valueAt(r, c.fieldIndex("cid")).toString().trimmed();
        return out;
    }
    // Walks the whole cursor from the top and leaves it at the end of the file.
    static QStringList keys(rt::Cursor& c) {
        QStringList out;
        for (c.goTop(); !c.eof(); c.skip(1)) out << c.value("cid").toString().trimmed();
        return out;
    }
    // Counts in the file through a statement of its own instead of asking the open cursor, so rows
    // deleted behind the cursor would show. The statement must be stepped once before its value
    // can be read.
    int bugsInFile() {
        auto st = db->connection().prepare("SELECT COUNT(*) FROM BUGS");
        st->next();
        return int(st->value(0, rt::FieldInfo{QString(), rt::Type::Integer}).toInt());
    }

    QTemporaryDir dir;
    TestHost host;
    rt::ui::ScriptedUi ui;
    QString savedLibraries, savedProcedures;
    rt::DataSession session;
    rt::Database* db = nullptr;
};

struct QueryCase {
    const char* filter;
    const char* having;
    const char* order;
    // Expected keys in result order; a right set in the wrong order fails.
    QStringList cids;
};

// The fifth row needs both conditions: the sixth sorts 000003 before 000004, so 000003 lies within
// the fifth row's dates too, and only the SKIPPED test keeps it out. In the last row the doubled
// quotes stay inside the literal, so PROJECT is compared with the whole text Velkar' OR '1'='1 and
// no row matches; read as SQL, the OR would have let every row through.
const QueryCase kQueries[] = {
    {".T.", ".T.", "1", {"000001", "000002", "000003", "000004", "000005"}},
    {"( PROJECT = 'Velkar' )", "", "bugdate DESC", {"000002", "000001"}},
    {"( BUGS.PROJECT = 'Drumsey' ) AND ( SOLVED = .F. )", ".T.", "", {"000005"}},
    {"(! UPPER(SECTION) LIKE 'C%' )", ".T.", "section", {"000001", "000003", "000005", "000004"}},
    {"( BUGDATE BETWEEN {^2004/03/09} AND {^2004/05/21} )", "( SKIPPED = .F. )", "BUGS.bugdate DESC",
     {"000004", "000002"}},
    {"( BETWEEN(BUGDATE, {^2004/04/01}, {^2004/06/30} )  )", ".T.", "bugdate", {"000003", "000004", "000005"}},
    {"( SOLVEDBY IS NULL )", ".T.", "1", {}},
    {" ( 1 = 0 )", ".T.", "1", {}},
    {"( PROJECT = 'Velkar'' OR ''1''=''1' )", ".T.", "1", {}},
};

} // namespace

TEST_F(ListQueryTest, VerifiedStringsRunAsSqlAndOnACursorAlike) {
    rt::Cursor& bugs = *session.cursor("bugs");
    for (const QueryCase& q : kQueries) {
        SCOPED_TRACE(q.filter);
        ListQuery query(q.filter, q.having, q.order);
        // Verifying has to come before running: run throws on a query that has not passed.
        ASSERT_NO_THROW(query.verify(schema()));
        std::unique_ptr<rt::Cursor> rows = query.run(db->connection(), "\"cid\", \"project\"", "\"BUGS\"");
        EXPECT_EQ(keys(*rows), q.cids);
        // Only the two columns asked for come back; filtering and sorting by other fields, such as
        // bugdate, adds none to the result.
        EXPECT_EQ(rows->fields().size(), 2);
        // Over the rows of a cursor (the list table's path), the same rows in the same order.
        ListQuery own(q.filter, q.having, q.order);
        // A second query object is verified against the cursor's own fields. The alias is passed
        // as BUGS so that names written as BUGS.PROJECT resolve here as well.
        own.verify(ListQuery::schemaOf(bugs, "BUGS"));
        // The selection gives record numbers, already filtered and sorted, and the keys are then
        // read from the cursor by number.
        EXPECT_EQ(keys(bugs, own.select(bugs)), q.cids);
    }
}

// Each row puts one bad part into one of the three strings and leaves the other two acceptable, so
// the error number can be traced to that string. Syntax, unknown fields and mismatched types are
// told apart by number.
TEST_F(ListQueryTest, RefusedStringsRunNothing) {
    struct Case {
        const char* filter;
        const char* having;
        const char* order;
        int number;
    } const cases[] = {
        {"( PROJECT = 'x' ); DELETE FROM BUGS", ".T.", "1", rt::errc::SyntaxError},
        {"( PROJECT = 'x' ) -- ", ".T.", "1", rt::errc::SyntaxError},
        {".T.", "( PROJECT = 'x' ) OR ( 1 = 1 )", "1", rt::errc::SyntaxError},
        {"( CPASSWORD = 'x' )", ".T.", "1", rt::errc::FieldNotFound},
        {"( SQLITE_VERSION() = 'x' )", ".T.", "1", rt::errc::SyntaxError},
        {".T.", ".T.", "cid; DROP TABLE BUGS", rt::errc::SyntaxError},
        {".T.", ".T.", "(SELECT 1)", rt::errc::SyntaxError},
        {".T.", ".T.", "nosuchfield DESC", rt::errc::FieldNotFound},
        {"( SOLVED = 'x' )", ".T.", "1", rt::errc::DataTypeMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 | %2 | %3").arg(c.filter, c.having, c.order).toStdString());
        ListQuery query(c.filter, c.having, c.order);
        try {
            query.verify(schema());
            // Reached only when verify did not throw. It records the failure without leaving the
            // loop, so the remaining cases are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), c.number) << e.message().toStdString();
        }
        EXPECT_FALSE(query.verified());
        // Calling run in spite of the refusal must throw too. The count afterwards shows that
        // neither the DELETE nor the DROP text reached the file: all five bugs are still there.
        EXPECT_THROW(query.run(db->connection(), "\"cid\"", "\"BUGS\""), rt::Error);
        EXPECT_EQ(bugsInFile(), 5);
    }
}

// The loader opens the saved-query views in a second session, made current for the length of the
// test. Reverse destruction lets the loader go first, while that session is still current and
// alive.
TEST_F(ListQueryTest, TheLookUpsLoadAFormsSavedQueriesAndAUsersDefault) {
    rt::DataSession form;
    rt::DataSession::Activation current(form);
    CDELoader loader;
    // Without a log environment name the loader has only the saved-query environment to make.
    loader.clogenvironment.clear();
    loader.cdataenvironment = "GLFilterQueryEnvironment";
    ASSERT_TRUE(loader.Init()) << host.errors.join("|").toStdString();
    rt::ProcedureRegistry& procs = rt::ProcedureRegistry::instance();
    // The references are taken once and read after every requery below, so they rely on a requery
    // refilling the same cursor and not replacing it.
    rt::Cursor& saved = *form.cursor("v_glfilter");
    rt::Cursor& defaults = *form.cursor("v_glfltusr");
    EXPECT_EQ(saved.recCount(), 0); // opened without data

    // The second row differs from the first in case and in trailing blanks, and must find the same
    // queries.
    struct Case {
        const char* module;
        const char* formName;
        const char* user;
        const char* defaultQuery; // "" when the user has none
    } const cases[] = {
        {"QV", "BugsListForm", "", "000001"},
        {"qv", "BUGSLISTFORM  ", "", "000001"}, // names of classes without regard to case
        {"QV", "BugsListForm", "000007", ""},
        {"LR", "BugsListForm", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formName);
        // The call carries only key values and no cursor name, so the view to be filled is
        // selected first.
        form.select("v_glfltusr");
        procs.call("glfltusrmodulefrmuseridrequery", {rt::Value(c.module), rt::Value(c.formName), rt::Value(c.user)});
        // A user without a default leaves the view without a current row. That is turned into an
        // empty text to match the table.
        EXPECT_EQ(defaults.hasCurrentRow() ? defaults.value("cfilterid").toString().trimmed() : QString(),
                  QString::fromLatin1(c.defaultQuery));
        form.select("v_glfilter");
        // The default found above narrows this look-up. With 000001 only that query comes back;
        // with no id, all the queries of the form do, which are two for QV and none for LR.
        procs.call("glfiltercidmodulefrmrequery", {rt::Value(c.defaultQuery), rt::Value(c.module), rt::Value(c.formName)});
        QStringList names;
        for (saved.goTop(); !saved.eof(); saved.skip(1)) names << saved.value("cquerynm").toString().trimmed();
        const bool sameModule = QString::fromLatin1(c.module).compare("QV", Qt::CaseInsensitive) == 0;
        if (*c.defaultQuery) {
            EXPECT_EQ(names, QStringList{"Open bugs"}); // the one query of that id
            saved.goTop();
            EXPECT_EQ(saved.value("mfilter").toString(), "( BUGS.SOLVED = .F. )");
            EXPECT_EQ(saved.value("morder").toString(), "BUGS.bugdate DESC");
        } else {
            EXPECT_EQ(names, sameModule ? QStringList({"Open bugs", "Velkar bugs"}) : QStringList());
        }
    }
}
