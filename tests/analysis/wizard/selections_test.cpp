// The selections of the analysis wizards: the close question on Finish, Cancel and Esc, the
// selections file written and read back (one state, and a region of several), files that cannot
// be used, and what each control and page keeps.
#include "wizardfixture.h"

#include "analysis/selectionsprocs.h"
#include "platform/data/cursor.h"
#include "platform/ui/messageboxstyle.h"
#include "support/smalldisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace wizardtest;
using namespace rt::ui::answer;

namespace {

// What the five controls of a test page hold, taken as one value. The defaulted comparison goes
// member by member, so one EXPECT_EQ checks them together, the order of the states included. The
// doubles are compared exactly, which works because the counts used, 12.5 and 7.25, have exact
// binary forms.
struct Values {
    double count;
    QString name;
    int source;
    bool user;
    QStringList states;
    bool operator==(const Values&) const = default;
};

// Google Test finds this by argument-dependent lookup, so it has to stay in the namespace of
// Values. Without it a failed comparison would print raw bytes.
void PrintTo(const Values& v, std::ostream* os) {
    *os << v.count << " " << v.name.toStdString() << " " << v.source << " " << v.user << " "
        << v.states.join(",").toStdString();
}

// Reads the controls back in the member order of Values, since the return is an aggregate
// initialisation; reordering the members means reordering this list too.
Values valuesOf(const TestPage& p) {
    QStringList states;
    for (int i = 0; i < p.lstStates->count(); ++i) states << p.lstStates->item(i)->text();
    return {p.txtCount->value().toDouble(), p.txtName->value().toString(), int(p.opgSource->value().toDouble()),
            p.chkUser->isChecked(), states};
}

// The counterpart of valuesOf: what is set here is expected to read back equal.
void setValues(TestPage& p, const Values& v) {
    p.txtCount->setValue(rt::Value(v.count, 2));
    p.txtName->setValue(rt::Value(v.name));
    p.opgSource->setValue(rt::Value(v.source));
    p.chkUser->setValue(rt::Value(v.user));
    // addItem appends, so without the clear a page filled twice would hold the states of both
    // fills.
    p.lstStates->clear();
    for (const QString& s : v.states) p.lstStates->addItem(s);
}

// Each test gets a fresh fixture and with it a folder of its own, which QTemporaryDir removes at
// the end. File names can therefore repeat between tests without meeting.
struct Selections : WizardFixture {
    QTemporaryDir dir;
    QString file(const char* name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }
    // A file that cannot be opened reads as empty, the same as an empty file, so callers compare
    // with content they know is not empty.
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Opens a test wizard, sets its pages, answers Yes and saves to `path`.
    void save(const QString& path, const std::function<void(TestWizard&)>& fill) {
        // Fills the pages, goes to the last one and finishes there. The answer and the path are
        // queued before the click because the question and the path picker come up while the click
        // is handled. The wizard closes by itself on a successful save, so there is no closeAll
        // here.
        runWizard<TestWizard>("TestWizard", [&](TestWizard& w) {
            fill(w);
            w.gopage(w.pagecount());
            ui.messageBox.queueAnswer(Yes);
            ui.pathPicker.queueChoice(path);
            w.cmdFinish->click();
        });
    }
    // ohio and iowa differ in each of the five members, so a value that lands on the wrong page or
    // under the wrong state shows up in the comparison.
    const Values ohio{12.5, "Ohio roads", 3, true, {"Ohio", "Iowa"}};
    const Values iowa{7.25, "Iowa roads", 2, false, {"Iowa"}};
    const Values choice{0, "OHIO", 1, false, {"Ohio"}};
};

// Runs each of the three ways out with each of the three answers. The outcome follows the answer
// alone: Cancel keeps the wizard open, No closes it without a file, Yes closes it and writes one.
TEST_F(Selections, TheCloseQuestionOnFinishCancelAndEsc) {
    enum Trigger { Finish, CancelButton, Esc };
    const struct {
        Trigger trigger;
        int answer;
        bool closes;
        bool written;
    } cases[] = {
        {Finish, Cancel, false, false}, {Finish, No, true, false}, {Finish, Yes, true, true},
        {CancelButton, Cancel, false, false}, {CancelButton, No, true, false}, {CancelButton, Yes, true, true},
        {Esc, Cancel, false, false}, {Esc, No, true, false}, {Esc, Yes, true, true},
    };
    // Gives each case a path of its own, case1 to case9, so a file written by an earlier case
    // cannot pass for one written by a later case.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "trigger " << c.trigger << ", answer " << c.answer);
        const QString path = file("case") + QString::number(++n);
        // The record of boxes outlives a wizard; it is emptied so that the count of one below
        // means this case's question alone.
        ui.messageBox.forget();
        runWizard<TestWizard>("TestWizard", [&](TestWizard& w) {
            // Moves on to page 2, so that a refused close can be told from a return to the first
            // page.
            w.cmdNext->click();
            ui.messageBox.queueAnswer(c.answer);
            // The path is queued just for Yes, the one answer that leads to a save.
            if (c.answer == Yes) ui.pathPicker.queueChoice(path);
            // The comma joins the move to page 3 and the click into one statement, which keeps the
            // else chain intact without braces.
            if (c.trigger == Finish) w.gopage(3), w.cmdFinish->click();
            else if (c.trigger == CancelButton) w.cmdCancel->click();
            else press(w, Qt::Key_Escape);
            // Handles events still pending after the trigger, so visibility is judged once the
            // close has run its course.
            QCoreApplication::processEvents();
            EXPECT_EQ(!w.isVisible(), c.closes);
            ASSERT_EQ(ui.messageBox.shown().size(), 1);
            EXPECT_EQ(ui.messageBox.last().text, "Do you want to save current selections?");
            EXPECT_EQ(ui.messageBox.last().style, 35);
            EXPECT_EQ(ui.messageBox.last().title, "QV Traffic Safety Benefits");
            if (!c.closes) {
                // Cancel leaves the user on the page they were on: 3 after Finish, which was
                // clicked there, and 2 for the other two triggers.
                EXPECT_EQ(w.currentpage(), c.trigger == Finish ? 3 : 2);
                // Needed just for the cases that stay open; after No or Yes the wizard has already
                // gone.
                closeAll(w);
            }
        });
        // The path was chosen without an extension, so this also checks that the save adds .dt1.
        // For No and Cancel it checks that nothing was written.
        EXPECT_EQ(QFile::exists(path + ".dt1"), c.written);
    }
}

// Two attempts in one wizard: first the path picker is cancelled, then the chosen path turns out
// to be a folder. The second attempt is possible because the first left the wizard open.
TEST_F(Selections, ACancelledOrFailedSaveKeepsTheWizardAndTheFileThatWasThere) {
    const QString path = file("kept.dt1");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the file that was there");
    old.close();
    runWizard<TestWizard>("TestWizard", [&](TestWizard& w) {
        w.gopage(3);
        ui.messageBox.queueAnswer(Yes);
        ui.pathPicker.queueCancel();
        w.cmdFinish->click();
        EXPECT_TRUE(w.isVisible());
        // A folder where the file should go cannot be written: reported, the wizard stays.
        QDir().mkpath(file("afolder.dt1"));
        // Drops the question of the cancelled attempt, so the two boxes counted below are the
        // second question and the failure message.
        ui.messageBox.forget();
        ui.messageBox.queueAnswer(Yes);
        ui.pathPicker.queueChoice(file("afolder.dt1"));
        w.cmdFinish->click();
        EXPECT_TRUE(w.isVisible());
        ASSERT_EQ(ui.messageBox.shown().size(), 2);
        // Just the start is compared, leaving the reason that follows the file name open.
        EXPECT_TRUE(ui.messageBox.last().text.startsWith("The selections could not be saved to afolder.dt1"))
            << ui.messageBox.last().text.toStdString();
        closeAll(w);
    });
    EXPECT_EQ(read(path), "the file that was there");
}

// Saves over an existing file on a disk that refuses the write, once for lack of space and once
// for being read-only. The old file must survive byte for byte and the message must give the
// system's reason.
TEST_F(Selections, AFullOrReadOnlyDiskKeepsTheFileThatWasThereAndSaysWhy) {
    const struct {
        bool readOnly;
        const char* reason;
    } cases[] = {{false, "No space left on device."}, {true, "Read-only file system."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        SmallDisk disk;
        SKIP_WITHOUT_SMALL_DISK(disk);
        // The earlier file is made by a real save in the ordinary folder and then copied over, so
        // what must survive is a genuine selections file.
        save(file("earlier.dt1"), [&](TestWizard& w) { setValues(*w.testpage(2), iowa); });
        const QByteArray earlier = read(file("earlier.dt1"));
        // The copy goes in before the disk is filled or made read-only, as afterwards it could not
        // be written.
        disk.put("kept.dt1", earlier);
        if (c.readOnly) disk.makeReadOnly();
        else disk.fill();
        ui.messageBox.forget();
        runWizard<TestWizard>("TestWizard", [&](TestWizard& w) {
            // ohio differs from the iowa values in the earlier file, so an overwrite would change
            // the bytes compared below.
            setValues(*w.testpage(2), ohio);
            w.gopage(w.pagecount());
            ui.messageBox.queueAnswer(Yes);
            ui.pathPicker.queueChoice(disk.file("kept.dt1"));
            w.cmdFinish->click();
            EXPECT_TRUE(w.isVisible()); // nothing is lost: the wizard stays with its selections
            // The close question and then the failure message.
            ASSERT_EQ(boxes().size(), 2);
            EXPECT_EQ(boxes().last(), QStringLiteral("The selections could not be saved to kept.dt1: ") + c.reason);
            closeAll(w);
        });
        EXPECT_EQ(disk.bytesOf("kept.dt1"), earlier);
        // Also shows that the failed save leaves no partial or temporary file beside the old one.
        EXPECT_EQ(disk.names(), QStringList{"kept.dt1"});
    }
}

// Saves three pages with different values and restores them in a new wizard, so the values can
// come from nowhere but the file.
TEST_F(Selections, OneStateIsSavedAndRestoredWhole) {
    const QString path = file("ohio.dt1");
    save(path, [&](TestWizard& w) {
        setValues(*w.testpage(1), choice);
        setValues(*w.testpage(2), ohio);
        setValues(*w.testpage(3), iowa);
    });
    const QByteArray text = read(path);
    // The header is lines ended by CR LF, with a tab between key and value. The wizard's name is
    // in upper case, and single is 1 for one state and 0 for a region.
    EXPECT_TRUE(text.startsWith("QV selections file\r\nversion\t1\r\nwizard\tTESTWIZARD\r\nsingle\t1\r\n"));
    // The closing line marks the file as complete; without it a file cut short could not be told
    // from a whole one.
    EXPECT_TRUE(text.endsWith("end\r\n"));
    ui.messageBox.forget();
    runWizard<TestWizard>("TestWizard", [&](TestWizard& w) {
        // A new wizard must not already hold these values, or the equality after the restore would
        // prove nothing.
        EXPECT_NE(valuesOf(*w.testpage(2)), ohio);
        EXPECT_TRUE(restoreqvformselections(path, w));
        EXPECT_EQ(valuesOf(*w.testpage(2)), ohio);
        EXPECT_EQ(valuesOf(*w.testpage(3)), iowa);
        EXPECT_EQ(valuesOf(*w.testpage(1)), choice);
        EXPECT_TRUE(boxes().isEmpty());
        closeAll(w);
    });
}

// Stores two states' selections, restores them in a new wizard and calls them up state by state.
// Restoring a region fills the state page at once, while page 2 keeps its controls until a state
// is asked for.
TEST_F(Selections, ARegionKeepsEachStatesSelections) {
    const QString path = file("region.dt1");
    const Values choice{0, "REGION 7", 3, false, {"Iowa", "Ohio"}};
    save(path, [&](TestWizard& w) {
        w.calc.lmultistateselected = true;
        // The state page's choice and its rows of the states, one of them analysed.
        setValues(*w.testpage(1), choice);
        // The cast is unchecked, so page 1 of the test wizard has to be a TestStatePage.
        auto* states = static_cast<TestStatePage*>(w.testpage(1))->special();
        for (const char* name : {"Ohio", "Iowa"}) {
            states->appendBlank();
            states->setValue("cState", rt::Value(QString::fromLatin1(name)));
            // True for Ohio and false for Iowa, so the restored rows show that the flag is kept
            // per row.
            states->setValue("lUsed", rt::Value(QLatin1String(name) == QLatin1String("Ohio")));
            states->setValue("nEcoSaving", rt::Value(1234567.89, 2));
        }
        // Ohio is stored explicitly before the controls take Iowa's values; otherwise setting
        // those would lose Ohio's.
        w.calc.cselectedstate = "Ohio";
        setValues(*w.testpage(2), ohio);
        w.saveformselectionsdata("Ohio");
        // Iowa is shown when the wizard closes: its selections are stored before the file.
        w.calc.cselectedstate = "Iowa";
        setValues(*w.testpage(2), iowa);
    });
    EXPECT_TRUE(read(path).contains("single\t0\r\n"));
    runWizard<TestWizard>("TestWizard", [&](TestWizard& w) {
        w.calc.lmultistateselected = true;
        // The page shares the wizard's own calculation object, so the region flag just set on it
        // reaches the page as well.
        EXPECT_EQ(w.testpage(2)->calculator(), &w.calc);
        // Kept to show later that neither the restore nor the refused files below touch the
        // controls of page 2.
        const Values before = valuesOf(*w.testpage(2));
        ASSERT_TRUE(restoreqvformselections(path, w));
        // The state page's controls and rows come back as they were.
        EXPECT_EQ(valuesOf(*w.testpage(1)), choice);
        auto* states = static_cast<TestStatePage*>(w.testpage(1))->special();
        QStringList stored;
        // Turns each row into one string in cursor order, so a single comparison covers content,
        // order and number of rows. The state name is trimmed so that padding does not count.
        for (states->goTop(); !states->eof(); states->skip(1))
            stored << QStringLiteral("%1 %2 %3").arg(states->value("cState").toString().trimmed(),
                                                   states->value("lUsed").toBool() ? "used" : "new",
                                                   QString::number(states->value("nEcoSaving").toDouble(), 'f', 2));
        EXPECT_EQ(stored, (QStringList{"Ohio used 1234567.89", "Iowa new 1234567.89"}));
        // A numeric field of the rows takes a finite number only.
        for (const char* bad : {"nan", "inf", "1e309"}) {
            // 1e309 is written like a number but lies beyond the largest double, about 1.8e308, so
            // it must be refused like the infinity it would become.
            SCOPED_TRACE(bad);
            const QString spoiled = file("spoiled.dt1");
            QFile f(spoiled);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // QByteArray::replace changes each occurrence, so the amounts of both states are
            // spoiled.
            f.write(read(path).replace("1234567.89", bad));
            f.close();
            ui.messageBox.forget();
            // Tried in the wizard that already holds the good restore, so the checks after this
            // loop also show that a refused file leaves the stored rows alone.
            EXPECT_FALSE(restoreqvformselections(spoiled, w));
            EXPECT_EQ(boxes(), QStringList{"spoiled.dt1 is not a selections file of this program, or it is damaged. "
                                           "Selections cannot be restored."});
        }
        // The controls wait for the state to be chosen; the page cursor holds both states.
        EXPECT_EQ(valuesOf(*w.testpage(2)), before);
        rt::Cursor* rows = w.testpage(2)->pageselectionscursor();
        ASSERT_TRUE(rows);
        int count = 0;
        for (rows->goTop(); !rows->eof(); rows->skip(1)) ++count;
        // One row per control and state: two states times five controls.
        EXPECT_EQ(count, 2 * 5);
        w.restoreformselectionsdata("Ohio");
        EXPECT_EQ(valuesOf(*w.testpage(2)), ohio);
        w.restoreformselectionsdata("Iowa");
        EXPECT_EQ(valuesOf(*w.testpage(2)), iowa);
        // A state never stored: every control takes its "not found" value.
        w.restoreformselectionsdata("Utah");
        EXPECT_EQ(valuesOf(*w.testpage(2)), (Values{0, "", 0, false, {}}));
        closeAll(w);
    });
}

TEST_F(Selections, AFileThatCannotBeUsedIsRefusedAndTheWizardStaysAsItWas) {
    const QString good = file("good.dt1");
    save(good, [&](TestWizard& w) { setValues(*w.testpage(2), ohio); });
    QByteArray text = read(good);
    // Guards the cases below: replace does nothing when the text is not found, and they would then
    // offer a perfectly good file.
    ASSERT_TRUE(text.contains("12.500000")); // Ohio's count, in page 2's block
    // Most cases are the good file with one change. Cutting six bytes removes the five of the
    // closing line and one of the line before it. The version with NULs gives its length, 11, as 9
    // characters and two NULs, because a plain C string would end at the first NUL.
    const struct {
        const char* name;
        QByteArray content;
        const char* reason;
    } cases[] = {
        {"garbage.dt1", "not a selections file\r\n", "is not a selections file of this program, or it is damaged."},
        {"empty.dt1", "", "is not a selections file of this program, or it is damaged."},
        {"cut.dt1", text.left(text.size() - 6), "is not a selections file of this program, or it is damaged."},
        {"bad.dt1", QByteArray(text).replace("single\t1", "single\tmaybe"), "is not a selections file of this program, or it is damaged."},
        {"other.dt1", QByteArray(text).replace("TESTWIZARD", "DRUMSEYFORM"), "holds the selections of another wizard."},
        {"newer.dt1", QByteArray(text).replace("version\t1", "version\t2"), "was saved by a newer version of the program."},
        // The version is compared whole.
        {"nulversion.dt1", QByteArray(text).replace("version\t1", QByteArray("version\t1\0\0", 11)), "is not a selections file of this program, or it is damaged."},
        {"blankversion.dt1", QByteArray(text).replace("version\t1", "version\t1  "), "is not a selections file of this program, or it is damaged."},
        {"signedversion.dt1", QByteArray(text).replace("version\t1", "version\t+1"), "is not a selections file of this program, or it is damaged."},
        // A numeric box takes a finite number only.
        {"nan.dt1", QByteArray(text).replace("12.500000", "nan"), "is not a selections file of this program, or it is damaged."},
        {"inf.dt1", QByteArray(text).replace("12.500000", "-inf"), "is not a selections file of this program, or it is damaged."},
        {"huge.dt1", QByteArray(text).replace("12.500000", "1e309"), "is not a selections file of this program, or it is damaged."},
        {"word.dt1", QByteArray(text).replace("12.500000", "twelve"), "is not a selections file of this program, or it is damaged."},
        {"missing.dt1", QByteArray(), "cannot be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(c.name);
        // The missing case is never written, so its path names no file.
        if (QLatin1String(c.name) != QLatin1String("missing.dt1")) {
            // The file object ends with this block, which closes it and flushes the content before
            // the wizard reads it.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        ui.messageBox.forget();
        runWizard<TestWizard>("TestWizard", [&](TestWizard& w) {
            setValues(*w.testpage(2), iowa);
            // Stores the controls in the page's rows as well, so that there is something in both
            // places a refused file could damage.
            w.saveformselectionsdata(QString());
            const QString block = w.testpage(2)->savevalue();
            EXPECT_FALSE(restoreqvformselections(path, w));
            EXPECT_EQ(valuesOf(*w.testpage(2)), iowa);
            // The stored rows are checked apart from the controls, since one could change without
            // the other.
            EXPECT_EQ(w.testpage(2)->savevalue(), block);
            ASSERT_EQ(boxes().size(), 1);
            EXPECT_EQ(boxes().first(), QStringLiteral("%1 %2 Selections cannot be restored.").arg(c.name, c.reason));
            closeAll(w);
        });
    }
}

// Tries each shorter length up to the one that lacks exactly the five bytes of the closing line,
// hence the bound of size minus 4. Each cut must be refused, however complete the lines before it
// are.
TEST_F(Selections, AFileCutAnywhereIsRefusedWhole) {
    const QString good = file("whole.dt1");
    save(good, [&](TestWizard& w) { setValues(*w.testpage(2), ohio); });
    const QByteArray text = read(good);
    QString why;
    // The whole text has to parse first, or the refusals below would prove nothing. The name also
    // matches here although the file holds it in upper case.
    ASSERT_TRUE(SelectionsFile::parse(text, "TestWizard", &why));
    // Cut anywhere before its last line, the file is no file of selections.
    for (qsizetype n = 0; n < text.size() - 4; ++n)
        EXPECT_FALSE(SelectionsFile::parse(text.left(n), "TestWizard", &why)) << n;
}

// Gives the same stored text to each kind of control and checks how each reads it, starting with a
// round trip of the number box, which writes six decimals.
TEST_F(Selections, WhatTheControlsKeep) {
    runWizard<TestWizard>("TestWizard", [&](TestWizard& w) {
        TestPage& p = *w.testpage(2);
        p.txtCount->setValue(rt::Value(12.5, 2));
        EXPECT_EQ(p.txtCount->savevalue(), "12.500000");
        p.txtCount->restorevalue(QStringLiteral("12.500000"));
        EXPECT_EQ(p.txtCount->value().toDouble(), 12.5);
        const struct {
            // Empty when no row was stored for the control, which is different from a stored text
            // that is empty.
            std::optional<QString> stored;
            double count;
            QString name;
            int option;
            bool ticked;
            QStringList items;
        } cases[] = {
            {std::nullopt, 0, "", 0, false, {}},
            {QStringLiteral("abc"), 0, "abc", 0, false, {"abc"}},
            {QStringLiteral("T"), 0, "T", 0, true, {"T"}},
            {QStringLiteral("2"), 2, "2", 2, false, {"2"}},
            {QStringLiteral("Ohio\r\n\r\n  \r\nIowa\r\n"), 0, "Ohio\r\n\r\n  \r\nIowa\r\n", 0, false, {"Ohio", "Iowa"}},
        };
        // The text "2" becomes the number 2, the name "2", option 2, an unticked box and one list
        // item. Text that is no number gives 0, and of these texts just "T" ticks the box. The
        // name keeps blank lines whole, while the list drops them.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.stored.value_or("<no row>").toStdString());
            // Ticked beforehand, so a restore that left the box untouched would fail the cases
            // that expect it cleared.
            p.chkUser->setValue(rt::Value(true));
            p.txtCount->restorevalue(c.stored);
            p.txtName->restorevalue(c.stored);
            p.opgSource->restorevalue(c.stored);
            p.chkUser->restorevalue(c.stored);
            p.lstStates->restorevalue(c.stored);
            EXPECT_EQ(p.txtCount->value().toDouble(), c.count);
            EXPECT_EQ(p.txtName->value().toString(), c.name);
            EXPECT_EQ(p.opgSource->value().toDouble(), c.option);
            EXPECT_EQ(p.chkUser->isChecked(), c.ticked);
            EXPECT_EQ(valuesOf(p).states, c.items);
        }
        // Defaults are the values the controls had when they were made.
        p.setpagedefaults();
        // The last case left the count at 0, the name with line breaks and the option at 0, so
        // these values can come from the defaults alone.
        EXPECT_EQ(p.txtCount->value().toDouble(), 10.0);
        EXPECT_EQ(p.txtName->value().toString(), "default");
        EXPECT_EQ(p.opgSource->value().toDouble(), 1);
        EXPECT_FALSE(p.chkUser->isChecked());
        closeAll(w);
    });
}

// Stores the page under two states, one name being the tail of the other, so that a match on part
// of a name would remove or replace the wrong rows.
TEST_F(Selections, PageGroupsAndTheirTextBlock) {
    runWizard<TestWizard>("TestWizard", [&](TestWizard& w) {
        TestPage& p = *w.testpage(2);
        setValues(p, ohio);
        p.savepageselectionsdata("Virginia");
        setValues(p, iowa);
        p.savepageselectionsdata("West Virginia");
        p.savepageselectionsdata("Virginia"); // again: the old rows go
        const QString block = p.savevalue();
        const QStringList lines = block.split("\r\n", Qt::SkipEmptyParts);
        // Two states of five controls each; had the second save of Virginia added to its old rows,
        // there would be fifteen.
        ASSERT_EQ(lines.size(), 10);
        // Virginia's rows were removed and added again at the end, so West Virginia now comes
        // first. A row holds state, control and value, each ended by a tab.
        EXPECT_EQ(lines.first(), "West Virginia\ttxtCount\t7.250000\t");
        for (const QString& l : lines) EXPECT_TRUE(l.endsWith('\t')) << l.toStdString();
        EXPECT_TRUE(block.contains("lstStates\tIowa\\r\\n\t")); // a memo with a line break, escaped
        p.clearpageselectionsdata("Virginia");
        // What remains is West Virginia's five rows.
        EXPECT_EQ(p.savevalue().split("\r\n", Qt::SkipEmptyParts).size(), 5);
        // The block read back gives the same rows, in order.
        p.restorevalue(block);
        EXPECT_EQ(p.savevalue(), block);
        // No stored block empties the rows, rather than leaving the earlier ones in place.
        p.restorevalue(std::nullopt);
        EXPECT_EQ(p.savevalue(), "");
        closeAll(w);
    });
}

// Converts values to text and back by type, without a wizard. In the memo case the tab and the
// line break become backslash sequences and the backslash itself is doubled, so a typed backslash
// cannot be mistaken for the start of one.
TEST(SelectionsText, ValuesSurviveTheirTextForm) {
    const struct {
        rt::Value value;
        char type;
        int size, decimals;
        const char* text;
    } cases[] = {
        {rt::Value::character("Ohio", 30), 'C', 30, 0, "Ohio"},
        {rt::Value::memo("a\tb\r\nc\\d"), 'M', 4, 0, "a\\tb\\r\\nc\\\\d"},
        {rt::Value(true), 'L', 1, 0, "T"},
        {rt::Value(false), 'L', 1, 0, "F"},
        {rt::Value(12.5, 2), 'N', 6, 2, "12.50"},
        {rt::Value(3.0, 0), 'N', 3, 0, "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Trimmed because a value may be padded to its width, as "Ohio" is in a field of 30.
        const QString text = convtypelentostr(c.value, QLatin1Char(c.type), c.size, c.decimals).trimmed();
        EXPECT_EQ(text, c.text);
        // Tabs and line breaks separate fields and rows in the file, so a raw one inside a value
        // would split its row.
        EXPECT_FALSE(text.contains('\t') || text.contains('\n') || text.contains('\r'));
        const rt::Value back = convstrtotypelen(text, QLatin1Char(c.type), c.size, c.decimals);
        // Each type is compared in its own form; character values are trimmed on both sides so
        // that padding does not matter.
        if (c.type == 'N') EXPECT_EQ(back.toDouble(), c.value.toDouble());
        else if (c.type == 'L') EXPECT_EQ(back.toBool(), c.value.toBool());
        else EXPECT_EQ(back.toString().trimmed(), c.value.toString().trimmed());
    }
}

} // namespace

namespace {

// A page with a rate box in a container of the control layer; it counts its refreshes.
class RatePage : public aqvwizardpage {
    Q_OBJECT
public:
    // The rate box is a child of the container, not of the page, so its refresh has to reach the
    // page through a level in between. Qt's parent ownership deletes both, and the plain pointers
    // must not be deleted. The container is placed here because the position at Init is the one it
    // later returns to.
    RatePage() {
        box = new aqvcontainer(this);
        box->move(40, 30);
        rate = new aachoratetextbox(box);
    }
    // Q_INVOKABLE makes it callable by name through the meta-object. The page never calls it
    // itself, so a change in the count comes from outside.
    Q_INVOKABLE void refreshobjects() { ++refreshed; }
    aqvcontainer* box;
    aachoratetextbox* rate;
    int refreshed = 0;
};

// Checks the rate's range, both ends included, and then that the container can be put away and
// brought back.
TEST_F(Selections, TheRateBoxAndTheHidingContainer) {
    RatePage page;
    // Has to come after the container is placed and before it is moved, since this is where the
    // position (40, 30) is remembered.
    initselectionscontrols(&page);
    const struct {
        double rate;
        bool accepted;
    } cases[] = {{0, true}, {100, true}, {57.5, true}, {100.1, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        ui.messageBox.forget();
        // Taken before the value is set, so setting and validating together may refresh the page
        // once for an accepted rate and not at all for a refused one.
        const int refreshed = page.refreshed;
        page.rate->setValue(rt::Value(c.rate, 1));
        EXPECT_EQ(page.rate->Valid(), c.accepted);
        EXPECT_EQ(page.refreshed, refreshed + (c.accepted ? 1 : 0));
        EXPECT_EQ(boxes(), c.accepted ? QStringList() : QStringList{"Rate must be between 0 AND 100"});
        // Asked just for a refused rate, as an accepted one shows no box whose style could be
        // read.
        if (!c.accepted) EXPECT_EQ(ui.messageBox.last().style, 16);
    }
    // Hidden out of sight and disabled; back where it was after its Init, though moved since.
    page.box->move(60, 60);
    page.box->makeinvisible();
    // A bottom edge above zero puts the whole container over the top of the page, so no part of it
    // can be seen.
    EXPECT_LT(page.box->geometry().bottom(), 0);
    EXPECT_FALSE(page.box->isEnabled());
    page.box->makevisible();
    // Not (60, 60), where it stood when it was hidden: the position comes from Init and not from
    // the moment of hiding.
    EXPECT_EQ(page.box->pos(), QPoint(40, 30));
    EXPECT_TRUE(page.box->isEnabled());
}

} // namespace

#include "selections_test.moc"
