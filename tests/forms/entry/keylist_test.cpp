/*
 * Opens an entry form on a list of keys handed over as a free table and checks that it moves,
 * adds, saves and deletes within that list. listFile() writes the table; openWith() passes its
 * path on and runs the form, which takes the keys into its own cursor c_keys. That cursor is then
 * the main data source and v_Bugs follows it, so the tests compare key() with bugKey() after a
 * step. When the list cannot be used, v_Bugs itself is the main source.
 */
#include "forms/entry/bugsentryform.h"

#include "core/data/cdataenvironment.h"
#include "platform/table/freetable.h"
#include "platform/ui/application.h"

using namespace bugstest;
using namespace recordstatus;

namespace {

// An entry form opened from a filtered list: the list form leaves the keys of its rows in a free
// table and hands its name over in goApp->clistcursordbfname.
class KeyList : public EntryFormTest {
protected:
    void TearDown() override {
        // A test may install a handler that refers to its local variables. They are gone once the
        // body ends, so the handler is removed before the base class tears down.
        rt::ui::Application::setErrorHandler({});
        EntryFormTest::TearDown();
    }

    // The list's file: the key and a section of each row, in the order given; a key written
    // "-000003" is in the file marked deleted.
    QString listFile(const QStringList& keys, const char* keyField = "cid",
                     const QString& name = QStringLiteral("list.dbf")) {
        const QString path = dir.path() + QLatin1Char('/') + name;
        rt::FreeTable t;
        t.create(path, {{QString::fromLatin1(keyField), 'C', 6}, {QStringLiteral("SECTION"), 'C', 30}});
        for (const QString& k : keys) {
            // The "-" is only a sign to this helper and is cut off below; with it the key would
            // not fit the six characters of the column.
            const bool deleted = k.startsWith(QLatin1Char('-'));
            t.append({{QString::fromLatin1(keyField), rt::Value(deleted ? k.mid(1) : k)},
                      {QStringLiteral("SECTION"), rt::Value(QStringLiteral("as listed"))}});
            // The appended row is the current one, so this marks the row just written.
            if (deleted) t.deleteRecord();
        }
        t.close();
        return path;
    }
    BugsEntryForm* openWith(const QString& listFileName) {
        // Set before DoForm, because the form reads the name while it opens. If the active form is
        // of another class the result is null, which the callers assert on.
        goApp->clistcursordbfname = listFileName;
        EXPECT_EQ(DoForm(QStringLiteral("BugsKeyListForm")), QVariant(true));
        return dynamic_cast<BugsEntryForm*>(CBaseForm::activeform());
    }
    // Only for a form whose list was read: the cursor is dereferenced without a test.
    static rt::Cursor& keys(CBaseForm* f) { return *f->datasession().cursor("c_keys"); }
    static QString key(CBaseForm* f) { return keys(f).value("cid").toString(); }
    static QString bugKey(CBaseForm* f) { return bugs(f).value("cid").toString(); }
    // The keys of the list's rows that are not deleted, in order.
    static QStringList listed(rt::Cursor& c) {
        // Rows count from 1, deleted ones included. The walk leaves the cursor on the last row, so
        // a test that navigates afterwards must already stand there or place the form again.
        QStringList all;
        for (int n = 1; n <= c.recCount(); ++n) {
            c.go(n);
            if (!c.isDeleted()) all << c.value("cid").toString();
        }
        return all;
    }
};

} // namespace

TEST_F(KeyList, TheFormMovesOverExactlyTheListedKeysAndTheViewFollows) {
    BugsEntryForm* f = openWith(listFile({"000002", "-000003", "000004", "000005"}));
    ASSERT_TRUE(f);
    // Used up by the opening, so that the next form does not take the same list.
    EXPECT_TRUE(goApp->clistcursordbfname.isEmpty());
    EXPECT_EQ(f->getmaindatasourcealias(), "c_keys");
    EXPECT_EQ(f->datasession().cursor("xSysLst"), nullptr);
    EXPECT_EQ(f->datasession().cursor("c_keys1"), nullptr);
    // Only the key is taken over, not the file's SECTION column. The cursor is writable and listed
    // in aUpdateCursors because adding and deleting bugs changes it as well.
    ASSERT_EQ(keys(f).fields().size(), 1);
    EXPECT_EQ(keys(f).fields().first().name.toLower(), "cid");
    EXPECT_EQ(keys(f).buffering(), rt::Buffering::OptimisticRow);
    EXPECT_FALSE(keys(f).isReadOnly());
    EXPECT_TRUE(f->oDataEnvironment->aUpdateCursors.contains(CDataEnvironment::SaveListRow{"c_keys", false}));
    EXPECT_EQ(key(f), "000002");
    EXPECT_EQ(bugKey(f), "000002");
    EXPECT_TRUE(f->lbof);
    EXPECT_FALSE(f->leof);

    // The letters of enabled stand for Top, Prior, Next and Bottom, with "-" for a disabled
    // button. Next goes from 000002 past the deleted 000003 to 000004. Arriving on 000005 already
    // reports AtLast, not the click after it. Prior on 000002 does nothing, although the view
    // holds a bug before it.
    struct Step {
        const char* button;
        int code;
        const char* key;
        const char* enabled;
    } const steps[] = {
        {"cmdNext", Done, "000004", "TPNB"},    {"cmdNext", AtLast, "000005", "TP--"},
        {"cmdPrior", Done, "000004", "TPNB"},   {"cmdTop", AtFirst, "000002", "--NB"},
        {"cmdPrior", NothingDone, "000002", "--NB"}, {"cmdBottom", AtLast, "000005", "TP--"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        EXPECT_EQ(click(f, s.button), s.code);
        EXPECT_EQ(key(f), s.key);
        EXPECT_EQ(bugKey(f), s.key); // the main view on the same bug
        EXPECT_EQ(navigation(f), s.enabled);
    }
    EXPECT_EQ(listed(keys(f)), (QStringList{"000002", "000004", "000005"}));
}

TEST_F(KeyList, AHandedKeyPlacesTheFormOnItsRowOfTheList) {
    // The key is looked up within the list: 000004 is the second of three rows, hence neither lbof
    // nor leof.
    goApp->cKeyFieldValue = "000004";
    BugsEntryForm* f = openWith(listFile({"000002", "000004", "000005"}));
    ASSERT_TRUE(f);
    EXPECT_TRUE(goApp->cKeyFieldValue.isEmpty());
    EXPECT_EQ(key(f), "000004");
    EXPECT_EQ(title(f), "Settings");
    EXPECT_FALSE(f->lbof);
    EXPECT_FALSE(f->leof);
}

TEST_F(KeyList, SaveCopiesTheRowIntoTheListAndCommitsBoth) {
    BugsEntryForm* f = openWith(listFile({"000002", "000004"}));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->new_(), Done);
    // New adds a row to both cursors: the list grows from 2 to 3, while the view's row already has
    // its key.
    EXPECT_EQ(keys(f).recCount(), 3);
    EXPECT_EQ(key(f).trimmed(), ""); // the new list row waits for the save
    EXPECT_EQ(bugKey(f), "000006");
    bugs(f).setValue("section", rt::Value("Added from the list"));
    EXPECT_EQ(f->save(), Done);
    EXPECT_EQ(sectionInFile(file, "000006"), "Added from the list");
    EXPECT_EQ(key(f), "000006");
    EXPECT_EQ(keys(f).fieldStateText(), "11"); // committed, nothing pending

    // Saving a row that was in the list before must keep its key and add no second row; the three
    // keys at the end prove it.
    EXPECT_EQ(f->first(), AtFirst);
    EXPECT_EQ(title(f), "Crash cost report");
    bugs(f).setValue("section", rt::Value("Edited in the list"));
    EXPECT_EQ(f->save(), Done);
    EXPECT_EQ(sectionInFile(file, "000002"), "Edited in the list");
    EXPECT_EQ(key(f), "000002");
    EXPECT_EQ(keys(f).fieldStateText(), "11");
    EXPECT_EQ(f->bottom(), AtLast);
    EXPECT_EQ(bugKey(f), "000006");
    EXPECT_EQ(listed(keys(f)), (QStringList{"000002", "000004", "000006"}));
}

TEST_F(KeyList, AListThatCannotBeReadIsReportedAndTheFormWorksOnItsView) {
    // The handler fills this through a reference. It is emptied for each case, so the comparison
    // demands exactly one error, or none.
    QList<int> reported;
    rt::ui::Application::setErrorHandler([&](const rt::Error& e) { reported << e.number(); });
    struct Case {
        const char* name;
        QString file;
        int error; // 0: nothing to report
    } const cases[] = {
        {"no file handed", QString(), 0},
        {"a file that is not there", dir.path() + "/gone.dbf", rt::errc::FileNotFound},
        {"a file without the key column", listFile({"000002"}, "ckey"), rt::errc::FieldNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reported.clear();
        BugsEntryForm* f = openWith(c.file);
        ASSERT_TRUE(f);
        EXPECT_EQ(reported, c.error ? QList<int>{c.error} : QList<int>{});
        EXPECT_TRUE(goApp->clistcursordbfname.isEmpty());
        EXPECT_TRUE(f->clistcursoralias.isEmpty());
        EXPECT_EQ(f->datasession().cursor("xSysLst"), nullptr);
        EXPECT_EQ(f->getmaindatasourcealias(), "v_Bugs");
        // Without a list, Next moves over the view from its first bug to the second.
        EXPECT_EQ(f->next(), Done);
        EXPECT_EQ(title(f), "Crash cost report");
        closeAll();
    }
}

TEST_F(KeyList, TheHandedFileIsReadAndNoOtherCursorIsReadOrClosed) {
    BugsEntryForm* f = open();
    ASSERT_TRUE(f);
    rt::DataSession& s = f->datasession();
    // Cursors of the form under the names the key list once borrowed.
    s.open(rt::Cursor::freeTable(listFile({"000005", "000001"}, "cid", "other.dbf")), "xSysLst");
    s.open(rt::Cursor::freeTable(listFile({"000003"}, "cid", "third.dbf")), "c_other1");
    // Taken before the call: the aliases open now and the one to be created. Both sides are
    // sorted, so the order of aliases() does not matter.
    QStringList expected = s.aliases() << "c_other";
    expected.sort();
    // Selected on purpose, to show that the call leaves the selection as it was.
    s.select("v_Bugs");
    f->createprimarykeycursor(listFile({"000002", "000004"}), "c_other");
    EXPECT_EQ(s.selected().alias(), "v_Bugs");
    ASSERT_TRUE(s.cursor("c_other"));
    EXPECT_EQ(listed(*s.cursor("c_other")), (QStringList{"000002", "000004"}));
    ASSERT_TRUE(s.cursor("xSysLst"));
    // The three files hold different keys, so reading the wrong one would show.
    EXPECT_EQ(listed(*s.cursor("xSysLst")), (QStringList{"000005", "000001"}));
    ASSERT_TRUE(s.cursor("c_other1"));
    EXPECT_EQ(listed(*s.cursor("c_other1")), QStringList{"000003"});
    QStringList aliases = s.aliases();
    aliases.sort();
    EXPECT_EQ(aliases, expected); // no work cursor left behind
}

TEST_F(KeyList, DeleteRemovesTheBugAndItsKeyAndTheFormGoesOnOverTheRest) {
    BugsEntryForm* f = openWith(listFile({"000002", "000004", "000005"}));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->next(), Done);
    // The answer must be queued before delete_ asks. After the middle key 000004 goes, the form
    // stands on the one that followed it.
    ui.messageBox.queueAnswer(rt::ui::answer::Yes);
    EXPECT_EQ(f->delete_(), Done);
    EXPECT_EQ(key(f), "000005");
    EXPECT_EQ(bugKey(f), "000005");
    EXPECT_EQ(bugsInFile(file), 4);
    // listed() ends on 000005, where the form already stands, so the next delete still meets that
    // key.
    EXPECT_EQ(listed(keys(f)), (QStringList{"000002", "000005"}));
    ui.messageBox.queueAnswer(rt::ui::answer::Yes);
    // No row follows 000005, so the form steps back to 000002.
    EXPECT_EQ(f->delete_(), Done);
    EXPECT_EQ(key(f), "000002");
    EXPECT_EQ(bugKey(f), "000002");
    // Deleting the last key asks twice, and the answers are used in this order. Of five bugs,
    // three are gone; the two that were not in the list stay.
    ui.messageBox.queueAnswer(rt::ui::answer::Yes);
    ui.messageBox.queueAnswer(rt::ui::answer::No);
    EXPECT_EQ(f->delete_(), LastDeleted);
    EXPECT_TRUE(f->lbof && f->leof);
    EXPECT_EQ(bugsInFile(file), 2);
    EXPECT_EQ(f->next(), AtLast);
}
