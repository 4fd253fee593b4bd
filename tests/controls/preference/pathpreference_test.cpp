// The folder and file preferences and the folder picker over real folders in a temporary folder,
// with the scripted folder chooser and file-open dialog: what typing and picking make of the
// path, what is refused with which message, and what OK writes.
#include "controls/cdirfilecommandbutton.h"
#include "controls/cdirfiletextbox.h"
#include "controls/cgetdir.h"
#include "controls/cgetdirectory.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/app/cpathtools.h"
#include "core/basecontrols/ctextbox.h"
#include "core/strings/stringtables.h"
#include "platform/fs/searchpath.h"
#include "platform/object/classregistry.h"
#include "preferenceform.h"

#include <QDir>
#include <QFile>

namespace {

// Drives the path controls as a user would, by typing, tabbing and clicking, and compares the path
// they hold, the text they show, the messages and the focus. Real folders and a real file under
// `root` decide what exists, while scripted dialogs give the answers queued beforehand. A test
// creates a control on the form, runs Init, shows the form and then acts; for the preference
// controls the stored entry follows when writepreferencevalue() is called. The table-driven tests
// replace the whole form after each case, so controls of one case cannot affect the next.
struct PathPreference : PreferenceForm {
    QTemporaryDir disk;
    QString root; // the temporary folder, without a trailing separator

    void SetUp() override {
        PreferenceForm::SetUp();
        ASSERT_TRUE(disk.isValid());
        // The expected paths are compared as text, so symbolic links in the temporary path are
        // resolved once, here.
        root = QDir(disk.path()).canonicalPath();
        ASSERT_TRUE(QDir(root).mkpath("Data"));
        ASSERT_TRUE(QDir(root).mkpath("Old"));
        // Opening for writing creates the file, empty; it is closed when `file` goes out of scope.
        QFile file(root + "/jex.dbf");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Stores the path before Init, which reads the entry; the form's own value stays empty. Init
    // has already run when the box is returned, so a property set by the caller takes effect
    // afterwards.
    cgetdir* folderBox(const QString& initial) {
        store("PATH", initial);
        auto* box = make<cgetdir>("PATH", "");
        EXPECT_TRUE(box->Init());
        return box;
    }
    static QString folderNotFound(const QString& path) {
        return GetString("DIRNOTFOUND_LOC") + ": " + path;
    }
};

struct TypedFolder {
    const char* typed; // relative to the temporary folder; "~" stands for it
    bool allownew;
    const char* value; // the value afterwards; empty: refused, the old value stays
};

// Text without "~" comes back unchanged, which lets the tables also hold an empty path or a
// relative one such as "../jex.dbf".
QString under(const QString& root, const char* text) {
    return QString::fromUtf8(text).replace("~", root);
}

TEST_F(PathPreference, ATypedFolderGainsItsSeparatorAndOneThatDoesNotExistIsRefused) {
    // A backslash is added unless the path already ends in a separator: "~/Data" becomes
    // "~/Data\", but "~/Data/" keeps its slash.
    const TypedFolder cases[] = {
        {"~/Data", false, "~/Data\\"},
        {"  ~/Data  ", false, "~/Data\\"},
        {"~/Data/", false, "~/Data/"},
        {"~/data", false, "~/data\\"}, // names are matched in any case
        {"~/Nowhere", false, ""},
        {"~/jex.dbf", false, ""},           // a file is no folder
        {"~/Nowhere", true, "~/Nowhere\\"}, // accepted, and not created
    };
    for (const TypedFolder& c : cases) {
        SCOPED_TRACE(c.typed);
        // The old value differs from every typed folder, so a refusal that restores it cannot be
        // mistaken for an acceptance.
        const QString old = root + "/Old\\";
        auto* box = folderBox(old);
        box->lallownew = c.allownew;
        showForm();
        // The scripted UI outlives the form, so messages of earlier cases are dropped before this
        // one is counted.
        ui.messageBox.forget();
        typeAndLeave(box->txtdirfile, under(root, c.typed));
        const bool accepted = *c.value != 0;
        const QString expected = accepted ? under(root, c.value) : old;
        EXPECT_EQ(box->cvalue, expected);
        EXPECT_EQ(box->cpreferencevalue, expected);
        EXPECT_EQ(box->txtdirfile->text(), expected);
        if (accepted) {
            EXPECT_TRUE(ui.messageBox.shown().isEmpty());
            // An accepted path lets Tab move on to the button; a refused one holds the focus in
            // the box.
            EXPECT_EQ(QApplication::focusWidget(), box->cmddirfile);
        } else {
            ASSERT_EQ(ui.messageBox.shown().size(), 1);
            // The message names the path as it was looked up, trimmed and with the separator:
            // "~/jex.dbf" is reported as "~/jex.dbf\".
            const QString path = under(root, c.typed).trimmed() + "\\";
            EXPECT_EQ(ui.messageBox.last().text, folderNotFound(path));
            EXPECT_EQ(QApplication::focusWidget(), box->txtdirfile);
        }
        EXPECT_FALSE(QDir(root + "/Nowhere").exists());
        box->writepreferencevalue();
        // After a refusal the write puts back the old path, the same text folderBox() stored.
        EXPECT_EQ(stored("PATH"), expected);
        EXPECT_FALSE(modified());
        // Deletes the old form together with its controls, so `box` must not be used past this
        // point. The new form needs the flag and the layout that SetUp() gave the first one,
        // because make() adds the next control to that layout.
        form.reset(new QWidget);
        form->setProperty("ldatamodified", false);
        new QVBoxLayout(form.get());
    }
}

TEST_F(PathPreference, AFolderWrittenTheWindowsWayIsFoundAndKeepsItsForm) {
    // "C:\...\Data" names the same folder: every drive is the root of the file system.
    const QString windows = "C:" + QString(root).replace('/', '\\') + "\\Data";
    auto* box = folderBox("");
    showForm();
    typeAndLeave(box->txtdirfile, windows);
    EXPECT_TRUE(ui.messageBox.shown().isEmpty());
    EXPECT_EQ(box->cpreferencevalue, windows + "\\");
    box->writepreferencevalue();
    EXPECT_EQ(stored("PATH"), windows + "\\");
}

TEST_F(PathPreference, TheApplicationsPathToolsServeWhenItHasThem) {
    // The tools are added before the box is created, so they are there from its Init on.
    ASSERT_TRUE(env->app.add("oPathTools", "CPathTools"));
    ASSERT_TRUE(qobject_cast<CPathTools*>(env->app.oPathTools()));
    auto* box = folderBox("");
    showForm();
    typeAndLeave(box->txtdirfile, root + "/Data");
    EXPECT_EQ(box->cpreferencevalue, root + "/Data\\");
    typeAndLeave(box->txtdirfile, root + "/Nowhere");
    EXPECT_EQ(ui.messageBox.last().text, folderNotFound(root + "/Nowhere\\"));
    // The refusal goes back to the last accepted folder, not to the empty value the box started
    // with.
    EXPECT_EQ(box->cpreferencevalue, root + "/Data\\");
}

// An empty path can be a valid result here, so a refusal needs a marker of its own instead of the
// empty text TypedFolder uses.
struct TypedFile {
    const char* typed;
    bool allowblank;
    const char* value; // "<refused>": the old value stays
};

TEST_F(PathPreference, ATypedFileMustExistAndAnEmptyOneOnlyWhenBlankIsAllowed) {
    // The file must exist as a file, so the folder "~/Data" is refused. Blanks alone count as
    // empty, and allowing blank does not excuse a missing file: "~/none.dbf" is refused either
    // way.
    const TypedFile cases[] = {
        {"~/jex.dbf", false, "~/jex.dbf"},
        {" ~/jex.dbf ", false, "~/jex.dbf"},
        {"~/JEX.DBF", false, "~/JEX.DBF"},
        {"~/none.dbf", false, "<refused>"},
        {"~/Data", false, "<refused>"},
        {"", true, ""},
        {"   ", true, ""},
        {"", false, "<refused>"},
        {"~/none.dbf", true, "<refused>"},
    };
    for (const TypedFile& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString old = root + "/jex.dbf";
        store("FILE", old);
        auto* box = make<cgetdir>("FILE");
        // 2 makes the control ask for a file instead of a folder; it is set before Init.
        box->ndirfile = 2;
        box->lallowblank = c.allowblank;
        ASSERT_TRUE(box->Init());
        showForm();
        ui.messageBox.forget();
        box->txtdirfile->setFocus();
        QApplication::processEvents();
        // typeAndLeave() types nothing for an empty text and would leave the selected old path in
        // place. Deleting it first makes the empty case really empty; in the others the typing
        // starts in a cleared box.
        QTest::keyClick(box->txtdirfile, Qt::Key_Delete);
        typeAndLeave(box->txtdirfile, under(root, c.typed));
        const bool refused = QString(c.value) == "<refused>";
        const QString expected = refused ? old : under(root, c.value);
        EXPECT_EQ(box->cpreferencevalue, expected);
        EXPECT_EQ(box->txtdirfile->text(), expected);
        if (refused) {
            ASSERT_EQ(ui.messageBox.shown().size(), 1);
            // Unlike the folder message, this one has no colon between text and path and no
            // separator after it. For the empty case it ends after the fixed text.
            EXPECT_EQ(ui.messageBox.last().text,
                      GetString("FILENOTEXIST_LOC") + under(root, c.typed).trimmed());
            EXPECT_EQ(QApplication::focusWidget(), box->txtdirfile);
        } else {
            EXPECT_TRUE(ui.messageBox.shown().isEmpty());
        }
        box->writepreferencevalue();
        EXPECT_EQ(stored("FILE"),
                  expected.isEmpty() ? "<missing>" : expected); // empty reads as missing
        EXPECT_FALSE(modified());
        form.reset(new QWidget);
        form->setProperty("ldatamodified", false);
        new QVBoxLayout(form.get());
    }
}

TEST_F(PathPreference, TheButtonPicksAFolderAndACancelKeepsTheOldPath) {
    auto* box = folderBox(root + "/Old\\");
    EXPECT_EQ(box->cdisplaymessage, "Please select a directory.");
    EXPECT_EQ(box->cmddirfile->text(), "...");
    showForm();

    // The answer is queued before the click, because the click opens the chooser and needs the
    // answer at once.
    ui.pathPicker.queueCancel();
    click(box->cmddirfile);
    ASSERT_EQ(ui.pathPicker.shown().size(), 1);
    EXPECT_EQ(ui.pathPicker.shown().at(0).kind, rt::ui::ShownPathPicker::Kind::Folder);
    EXPECT_EQ(ui.pathPicker.shown().at(0).prompt, "Please select a directory.");
    EXPECT_EQ(ui.pathPicker.shown().at(0).start, root + "/Old\\");
    EXPECT_EQ(box->cpreferencevalue, root + "/Old\\");
    EXPECT_EQ(box->txtdirfile->text(), root + "/Old\\");

    ui.pathPicker.queueChoice(root + "/Data");
    click(box->cmddirfile);
    // The chooser returns the folder without a separator; it is added just as for a typed path.
    EXPECT_EQ(box->cvalue, root + "/Data\\");
    EXPECT_EQ(box->cpreferencevalue, root + "/Data\\");
    EXPECT_EQ(box->txtdirfile->text(), root + "/Data\\");
    // Picking a path changes the value but does not set the form's modified flag.
    EXPECT_FALSE(modified());
    box->writepreferencevalue();
    EXPECT_EQ(stored("PATH"), root + "/Data\\");
}

TEST_F(PathPreference, TheFolderChooserOfAnEmptyPathStartsInTheCurrentFolder) {
    auto* box = make<cgetdir>("PATH");
    // A message set before Init replaces the default prompt, "Please select a directory."
    box->cdisplaymessage = "Where are the tables?";
    box->lallownew =
        true; // the empty box, which has the focus first, may then be left for the button
    ASSERT_TRUE(box->Init());
    showForm();
    click(box->cmddirfile);
    ASSERT_EQ(ui.pathPicker.shown().size(), 1);
    EXPECT_EQ(ui.pathPicker.shown().at(0).start, rt::fs::currentFolder());
    EXPECT_EQ(ui.pathPicker.shown().at(0).prompt, "Where are the tables?");
    EXPECT_EQ(box->cpreferencevalue, "");
}

// The current folder moves into the temporary folder; the string tables stay reachable through
// the search path.
struct SearchPathGuard {
    // Initialised before the constructor body runs, so it holds the search path as it was before
    // the change.
    rt::fs::SearchPath saved = rt::fs::searchPath();
    explicit SearchPathGuard(const QString& folder) {
        rt::fs::setSearchPath(rt::fs::SearchPath(folder));
    }
    // Restores the path on every way out of the test, also when a failed ASSERT returns early.
    ~SearchPathGuard() { rt::fs::setSearchPath(saved); }
};

TEST_F(PathPreference, TheButtonOfTheFileKindOpensTheFileDialogAndCanKeepTheShortestPath) {
    // The guard must come before the change of folder: it puts the present current folder on the
    // search path, and one line later that folder is no longer current.
    SearchPathGuard path(rt::fs::currentFolder());
    ASSERT_TRUE(rt::fs::setCurrentFolder(root + "/Data"));
    // The current folder is root/Data, so the shortest path to root/jex.dbf goes up one level:
    // "../jex.dbf".
    const struct {
        bool minimum;
        const char* value;
    } cases[] = {{false, "~/jex.dbf"}, {true, "../jex.dbf"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minimum);
        auto* box = make<cgetdir>("FILE", "");
        box->ndirfile = 2;
        box->lminimumpath = c.minimum;
        box->lallowblank =
            true; // the empty box, which has the focus first, may be left for the button
        box->cfileextensions = "dbf;txt";
        box->nbuttontype = 0;
        ASSERT_TRUE(box->Init());
        showForm();
        // Forgetting the earlier case's dialogs makes entry 0 below the one this click opens.
        ui.pathPicker.forget();
        ui.pathPicker.queueChoice(root + "/jex.dbf");
        click(box->cmddirfile);
        ASSERT_EQ(ui.pathPicker.shown().size(), 1);
        const rt::ui::ShownPathPicker& shown = ui.pathPicker.shown().at(0);
        EXPECT_EQ(shown.kind, rt::ui::ShownPathPicker::Kind::File);
        EXPECT_EQ(shown.file.extensions, "dbf;txt");
        EXPECT_EQ(shown.file.caption, "Please select a file to open.");
        EXPECT_EQ(shown.file.openCaption, "Open");
        EXPECT_EQ(shown.file.buttonType, 0);
        EXPECT_EQ(box->cpreferencevalue, under(root, c.value));
        EXPECT_EQ(box->txtdirfile->text(), under(root, c.value));

        // A cancel after a choice keeps the chosen path in the form it was given, relative or
        // full.
        ui.pathPicker.queueCancel();
        click(box->cmddirfile);
        EXPECT_EQ(box->cpreferencevalue, under(root, c.value));
        EXPECT_FALSE(modified());
        form.reset(new QWidget);
        form->setProperty("ldatamodified", false);
        new QVBoxLayout(form.get());
    }
}

TEST_F(PathPreference, TheDirectoryPickerFillsItsBoxAndOpensTheChooserForAPathThatIsNoFolder) {
    auto* picker = new cgetdirectory(form.get());
    form->layout()->addWidget(picker);
    ASSERT_TRUE(picker->Init());
    picker->txtGetDir->setValue(rt::Value(root + "/Old\\"));
    EXPECT_EQ(picker->cmdGetDir->text(), "...");
    // With click focus the button is left out of the Tab order, so Tab from the box goes straight
    // to `other`.
    EXPECT_EQ(picker->cmdGetDir->focusPolicy(), Qt::ClickFocus);
    showForm();

    // The button: the folder chosen goes into the box, which has the focus again.
    ui.pathPicker.queueChoice(root + "/Data");
    click(picker->cmdGetDir);
    ASSERT_EQ(ui.pathPicker.shown().size(), 1);
    EXPECT_EQ(ui.pathPicker.shown().at(0).prompt, "Select Directory Path");
    EXPECT_EQ(ui.pathPicker.shown().at(0).start, root + "/Old\\");
    EXPECT_EQ(picker->txtGetDir->text(), root + "/Data\\");
    EXPECT_EQ(QApplication::focusWidget(), picker->txtGetDir);

    // An existing folder lets the focus go, with no chooser and no message.
    QTest::keyClick(picker->txtGetDir, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_EQ(ui.pathPicker.shown().size(), 1);
    EXPECT_TRUE(ui.messageBox.shown().isEmpty());

    // A path that is no folder opens the chooser at that path; the focus stays in the box.
    ui.pathPicker.queueCancel();
    typeAndLeave(picker->txtGetDir, root + "/Nowhere");
    ASSERT_EQ(ui.pathPicker.shown().size(), 2);
    // The chooser starts at the text exactly as typed, with no separator added.
    EXPECT_EQ(ui.pathPicker.shown().at(1).start, root + "/Nowhere");
    EXPECT_EQ(picker->txtGetDir->text(), root + "/Nowhere");
    EXPECT_EQ(QApplication::focusWidget(), picker->txtGetDir);
    EXPECT_TRUE(ui.messageBox.shown().isEmpty());

    // The box still has the focus and the wrong path, so Tab alone runs the check again. The
    // choice corrects the text, but the focus stays until the next Tab.
    ui.pathPicker.queueChoice(root + "/Old");
    QTest::keyClick(picker->txtGetDir, Qt::Key_Tab);
    EXPECT_EQ(picker->txtGetDir->text(), root + "/Old\\");
    EXPECT_EQ(QApplication::focusWidget(), picker->txtGetDir);

    // An empty box shows the message and lets the focus go.
    picker->txtGetDir->selectAll();
    QTest::keyClick(picker->txtGetDir, Qt::Key_Delete);
    QTest::keyClick(picker->txtGetDir, Qt::Key_Tab);
    ASSERT_EQ(ui.messageBox.shown().size(), 1);
    // The path part is empty, so the message ends in ": ".
    EXPECT_EQ(ui.messageBox.last().text, folderNotFound(""));
    EXPECT_EQ(QApplication::focusWidget(), other);
    // Three in all: the button, the typed path and the Tab after it. The empty box opened none.
    EXPECT_EQ(ui.pathPicker.shown().size(), 3);
}

TEST_F(PathPreference, EveryKindIsCreatedByNameWithItsAncestry) {
    const struct {
        const char* name;
        const char* ancestor;
    } classes[] = {
        {"cintegertextboxpreference", "cgetdirfile"},
        {"coptionpreference", "cgetdirfile"},
        {"cgetdir", "cgetdirfile"},
        {"cdirfiletextbox", "ctextbox"},
        {"cdirfilecommandbutton", "cCommandButton"},
        {"cgetdirectory", "ccontainer"},
    };
    for (const auto& c : classes) {
        SCOPED_TRACE(c.name);
        // The object has no parent and is owned by the pointer, so it is destroyed at the end of
        // each turn.
        std::unique_ptr<QObject> object = rt::ClassRegistry::instance().create(c.name);
        ASSERT_TRUE(object);
        EXPECT_TRUE(rt::ClassRegistry::instance().isA(c.name, c.ancestor));
    }
}

} // namespace
