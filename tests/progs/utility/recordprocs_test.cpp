/*
 * Checks the procedures that work on the records of the current session: drawing new keys, telling
 * new rows from saved ones, copying a query into a writable cursor, merging cursors and binding
 * controls to fields. The fixture opens a view over the person table and makes its session the
 * current one, because the procedures take no session and find it that way. Temporary file names,
 * file sizes and the message for unfinished functions are checked here as well. Where a key is
 * drawn, the order of calls matters, since every draw advances the same sequence.
 */
#include "core/basecontrols/ccontainerwidget.h"
#include "core/basecontrols/ceditbox.h"
#include "core/basecontrols/ctextbox.h"
#include "core/data/recordprocs.h"
#include "core/strings/stringtables.h"
#include "platform/data/datafixture.h"
#include "platform/ui/scriptedui.h"
#include "platform/ui/sessioncontrolsources.h"
#include "support/runtreecopy.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>

using namespace datatest;
using rt::Cursor;

namespace {

// A form's session over PEOPLE.DBC whose person.cid takes its default from NEWID.
class RecordProcs : public PeopleTest {
protected:
    void SetUp() override {
        PeopleTest::SetUp();
        // The default belongs to the table's field, not to the view. A row appended to the view
        // starts with an empty key, and GetNewPrimaryKeyValue has to fill it from this source.
        db->catalog().setFieldDefault("person", "cid", "NEWID");
        session.open(Cursor::view(*db, "lv_person"), "v_person");
        session.select("v_person");
    }
    Cursor& view() { return *session.cursor("v_person"); }
    rt::DataSession::Activation current{session};
};

} // namespace

TEST_F(RecordProcs, NewRowOfAViewGetsItsKeyOnce) {
    Cursor& c = view();
    c.appendBlank();
    GetNewPrimaryKeyValue(true);
    EXPECT_EQ(c.value("cid").toString(), "000001");
    EXPECT_EQ(c.fieldStateText().value(), "33333"); // still new and empty
    GetNewPrimaryKeyValue(true);
    EXPECT_EQ(c.value("cid").toString(), "000001"); // a filled key stays
    // Reverting drops the row but does not give its number back: the next row gets 000002, and the
    // direct call at the end, which draws from the same sequence, gets 000003.
    c.revert();
    c.appendBlank();
    GetNewPrimaryKeyValue();
    EXPECT_EQ(c.value("cid").toString(), "000002");
    EXPECT_EQ(c.fieldStateText().value(), "34333"); // without the reset the key counts as typed
    EXPECT_EQ(GetNewIdForTable("person"), "000003");
}

TEST_F(RecordProcs, TablesAndRowsWithoutAKeySourceAreLeftAlone) {
    session.open(Cursor::table(*db, "person"), "person");
    session.select("person");
    // With row buffering the appended row stays uncommitted, so it is still a new row when the
    // procedure is called.
    session.selected().setBuffering(rt::Buffering::OptimisticRow);
    session.selected().appendBlank();
    // Appending to the table itself has already run the default, and the procedure must not draw a
    // second key over it.
    const QString drawnByTheTable = session.selected().value("cid").toString();
    GetNewPrimaryKeyValue(true);
    EXPECT_EQ(session.selected().value("cid").toString(), drawnByTheTable);
    session.selected().revert();

    // The view is already open when the default is taken away, and a row appended after that has
    // no source for its key.
    db->catalog().setFieldDefault("person", "cid", QString());
    session.select("v_person");
    view().appendBlank();
    GetNewPrimaryKeyValue(true);
    EXPECT_TRUE(rt::isEmpty(view().value("cid")));
}

TEST_F(RecordProcs, AKeyThatCannotBeDrawnIsAnErrorAndLeavesTheKeyEmpty) {
    Cursor& c = view();
    c.appendBlank();
    auto other = rt::Database::open(file);
    other->connection().begin(); // another user holds the database for writing
    // The failure reaches the caller as an error and is not swallowed, so a row without a key
    // cannot pass unnoticed.
    EXPECT_EQ(errorOf([] { GetNewPrimaryKeyValue(true); }), rt::errc::RecordNotLocked);
    EXPECT_TRUE(rt::isEmpty(c.value("cid")));
    other->connection().rollback();
}

TEST_F(RecordProcs, IsAddingAndIsNewRecord) {
    EXPECT_FALSE(IsAdding(""));
    EXPECT_FALSE(IsAdding("nosuch"));
    EXPECT_FALSE(IsNewRecord(""));
    // The two procedures differ for an unknown alias: IsAdding answers false, IsNewRecord raises
    // an error. For an empty alias both answer false.
    EXPECT_EQ(errorOf([] { IsNewRecord("nosuch"); }), rt::errc::AliasNotFound);
    EXPECT_FALSE(IsAdding("V_PERSON"));
    view().appendBlank();
    EXPECT_TRUE(IsAdding("V_PERSON"));
    EXPECT_TRUE(IsNewRecord("v_person"));
    // Nothing draws a key in this test, so the row gets one by hand before it is saved. Once
    // committed it no longer counts as new.
    view().setValue("cid", text("N00001"));
    view().commit();
    EXPECT_FALSE(IsAdding("v_person"));
    EXPECT_FALSE(IsNewRecord("v_person"));

    session.open(Cursor::table(*db, "person"), "person");
    session.cursor("person")->appendBlank(); // unbuffered: written at once
    EXPECT_FALSE(IsAdding("person"));
    EXPECT_FALSE(IsNewRecord("person"));
}

TEST_F(RecordProcs, MakeUpdatableCursorAndMerge) {
    rt::ViewDefinition q = personView("lv_names", "SELECT cid, cname FROM person ORDER BY cid",
                                      rt::WhereType::KeyOnly);
    // A view that sends no updates plays the part of a query result that is to be made writable.
    q.sendUpdates = false;
    db->catalog().defineView(q);
    session.open(Cursor::view(*db, "lv_names"), "query");
    MakeUpdatableCursor("query", "keys");
    // The source cursor is closed by the call, so only the new alias may be used from here on.
    EXPECT_EQ(session.cursor("query"), nullptr);
    EXPECT_EQ(session.selected().alias(), "v_person"); // the selected area stays selected
    Cursor& keys = *session.cursor("keys");
    EXPECT_EQ(keys.recCount(), 4);
    EXPECT_EQ(keys.buffering(), rt::Buffering::None);
    keys.setValue("cname", text("Writable"));
    EXPECT_EQ(keys.value("cname").toString(), "Writable");
    // The new cursor is a copy of its own: writing to it leaves the person table in the file as it
    // was.
    EXPECT_EQ(nameInFile(file, "P00001"), "Person 1");

    session.open(Cursor::create({{"cid", rt::Type::Character, 6, 0}, {"cname", rt::Type::Character, 30, 0}}),
                 "more");
    Cursor& more = *session.cursor("more");
    more.appendBlank();
    more.setValue("cid", text("M00001"));
    more.setValue("cname", rt::Value::null(rt::Type::Character));
    MergeUnionCompitibleDBFs("keys", "more");
    EXPECT_EQ(keys.recCount(), 5);
    // The merged row was added at the end, after the 4 copied ones.
    keys.goBottom();
    EXPECT_EQ(keys.value("cid").toString(), "M00001");
    EXPECT_EQ(keys.value("cname"), rt::Value::blank(rt::Type::Character, 30)); // the null left out
    EXPECT_EQ(session.selected().alias(), "v_person");
}

TEST_F(RecordProcs, TempFileNamesAreNewAndCanBeAliases) {
    const QString a = GetNewTempFileName();
    const QString b = GetNewTempFileName();
    EXPECT_NE(a, b);
    // Asking for a name creates no file, so two names in a row must differ without the first one
    // being there to avoid.
    EXPECT_FALSE(QFileInfo::exists(a));
    const QString base = QFileInfo(a).completeBaseName();
    EXPECT_EQ(session.cursor(base), nullptr);
    session.open(Cursor::create({{"t", rt::Type::Character, 1, 0}}), base); // usable as an alias
    // The test makes the file itself, to give DeleteTempFile something to delete.
    QFile f(a);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    DeleteTempFile(a);
    EXPECT_FALSE(QFileInfo::exists(a));
    DeleteTempFile(a); // a missing file is no error
}

TEST_F(RecordProcs, SetControlSourceBindsEveryControlThatNamesItsSourceAtAnyDepth) {
    ccontainerwidget form; // a form in the session of the fixture
    rt::ui::SessionControlSources sources(session);
    // The sources must be attached before anything is bound, since they connect a name such as
    // v_person.cname to the session's cursor.
    rt::ui::attachControlSources(&form, &sources);
    auto* name = new ctextbox(&form);
    name->ccontrolsource = "v_person.cname";
    auto* frame = new ccontainerwidget(&form);
    auto* state = new ceditbox(frame);
    state->ccontrolsource = "v_person.cstate";
    auto* own = new ctextbox(frame); // names no source of its own: keeps the one it has
    own->setControlSource("v_person.cid");
    auto* label = new QLabel(frame); // no such member at all
    // The second record gives each control a value that can be recognized: Person 2, TX and
    // P00002.
    view().go(2);

    SetControlSource(&form);
    EXPECT_EQ(name->ControlSource(), "v_person.cname");
    EXPECT_EQ(state->ControlSource, "v_person.cstate");
    EXPECT_EQ(own->ControlSource(), "v_person.cid");
    EXPECT_FALSE(label->property("ControlSource").isValid());
    // Binding sets the source, and the refresh then brings the current record's values into the
    // controls.
    name->Refresh();
    state->Refresh();
    own->Refresh();
    EXPECT_EQ(name->text().trimmed(), "Person 2");
    EXPECT_EQ(state->toPlainText(), "TX");
    EXPECT_EQ(own->text(), "P00002");
    SetControlSource(nullptr); // nothing to bind
    // The sources object was declared after the form and is destroyed first, so the form must let
    // go of it here.
    rt::ui::attachControlSources(&form, nullptr);
}

TEST(FileSizeProc, GivesTheBytesOfAFileAndMinusOneForNoFile) {
    QTemporaryDir dir;
    QFile f(dir.filePath("Letter.TXT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("twelve bytes");
    f.close();
    // The temporary QFile creates the file and closes it at the end of the statement, leaving 0
    // bytes. Size 0 must stay distinct from -1, which means no file.
    QFile(dir.filePath("empty.txt")).open(QIODevice::WriteOnly);
    const struct {
        QString name;
        qint64 size;
    } cases[] = {
        {dir.filePath("Letter.TXT"), 12},
        {dir.filePath("letter.txt"), 12},                              // names in any case
        {QString(dir.path()).replace('/', '\\') + "\\LETTER.txt", 12}, // a Windows-style name
        {dir.filePath("empty.txt"), 0},
        {dir.filePath("missing.txt"), -1},
        {dir.path(), -1}, // a folder
        {"", -1},
    };
    for (const auto& k : cases)
        EXPECT_EQ(FileSize(k.name), k.size) << k.name.toStdString();
}

TEST(NotYetProc, ShowsTheNotYetTextWithTheInformationIcon) {
    RunTreeCopy tree;
    rt::fs::setCurrentFolder(tree.path());
    rt::ui::ScriptedUi ui;
    NotYet();
    ASSERT_EQ(ui.messageBox.shown().size(), 1);
    EXPECT_EQ(ui.messageBox.last().text, "This function is not available yet.");
    EXPECT_EQ(ui.messageBox.last().style, 64);
    EXPECT_EQ(ui.messageBox.last().title, "QV Traffic Safety Benefits"); // the application's name
    // The message texts came from the copied tree, so the tables are dropped before the tree is.
    releaseStringTables();
}
