// A form whose database lies on a disk that cannot take a write (read-only, or full): one box
// naming the file and the reason, no spinning tries, no fatal error, and the program goes on.
#include "forms/entry/bugsentryform.h"

#include "core/data/cdataenvironment.h"
#include "core/data/sampleviewcursor.h"
#include "forms/cbaseform.h"
#include "platform/data/cursor.h"
#include "platform/object/classregistry.h"
#include "platform/ui/eventloop.h"
#include "support/smalldisk.h"

#include <QElapsedTimer>

using namespace bugstest;

namespace {

class UnwritableData : public EntryFormTest {};

// A form that only reads the bugs: its one cursor is read-only and nothing is on its save list.
class ReadBugsCursor : public SampleViewCursor {
public:
    ReadBugsCursor() : SampleViewCursor(QStringLiteral("v_Bugs")) { ReadOnly = true; }
};
class ReadBugsEnvironment : public CDataEnvironment {
public:
    ReadBugsEnvironment() { cdefaultdatabasename = QStringLiteral("BUGS"); }
    void LoadCursors() override { aCursors = {QStringLiteral("ReadBugsCursor")}; }
};
class BugsViewForm : public CBaseForm {
public:
    BugsViewForm() {
        setcaption(QStringLiteral("Bugs seen"));
        cdataenvironment = QStringLiteral("ReadBugsEnvironment");
    }
};
const rt::ClassRegistration r1("", "ReadBugsCursor", "CDynamicViewCursor", [] { return new ReadBugsCursor; });
const rt::ClassRegistration r2("", "ReadBugsEnvironment", "CDataEnvironment", [] { return new ReadBugsEnvironment; });
const rt::ClassRegistration r3("", "BugsViewForm", "CBaseForm", [] { return new BugsViewForm; });

TEST_F(UnwritableData, ADatabaseThatCannotBeWrittenIsToldOnceAndTheFormIsNotMade) {
    const struct {
        bool readOnly;
        const char* reason;
    } cases[] = {{true, "Read-only file system."}, {false, "No space left on device."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        SmallDisk disk(1024);
        SKIP_WITHOUT_SMALL_DISK(disk);
        makeBugs(disk.path());
        app->ini.set("DBC Locations - Local", "BUGS", rt::Value(disk.path() + "/"));
        if (c.readOnly) disk.makeReadOnly();
        else disk.fill();
        ui.messageBox.forget();
        ui.waitWindow.forget();
        QElapsedTimer took;
        took.start();
        EXPECT_NE(DoForm(QStringLiteral("BugsEntryForm")), QVariant(true));
        EXPECT_LT(took.elapsed(), 1500); // no tries that cannot succeed
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("The database BUGS.DBC cannot be opened for writing: ") + c.reason});
        EXPECT_EQ(ui.messageBox.last().style, 48);
        EXPECT_EQ(notices(), QStringList());
        EXPECT_FALSE(rt::ui::EventLoop::isCancelled());
        EXPECT_EQ(CBaseForm::activeform(), nullptr);
    }
    // The program goes on: with its data where it can be written, the form opens.
    app->ini.set("DBC Locations - Local", "BUGS", rt::Value(dir.path() + "/"));
    ui.messageBox.forget();
    BugsEntryForm* f = open();
    ASSERT_TRUE(f);
    EXPECT_EQ(boxes(), QStringList());
}

TEST_F(UnwritableData, AFormThatOnlyReadsOpensOnAReadOnlyDisk) {
    SmallDisk disk(1024);
    SKIP_WITHOUT_SMALL_DISK(disk);
    makeBugs(disk.path());
    app->ini.set("DBC Locations - Local", "BUGS", rt::Value(disk.path() + "/"));
    disk.makeReadOnly();
    ui.messageBox.forget();
    EXPECT_EQ(DoForm(QStringLiteral("BugsViewForm")), QVariant(true));
    EXPECT_EQ(boxes(), QStringList());
    CBaseForm* f = CBaseForm::activeform();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->caption().startsWith("Bugs seen"));
    rt::Cursor* rows = f->datasession().cursor("v_Bugs");
    ASSERT_TRUE(rows);
    EXPECT_GT(rows->recCount(), 0);
    closeAll();
}

} // namespace
