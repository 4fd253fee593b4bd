/*
 * Runs posting and unposting against a real database file through a parameterized view that shows
 * the rows of one origin. Each test calls the procedure, then reads the file through a separate
 * handle, so that it sees what was really written and not what the view still buffers. The tests
 * also check what must hold after success and failure alike: the selected work area is the one
 * from before, and no transaction is left open. The successful and the refused posting run under
 * both row and table buffering.
 */
#include "core/procs/postingprocs.h"
#include "core/strings/stringtables.h"
#include "platform/data/datafixture.h"
#include "platform/ui/scriptedui.h"
#include "support/runtreecopy.h"

#include <QMap>

using namespace datatest;

namespace {

using Rows = QList<QList<rt::Value>>;

rt::Value c(const char* s) {
    return text(s);
}
// It serves for line numbers as well as amounts, although the table keeps line numbers without
// decimals.
rt::Value n(double v) {
    return rt::Value(v, 2);
}

// LEDGER.DBC: the table posting (coriginid, corigintype, nline, namount) keyed by all but the
// amount, a record rule that refuses a negative amount, and the posting view v_posting of one
// origin, which another cursor (area 1) shares the session with.
class Posting : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath("LEDGER.DBC");
        {
            // The inner block ends the life of this handle, so the file is complete and released
            // before the session opens it.
            auto made = rt::Database::create(file);
            rt::Connection& conn = made->connection();
            conn.execute(
                "CREATE TABLE posting (coriginid CHAR(6), corigintype CHAR(3), nline NUMERIC(3,0), "
                "namount NUMERIC(10,2), PRIMARY KEY (coriginid, corigintype, nline))");
            conn.execute(
                "INSERT INTO posting VALUES ('A00001', 'INV', 1, 5), ('A00001', 'INV', 2, 6), "
                "('B00001', 'INV', 1, 7), ('A00001', 'PAY', 1, 8)");
            rt::ViewDefinition v;
            v.name = "lv_posting";
            // Only rows of the origin and type in the two parameters can be reached through the
            // view, which is why the rows of other origins must survive a posting.
            v.sql =
                "SELECT coriginid, corigintype, nline, namount FROM posting "
                "WHERE coriginid = ?vp_ledgerid AND corigintype = ?vp_ledgertype ORDER BY nline";
            v.tables = {"posting"};
            v.keyFields = {"coriginid", "corigintype", "nline"};
            // The key fields are updatable too, since posted rows have to bring their own key to
            // the file.
            v.updatableFields = {"coriginid", "corigintype", "nline", "namount"};
            made->catalog().defineView(v);
            made->catalog().setRecordRule("posting", "NotNegative", "An amount is never negative.");
        }
        // The catalog entry above holds the rule's name and message, and the code behind that name
        // is registered here under the name of the database. An amount of 0 passes, -1 is refused.
        rt::DataFunctions::registerRule("LEDGER", "NotNegative", [](const rt::RowView& r) {
            return r.value("namount").toDouble() >= 0;
        });
        rt::Database& db = session.openDatabase(file);
        session.open(rt::Cursor::create({{"cid", rt::Type::Character, 6}}), "other");
        rt::Parameters none;
        rt::setParameter(none, "vp_ledgerid", c(""));
        rt::setParameter(none, "vp_ledgertype", c(""));
        session.open(rt::Cursor::view(db, "lv_posting", none), "v_posting");
        // Another area than the view's is selected, so a procedure that forgot to select the old
        // area again would be noticed.
        session.select("other");
    }

    // "origin type line=amount" of every row in the file, in key order.
    QStringList fileRows() const {
        auto db = rt::Database::open(file);
        auto st = db->connection().prepare(
            "SELECT coriginid, corigintype, nline, namount FROM posting ORDER BY 1, 2, 3");
        QStringList rows;
        // Reading every column as a memo gives plain text for numbers too, such as "1=5".
        const rt::FieldInfo t{QString(), rt::Type::Memo};
        while (st->next())
            rows << QString("%1 %2 %3=%4")
                        .arg(st->value(0, t).toString(), st->value(1, t).toString(),
                             st->value(2, t).toString(), st->value(3, t).toString());
        return rows;
    }
    rt::Cursor& view() { return *session.cursor("v_posting"); }

    QTemporaryDir dir;
    QString file;
    rt::DataSession session;
    // Members go in reverse order: the activation ends before its session, and the session closes
    // before the folder with the file is removed.
    rt::DataSession::Activation current{session};
    rt::ui::ScriptedUi ui;
};

const QStringList kUntouched = {"A00001 INV 1=5", "A00001 INV 2=6", "A00001 PAY 1=8",
                                "B00001 INV 1=7"};

// The same postings with the view buffered by row and by table.
class PostingBuffered : public Posting, public ::testing::WithParamInterface<rt::Buffering> {
protected:
    void SetUp() override {
        // The view has to be open before its buffering can be set.
        Posting::SetUp();
        view().setBuffering(GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(RowAndTable, PostingBuffered,
                         ::testing::Values(rt::Buffering::OptimisticRow,
                                           rt::Buffering::OptimisticTable));

} // namespace

TEST_P(PostingBuffered, PostingReplacesTheRowsOfItsOriginOnly) {
    EXPECT_EQ(
        DoPosting({{c("A00001"), c("INV"), n(1), n(10)}, {c("A00001"), c("INV"), n(3), n(30)}},
                  "V_POSTING", true),
        0);
    EXPECT_EQ(fileRows(), (QStringList{"A00001 INV 1=10", "A00001 INV 3=30", "A00001 PAY 1=8",
                                       "B00001 INV 1=7"}));
    EXPECT_EQ(session.selectedArea(), session.areaOf("other"));
    EXPECT_FALSE(view().hasPendingChanges());
    EXPECT_EQ(session.transactionLevel(), 0);
}

TEST_F(Posting, UnpostingRemovesTheRowsOfItsOrigin) {
    EXPECT_EQ(DoUnPosting({c("A00001"), c("INV"), n(99)}, "v_posting"), 0);
    EXPECT_EQ(fileRows(), (QStringList{"A00001 PAY 1=8", "B00001 INV 1=7"}));
    EXPECT_EQ(session.selectedArea(), session.areaOf("other"));
}

TEST_P(PostingBuffered, AFailedPostingWritesNothingAndKeepsTheViewsChanges) {
    // The refused row stands between two good ones, so there is work before and after the failure
    // that must not reach the file.
    const Rows rows = {{c("A00001"), c("INV"), n(1), n(10)},
                       {c("A00001"), c("INV"), n(2), n(-1)},
                       {c("A00001"), c("INV"), n(3), n(30)}};
    EXPECT_EQ(DoPosting(rows, "v_posting", true), rt::errc::RecordRule);
    EXPECT_EQ(fileRows(), kUntouched); // the deletes were undone with the rest
    // The undone transaction does not clear the view's buffer: the caller still has the changes
    // and must revert or correct them.
    EXPECT_TRUE(view().hasPendingChanges());
    EXPECT_EQ(session.transactionLevel(), 0);
    EXPECT_EQ(session.selectedArea(), session.areaOf("other"));
}

TEST_F(Posting, AViewThatIsNotOpenIsReportedAndNothingChanges) {
    RunTreeCopy tree; // the guard's message comes from the string table
    rt::fs::setCurrentFolder(tree.path());
    EXPECT_EQ(DoPosting({{c("A00001"), c("INV"), n(1), n(10)}}, "v_nosuch", true), rt::errc::AliasNotFound);
    ASSERT_EQ(ui.messageBox.shown().size(), 1);
    EXPECT_EQ(ui.messageBox.last().text, "The table asked for is not open.");
    EXPECT_EQ(DoUnPosting({c("A00001"), c("INV")}, "v_nosuch"), rt::errc::AliasNotFound);
    // The string tables are released while the copied tree they were read from still exists.
    releaseStringTables();
    EXPECT_EQ(fileRows(), kUntouched);
    EXPECT_EQ(session.selectedArea(), session.areaOf("other"));
}

TEST_F(Posting, PendingChangesOfTheViewStopThePostingBeforeItStarts) {
    view().appendBlank();
    EXPECT_EQ(DoPosting({{c("A00001"), c("INV"), n(1), n(10)}}, "v_posting", true),
              rt::errc::UncommittedChanges);
    EXPECT_EQ(fileRows(), kUntouched);
    // The row appended by the test is still pending: the refusal neither writes nor discards what
    // was in the view.
    EXPECT_TRUE(view().rowHasPendingChanges());
}
