// A plain list form over the sample bugs, through its real grid, cells, search box and toolbar:
// what it shows, the type-ahead search (a new search and its continuation), opening the entry form
// on the chosen bug and coming back to the change, display only, and delete.
#include "forms/lists/bugslists.h"

#include "forms/typeaheadsearch.h"

#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/cgridcolumn.h"
#include "core/app/capplication.h"
#include "core/basecontrols/ctextbox.h"
#include "core/strings/stringtables.h"
#include "platform/ui/messageboxstyle.h"
#include "platform/ui/scriptedwaitwindow.h"

#include <QFontMetrics>
#include <QHeaderView>

using namespace liststest;

namespace {

class PlainList : public ListFormTest {
protected:
    void SetUp() override {
        ListFormTest::SetUp();
        f = open("BugsPlainListForm");
        ASSERT_TRUE(f);
        f->grdList->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(focus(), static_cast<QWidget*>(f->grdList));
    }
    // Types a text into the list as the user does: its first character opens the search box.
    void search(const QString& text) {
        type(text.left(1));
        deliverKeys();
        ASSERT_EQ(focus(), static_cast<QWidget*>(f->txtSearch)) << text.toStdString();
        if (text.size() > 1) type(text.mid(1));
        key(Qt::Key_Return);
    }
    clistform* f = nullptr;
};

} // namespace

TEST_F(PlainList, ShowsItsCursorWithTheListButtonsAndColumnsAsWideAsTheirData) {
    const QStringList shown = rows(f);
    ASSERT_EQ(shown.size(), 5);
    EXPECT_TRUE(shown[0].startsWith("Velkar|Belt use wizard|")) << shown[0].toStdString();
    EXPECT_TRUE(shown[4].startsWith("Drumsey|Lives-saved chart|")) << shown[4].toStdString();
    EXPECT_EQ(currentKey(f), "000001");
    EXPECT_EQ(currentRow(f), 0);
    for (const char* kept : {"cmdNew", "cmdEdit", "cmdDisplay", "cmdSearch", "cmdFilter", "cmdDelete", "cmdExit"})
        EXPECT_TRUE(f->toolbar()->button(kept)) << kept;
    for (const char* gone : {"cmdTop", "cmdPrior", "cmdNext", "cmdBottom", "cmdSave", "cmdDiscard", "cmdPrint",
                             "cmdRegister"})
        EXPECT_FALSE(f->toolbar()->button(gone)) << gone;
    // Each column is as wide as its field in characters of the form's font, at least 50 pixels.
    const int average = QFontMetrics(f->font()).averageCharWidth();
    EXPECT_EQ(f->grdList->columnWidth(0), std::max(20 * average, 50));
    EXPECT_EQ(f->grdList->columnWidth(1), std::max(30 * average, 50));
    EXPECT_EQ(f->grdList->columnWidth(2), std::max(8 * average, 50));
    // Every column's cell is the list's own, and the grid fills the form.
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(f->grdList->cell(k));
        EXPECT_EQ(f->grdList->cell(k)->objectName(), "ListText");
        EXPECT_EQ(f->grdList->cell(k)->property("Class").toString(), "CListFormTextBox");
    }
    EXPECT_EQ(f->grdList->geometry(), QRect(0, 0, f->width(), f->height()));
    EXPECT_FALSE(f->txtSearch->isVisible());
}

TEST_F(PlainList, MovingInTheGridMovesTheRecordPointerAndTheCellsKeepTheFormsRowAndColumn) {
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(currentKey(f), "000003");
    EXPECT_EQ(f->ncurrentrec, 3);
    key(Qt::Key_Right);
    EXPECT_EQ(f->ncolumn, 2);
    EXPECT_TRUE(f->grdList->column(2)->HeaderBold);
    EXPECT_FALSE(f->grdList->column(1)->HeaderBold);
    EXPECT_TRUE(f->grdList->model()->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(currentKey(f), "000005");
    EXPECT_EQ(currentRow(f), 4);
    // The column the user moved keeps its place in the search: ncolumn is the display position.
    f->grdList->horizontalHeader()->moveSection(1, 0);
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    EXPECT_EQ(f->ncolumn, 1);
}

TEST_F(PlainList, TypeAheadSearchesTheColumnNewlyOrOnFromTheCurrentRow) {
    struct Step {
        const char* typed;
        const char* key;       // the bug the list is on afterwards
        bool notFound;
    } const steps[] = {
        {"v", "000002", false},   // the first search goes on from the row after the current one
        {"v", "000002", true},    // the same text again: no later Velkar; the list stays
        {"d", "000004", false},   // a new text: from the first row
        {"dr", "000004", false},  // a text the previous one does not begin with is new
        {"d", "000005", false},   // one the previous one begins with goes on
        {"ZOVAVE", "000003", false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        ui.messageBox.forget();
        search(QString::fromLatin1(s.typed));
        EXPECT_EQ(currentKey(f), s.key);
        EXPECT_EQ(focus(), static_cast<QWidget*>(f->grdList));
        EXPECT_FALSE(f->txtSearch->isVisible());
        EXPECT_EQ(boxes(), s.notFound ? QStringList{"Project not found.."} : QStringList());
        if (s.notFound) {
            EXPECT_EQ(ui.messageBox.last().style, 16);
        }
    }
    // In another column, a search over its field; "+" starts a search in a list too.
    key(Qt::Key_Right);
    search("cr");
    EXPECT_EQ(currentKey(f), "000002");
    type("+");
    deliverKeys();
    EXPECT_EQ(focus(), static_cast<QWidget*>(f->txtSearch));
    EXPECT_EQ(f->txtSearch->text().trimmed(), "+");
}

TEST_F(PlainList, EditOpensTheEntryFormOnTheChosenBugAndTheListShowsTheSavedChange) {
    key(Qt::Key_Down);
    key(Qt::Key_Down); // 000003
    click(f, "cmdEdit");
    auto* entry = dynamic_cast<cEntryForm*>(CBaseForm::activeform());
    ASSERT_TRUE(entry);
    ASSERT_NE(entry, static_cast<CBaseForm*>(f));
    rt::Cursor& bug = cursor(entry, "v_Bugs");
    EXPECT_EQ(bug.value("cid").toString(), "000003");
    EXPECT_EQ(f->nrecordno, 3);
    EXPECT_TRUE(app->app.cKeyFieldName.isEmpty()); // taken by the entry form
    // The third bug is skipped and cannot be changed (the tests' trigger): another one is.
    entry->first();
    bug.setValue("section", rt::Value("Belt wizard, state page"));
    EXPECT_EQ(entry->save(), 0);
    entry->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(CBaseForm::activeform(), f);
    EXPECT_TRUE(rows(f)[0].startsWith("Velkar|Belt wizard, state page|")) << rows(f)[0].toStdString();
    // Back on the row it left for the entry form.
    EXPECT_EQ(currentKey(f), "000003");
    EXPECT_EQ(f->nrecordno, 0);
}

TEST_F(PlainList, DisplayOpensTheBugForDisplayOnlyAndNewOpensANewOne) {
    key(Qt::Key_Down);
    click(f, "cmdDisplay");
    auto* entry = dynamic_cast<cEntryForm*>(CBaseForm::activeform());
    ASSERT_TRUE(entry && entry != static_cast<CBaseForm*>(f));
    EXPECT_EQ(cursor(entry, "v_Bugs").value("cid").toString(), "000002");
    EXPECT_TRUE(entry->ldisplaymode);
    EXPECT_EQ(entry->toolbar()->membernames(), QStringList{"cmdExit"});
    EXPECT_FALSE(app->app.lDisplayOnly);
    entry->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    click(f, "cmdNew");
    entry = dynamic_cast<cEntryForm*>(CBaseForm::activeform());
    ASSERT_TRUE(entry && entry != static_cast<CBaseForm*>(f));
    EXPECT_TRUE(entry->leof);
    EXPECT_EQ(cursor(entry, "v_Bugs").value("cid").toString(), "000006"); // a new row with its new key
    EXPECT_FALSE(app->app.lopenforminnewmode);
}

TEST_F(PlainList, NewIsFalseWhenThereIsNoFormOrItIsRefusedAndHandsNothingOnThen) {
    f->cformtorun.clear();
    EXPECT_FALSE(f->new_());
    f->cformtorun = "BugEntryForm";
    // A user who may not open the entry form.
    app->app.lmasteruser = false;
    app->app.aForms = {{"BUGENTRYFORM", false}};
    EXPECT_FALSE(f->new_());
    EXPECT_EQ(boxes(), QStringList{"Security restriction !"});
    EXPECT_FALSE(app->app.lopenforminnewmode);
    f->edit();
    EXPECT_TRUE(app->app.cKeyFieldName.isEmpty());
    EXPECT_TRUE(app->app.cKeyFieldValue.isEmpty());
    EXPECT_EQ(CBaseForm::activeform(), f);
}

TEST_F(PlainList, DeleteAsksAndDeletesTheBugOrKeepsItWhenTheDatabaseRefuses) {
    struct Case {
        int answer;
        const char* key;  // the bug deleted
        int code;
        int bugsLeft;
        const char* box;  // the message after the question, "" for none
    } const cases[] = {
        {rt::ui::answer::No, "000002", -3, 5, ""},
        {rt::ui::answer::Yes, "000002", 0, 4, ""},
        // The tests' trigger keeps a skipped bug (000003): the user is told, the bug stays.
        {rt::ui::answer::Yes, "000003", -6, 4, "*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ui.messageBox.forget();
        rt::Cursor& bugs = cursor(f, "v_Bugs");
        bugs.locate([&](const rt::RowView& r) { return r.value("cid").toString() == c.key; });
        f->grdList->Refresh();
        const QString key = currentKey(f);
        ASSERT_EQ(key, c.key);
        ui.messageBox.queueAnswer(c.answer);
        EXPECT_EQ(click(f, "cmdDelete"), c.code);
        EXPECT_EQ(bugstest::bugsInFile(bugsFile), c.bugsLeft);
        EXPECT_EQ(ui.messageBox.shown().value(0).text, GetString("DELETEREC_LOC"));
        EXPECT_EQ(ui.messageBox.shown().size(), *c.box ? 2 : 1);
        EXPECT_EQ(rows(f).size(), c.bugsLeft);
        EXPECT_EQ(bugstest::sectionInFile(bugsFile, key) != "<none>", c.code != 0) << key.toStdString();
        if (c.code == 0) {
            EXPECT_EQ(currentKey(f), "000001");
        }
    }
    EXPECT_TRUE(ui.waitWindow.shown().isEmpty() ||
                ui.waitWindow.shown().last().text != "Record deleted"); // not for the refused one
}
