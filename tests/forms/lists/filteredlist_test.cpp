// The filtered list of the sample bugs: the list table its query fills from the user's default
// saved query, sorting by a column, stored queries that are refused, the entry form walking the
// list's keys and the rebuild after its save, a navigation list's handed set, delete, and the
// list files going with the form.
#include "forms/lists/bugslists.h"

#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/cgridcolumn.h"
#include "core/app/capplication.h"
#include "platform/ui/messageboxstyle.h"
#include "core/strings/stringtables.h"

#include <QFileInfo>

using namespace liststest;

namespace {

class FilteredList : public ListFormTest {
protected:
    QStringList keys(clistform* f) {
        QStringList out;
        rt::Cursor* c = f->grdList->recordcursor();
        if (!c) return out;
        for (int recNo : c->visibleRecNos()) out << c->valueAt(recNo, c->fieldIndex("cid")).toString().trimmed();
        return out;
    }
    // Writes the strings of the sample default query (000001) as another user of the module
    // might have saved them.
    void storeDefaultQuery(const QString& filter, const QString& having, const QString& order) {
        auto db = rt::Database::open(dir.filePath("GLFILTER.DBC"));
        auto st = db->connection().prepare("UPDATE GLFilter SET mfilter = ?, mhaving = ?, morder = ? WHERE cid = '000001'");
        st->bind(1, rt::Value(filter));
        st->bind(2, rt::Value(having));
        st->bind(3, rt::Value(order));
        st->execute();
    }
};

const QStringList kAll{"000001", "000002", "000003", "000004", "000005"};

} // namespace

TEST_F(FilteredList, OpensWithTheUsersDefaultQueryOrEveryRowWithoutOne) {
    clistform* f = open("BugsListForm");
    ASSERT_TRUE(f);
    // The master login's default: the open bugs, newest first.
    EXPECT_EQ(keys(f), (QStringList{"000005", "000003", "000002"}));
    EXPECT_EQ(f->grdList->RecordSource, "c_buglist");
    EXPECT_TRUE(rows(f)[0].startsWith("Drumsey|Lives-saved chart|")) << rows(f)[0].toStdString();
    // The strings describe only filters chosen later.
    EXPECT_EQ(f->cfilterstring, ".T.");
    EXPECT_EQ(f->chavingstring, ".T.");
    EXPECT_EQ(f->corderstring, "1");
    EXPECT_FALSE(f->lnavigationfilter);
    const QString file = app->app.clistcursordbfname;
    EXPECT_TRUE(file.isEmpty());
    closeAll();

    app->app.cuserkeyid = "000009"; // a user without a default
    f = open("BugsListForm");
    ASSERT_TRUE(f);
    EXPECT_EQ(keys(f), kAll);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(FilteredList, AStoredQueryThatIsRefusedIsReportedAndTheListOpensUnfiltered) {
    struct Case {
        const char* filter;
        const char* having;
        const char* order;
        const char* reason; // a piece of the message
    } const cases[] = {
        {"( SOLVED = .F. ); DELETE FROM BUGS", "", "", "';'"},
        {"( SOLVED = .F. ) -- ", "", "", "'--'"},
        {"( SECTION = 'x' /* */ )", "", "", "'/*'"},
        {"( SOLVED = .F. ) OR ( 1 = 1 )", "", "", "is not a term"},
        {"( CPASSWORD = 'x' )", "", "", "CPASSWORD"},
        {"( SQLITE_VERSION() = 'x' )", "", "", "SQLITE_VERSION() = 'x'"},
        {"( SECTION = PROJECT )", "", "", "SECTION = PROJECT"},
        {".T.", "( PROJECT = 'Velkar'; )", "", "';'"},
        {".T.", "", "bugdate; DROP TABLE BUGS", "';'"},
        {".T.", "", "nosuchfield", "nosuchfield"},
        {"( SOLVED = 1e999 )", "", "", "'e'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter + std::string(" | ") + c.having + " | " + c.order);
        ui.messageBox.forget();
        storeDefaultQuery(c.filter, c.having, c.order);
        clistform* f = open("BugsListForm");
        ASSERT_TRUE(f);
        EXPECT_EQ(keys(f), kAll);
        ASSERT_EQ(ui.messageBox.shown().size(), 1);
        EXPECT_TRUE(ui.messageBox.last().text.startsWith("The filter cannot be used: ")) << ui.messageBox.last().text.toStdString();
        EXPECT_TRUE(ui.messageBox.last().text.contains(QString::fromLatin1(c.reason))) << ui.messageBox.last().text.toStdString();
        EXPECT_EQ(bugstest::bugsInFile(bugsFile), 5);
        closeAll();
    }
}

TEST_F(FilteredList, SortingByAColumnCopiesTheListInThatOrder) {
    app->app.cuserkeyid = "000009";
    clistform* f = open("BugsListForm");
    ASSERT_TRUE(f);
    const QString before = app->app.clistcursordbfname;
    f->gridorder(f->grdList->column(2), false);
    EXPECT_EQ(keys(f), (QStringList{"000001", "000002", "000003", "000005", "000004"}));
    EXPECT_EQ(f->corderstring, "SECTION");
    f->gridorder(f->grdList->column(3), true);
    EXPECT_EQ(keys(f), (QStringList{"000005", "000004", "000003", "000002", "000001"}));
    EXPECT_EQ(f->corderstring, "BUGDATE DESC");
    // A field the list table lacks changes nothing.
    f->gridorder(f->grdList->column(1), false, "c_buglist.cother");
    EXPECT_EQ(f->corderstring, "BUGDATE DESC");
    EXPECT_EQ(keys(f), (QStringList{"000005", "000004", "000003", "000002", "000001"}));
    // The grid shows the new table's rows in all its columns.
    EXPECT_TRUE(rows(f)[0].startsWith("Drumsey|Lives-saved chart|")) << rows(f)[0].toStdString();
    EXPECT_EQ(f->grdList->column(1)->ControlSource, "c_buglist.project");
}

TEST_F(FilteredList, TheEntryFormWalksTheListsKeysAndTheListIsRebuiltAfterItsSave) {
    clistform* f = open("BugsListForm"); // 000005, 000003, 000002
    ASSERT_TRUE(f);
    f->grdList->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_Down);
    EXPECT_EQ(currentKey(f), "000003");
    click(f, "cmdEdit");
    auto* entry = dynamic_cast<cEntryForm*>(CBaseForm::activeform());
    ASSERT_TRUE(entry && entry != static_cast<CBaseForm*>(f));
    EXPECT_EQ(entry->clistcursoralias, "c_keys");
    EXPECT_EQ(cursor(entry, "v_Bugs").value("cid").toString(), "000003");
    EXPECT_EQ(cursor(entry, "c_keys").recCount(), 3);
    EXPECT_EQ(entry->next(), -2);
    EXPECT_EQ(cursor(entry, "v_Bugs").value("cid").toString(), "000002");
    // The user solves bug 000002: it leaves the list of open bugs when the list is rebuilt.
    cursor(entry, "v_Bugs").setValue("solved", rt::Value(true));
    cursor(entry, "v_Bugs").setValue("solvedby", rt::Value("Ben Osei"));
    EXPECT_EQ(entry->save(), 0);
    entry->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(CBaseForm::activeform(), f);
    // The rebuild uses the current strings: every row, since the user has not filtered yet.
    EXPECT_EQ(keys(f), kAll);
    EXPECT_TRUE(rows(f)[1].endsWith("|.T.")) << rows(f)[1].toStdString();
}

TEST_F(FilteredList, DeleteDeletesTheRecordWithItsListRowOrNeither) {
    clistform* f = open("BugsListForm"); // 000005, 000003, 000002
    ASSERT_TRUE(f);
    rt::Cursor& list = *f->grdList->recordcursor();
    // The skipped bug 000003 is kept by the tests' trigger: told, and nothing goes.
    list.go(2);
    ui.messageBox.queueAnswer(rt::ui::answer::Yes);
    EXPECT_EQ(click(f, "cmdDelete"), -6);
    EXPECT_EQ(ui.messageBox.shown().size(), 2);
    EXPECT_EQ(bugstest::sectionInFile(bugsFile, "000003"), "Helmet use wizard");
    EXPECT_EQ(keys(f), (QStringList{"000005", "000003", "000002"}));
    // Bug 000002 goes from the database and from the list, in one go.
    list.go(3);
    ui.messageBox.queueAnswer(rt::ui::answer::Yes);
    EXPECT_EQ(click(f, "cmdDelete"), 0);
    EXPECT_EQ(bugstest::sectionInFile(bugsFile, "000002"), "<none>");
    EXPECT_EQ(bugstest::bugsInFile(bugsFile), 4);
    EXPECT_EQ(keys(f), (QStringList{"000005", "000003"}));
    EXPECT_EQ(currentKey(f), "000005");
    // Answered No: nothing.
    ui.messageBox.queueAnswer(rt::ui::answer::No);
    EXPECT_EQ(click(f, "cmdDelete"), -3);
    EXPECT_EQ(bugstest::bugsInFile(bugsFile), 4);
}

TEST_F(FilteredList, ANavigationListShowsTheHandedSetAndKeepsItInABackupCopy) {
    app->app.cFilterString = "( PROJECT = 'Drumsey' )";
    app->app.corderstring = "cid DESC";
    clistform* f = open("BugsListForm");
    ASSERT_TRUE(f);
    EXPECT_EQ(keys(f), (QStringList{"000005", "000004"}));
    EXPECT_TRUE(f->lnavigationfilter);
    EXPECT_TRUE(app->app.cFilterString.isEmpty()); // taken
    EXPECT_TRUE(app->app.corderstring.isEmpty());
    EXPECT_EQ(f->cnavigationfilterstring, "( PROJECT = 'Drumsey' )");
    EXPECT_EQ(f->cnavigationhavingstring, ".T.");
    // A later filter selects from the handed set, written without alias.
    f->cfilterstring = "( SOLVED = .T. )";
    f->corderstring = "1";
    f->recreatefiltercursor(false);
    EXPECT_EQ(keys(f), QStringList{"000004"});
    EXPECT_TRUE(f->datasession().cursor("c_buglistBAK"));
    // Refreshed, the handed set is made again and the filter applied to it.
    f->refreshnavigationfilters();
    EXPECT_EQ(keys(f), QStringList{"000004"});
    f->cfilterstring = ".T.";
    f->recreatefiltercursor(false);
    EXPECT_EQ(keys(f), (QStringList{"000004", "000005"})); // by the first column
}

TEST_F(FilteredList, TheListTablesGoWithTheForm) {
    app->app.cFilterString = "( PROJECT = 'Velkar' )";
    clistform* f = open("BugsListForm");
    ASSERT_TRUE(f);
    f->cfilterstring = "( SOLVED = .T. )";
    f->recreatefiltercursor(false);
    QStringList files;
    for (const char* alias : {"c_buglist", "c_buglistBAK"}) {
        rt::Cursor* c = f->datasession().cursor(alias);
        ASSERT_TRUE(c) << alias;
        files << QDir::temp().absoluteFilePath(c->source() + ".tmp");
        EXPECT_TRUE(QFileInfo::exists(files.last())) << files.last().toStdString();
    }
    // A change pending in the list table is dropped with it.
    f->grdList->recordcursor()->setValue("section", rt::Value("changed"));
    f->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QString& file : files) EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_EQ(bugstest::sectionInFile(bugsFile, "000001"), "Belt use wizard");
}
