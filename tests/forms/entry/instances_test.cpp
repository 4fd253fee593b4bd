/*
 * Opens bug entry forms, alone or several at once, and checks what they share: the number in the
 * caption, the places and sizes saved in app->ini, the menu pad, the toolbars and the table
 * underneath. open() shows another form while the earlier ones stay, and closeAll() clears them
 * between the rounds of a test. Places and sizes are stored when a form is released and applied
 * when the next one opens, so the order of move, release and open matters.
 */
#include "forms/entry/bugsentryform.h"

#include "core/app/ccollection.h"
#include "core/app/mainmenusystem.h"
#include "core/basecontrols/ctextbox.h"
#include "forms/cmodalform.h"
#include "platform/object/classregistry.h"
#include "platform/ui/menusystem.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

using namespace bugstest;

namespace {
class Instances : public EntryFormTest {};

// A bug form that allows no Exit button.
class NoExitBugsForm : public BugsEntryForm {
public:
    NoExitBugsForm() { lallowexit = false; }
};
// Makes the class known by name, so that DoForm("NoExitBugsForm") can create it.
const rt::ClassRegistration noExit("", "NoExitBugsForm", "BugsEntryForm", [] { return new NoExitBugsForm; });

// A dialog with a colon in its caption that closes as soon as it is shown, from where the test
// placed it.
class PlacedDialog : public cModalForm {
public:
    PlacedDialog() { setcaption(QStringLiteral("Print: Bugs")); }
    // Static, because DoForm creates the dialog and the test holds no pointer to it: placeAt is
    // set before the call, shownAt is read after it.
    static inline QPoint placeAt;
    static inline QPoint shownAt;
    void showForm() override {
        // Queued before the base call that shows the dialog; the callback runs from the event
        // loop.
        QTimer::singleShot(0, this, [this] {
            // Read before the move, otherwise shownAt would only repeat placeAt. The release comes
            // last, so that the place it saves is the moved one.
            shownAt = pos();
            move(placeAt);
            release();
        });
        cModalForm::showForm();
    }
};
const rt::ClassRegistration placed("", "PlacedDialog", "cModalForm", [] { return new PlacedDialog; });
} // namespace

TEST_F(Instances, ASecondFormIsNumberedAndCascaded) {
    BugsEntryForm* first = open();
    first->move(100, 60);
    BugsEntryForm* second = open();
    ASSERT_NE(first, second);
    // Caption and object name carry the same number. A form that is open alone has ":1" too, as
    // the restart test shows.
    EXPECT_EQ(first->caption(), "Bugs:1");
    EXPECT_EQ(second->caption(), "Bugs:2");
    EXPECT_EQ(first->objectName(), "BugsEntryForm1");
    EXPECT_EQ(second->objectName(), "BugsEntryForm2");
    // The cascade steps 23 pixels right and down from the form before: 100 + 23 = 123 and 60 + 23
    // = 83.
    EXPECT_EQ(second->pos(), QPoint(123, 83));
    EXPECT_EQ(goApp->oForms()->getobjectcount(), 2);
    // Each is a bar of the Window popup, and the second is the active form now.
    QMenu* window = mainMenuSystem().popup("window");
    QStringList bars;
    for (QAction* a : window->actions()) bars << a->text();
    EXPECT_TRUE(bars.contains("Bugs:1"));
    EXPECT_TRUE(bars.contains("Bugs:2"));
    EXPECT_EQ(CBaseForm::activeform(), second);
}

TEST_F(Instances, TheNumberFollowsTheLastOneOpenNotTheCount) {
    BugsEntryForm* one = open();
    BugsEntryForm* two = open();
    open();
    // Leaves numbers 1 and 3 open. The count plus one would give 3 a second time; the last number
    // plus one gives 4.
    two->release();
    EXPECT_EQ(open()->caption(), "Bugs:4");
    EXPECT_EQ(CBaseForm::activeform()->objectName(), "BugsEntryForm4");
    EXPECT_FALSE(one->isreleased());
}

TEST_F(Instances, ACascadeStaysOnTheScreen) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    BugsEntryForm* first = open();
    // A plain step of 23 pixels from here would put the second form at width + 13 and height + 3,
    // off the screen altogether.
    first->move(screen.width() - 10, screen.height() - 20);
    BugsEntryForm* second = open();
    // The cascade's place, 50 pixels short of the screen's right edge and 150 of its foot, lets
    // the form run past them: the form shows whole, against the right edge.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(second->frameGeometry()));
    EXPECT_EQ(second->frameGeometry().right(), area.right());
    EXPECT_LE(second->frameGeometry().bottom(), area.bottom());
}

TEST_F(Instances, PositionAndSizeSurviveARestart) {
    BugsEntryForm* first = open();
    first->move(100, 60);
    BugsEntryForm* second = open();
    second->resize(400, 250);
    first->release();
    second->release(); // the last one closed wins, under the caption without its number
    // Both entries put the vertical part first: the place (123, 83) is stored as top and left, the
    // size 400 by 250 as height and width.
    EXPECT_EQ(app->ini.get("Window Positions", "Bugs"), "83,123");
    EXPECT_EQ(app->ini.get("Window Sizes", "Bugs"), "250,400");
    restart();
    BugsEntryForm* again = open();
    EXPECT_EQ(again->caption(), "Bugs:1");
    EXPECT_EQ(again->pos(), QPoint(123, 83));
    EXPECT_EQ(again->size(), QSize(400, 250));
}

TEST_F(Instances, SavedPositionsThatCannotBeUsed) {
    // The values are top, then left. A top of 2000 sends the form to (0, 0) in both directions,
    // although the left of 10 was usable. One part that is no number, as in "40,x", discards the
    // whole pair, the 40 included.
    const struct {
        const char* value;
        QPoint pos;
        Qt::WindowStates state;
    } cases[] = {
        {"2000,10", QPoint(0, 0), Qt::WindowNoState},  // off the bottom of the screen
        {"-30,-40", QPoint(0, 0), Qt::WindowNoState},
        {"40,x", QPoint(7, 7), Qt::WindowNoState},      // ignored
        {"MAXIMIZED", QPoint(7, 7), Qt::WindowMaximized},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        app->ini.set("Window Positions", "Bugs", rt::Value(c.value));
        // Made by hand instead of through open(), because the form must stand at (7, 7) before
        // initForm and showForm run. That tells an ignored value, which leaves (7, 7), from an
        // unusable one, which gives (0, 0).
        auto* f = new BugsEntryForm;
        f->move(7, 7);
        ASSERT_TRUE(f->initForm({}));
        f->showForm();
        // The window system places a maximized window, so the (7, 7) in that row is not compared.
        if (c.state == Qt::WindowNoState) {
            EXPECT_EQ(f->pos(), c.pos);
        }
        EXPECT_EQ(f->windowState() & Qt::WindowMaximized, c.state & Qt::WindowMaximized);
        closeAll();
    }
}

TEST_F(Instances, SavedSizesApplyEachPartThatIsAboveZero) {
    // Height comes first, and unlike in a position the parts are judged separately: "0,400" keeps
    // the height of 200 and takes the width of 400. "250" without a comma changes nothing, not
    // even the height.
    const struct {
        const char* value;
        QSize size; // the form is made 320 wide and 200 high
    } cases[] = {
        {"250,400", QSize(400, 250)}, {"0,400", QSize(400, 200)}, {"250,-1", QSize(320, 250)},
        {"250,x", QSize(320, 250)},   {"x,400", QSize(400, 200)}, {"250", QSize(320, 200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        app->ini.set("Window Sizes", "Bugs", rt::Value(c.value));
        EXPECT_EQ(open()->size(), c.size);
        closeAll();
    }
}

TEST_F(Instances, WaitModeShowsTheHourglassAndGivesEachControlItsOwnPointerBack) {
    BugsEntryForm* f = open();
    auto* box = new ctextbox(f);
    auto* button = new QPushButton(f);
    f->waitmode(true);
    // A widget with a pointer of its own does not inherit the form's, so the controls are checked
    // one by one, and the main window with them.
    for (QWidget* w : {static_cast<QWidget*>(f), static_cast<QWidget*>(box),
                       static_cast<QWidget*>(button), static_cast<QWidget*>(&app->window)})
        EXPECT_EQ(w->cursor().shape(), Qt::WaitCursor) << w->metaObject()->className();
    f->waitmode(false);
    EXPECT_EQ(box->cursor().shape(), Qt::IBeamCursor);
    EXPECT_EQ(button->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(f->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(app->window.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Instances, TheToolbarKeepsTheButtonsTheFormAllowsAndTheUserMayUse) {
    // Reads the names while the form is still open, then closes it, so that the next call finds
    // its own form active.
    const auto buttons = [](const char* form) {
        EXPECT_EQ(DoForm(QString::fromLatin1(form)), QVariant(true));
        const QStringList names = CBaseForm::activeform()->toolbar()->membernames();
        closeAll();
        return names;
    };
    EXPECT_TRUE(buttons("BugsEntryForm").contains("cmdExit"));
    EXPECT_FALSE(buttons("NoExitBugsForm").contains("cmdExit"));

    goApp->lmasteruser = false;
    // The keys are form and button in capitals. For a user who is not the master user, false takes
    // the button away; true or no entry leaves the decision to the form.
    goApp->abuttons = {{"BUGSENTRYFORM,CMDNEXT", false}, {"BUGSENTRYFORM,CMDSAVE", true}};
    QStringList kept = buttons("BugsEntryForm");
    EXPECT_FALSE(kept.contains("cmdNext")); // refused though the form allows it
    EXPECT_TRUE(kept.contains("cmdSave"));
    EXPECT_TRUE(kept.contains("cmdPrior"));            // not listed
    EXPECT_TRUE(buttons("NoExitBugsForm").contains("cmdNext")); // the rights name another form
    // The list still refuses CMDNEXT, but it does not bind the master user.
    goApp->lmasteruser = true;
    EXPECT_TRUE(buttons("BugsEntryForm").contains("cmdNext"));
}

TEST_F(Instances, ADialogKeepsItsPlaceUnderItsWholeCaption) {
    PlacedDialog::placeAt = QPoint(140, 90);
    EXPECT_EQ(DoForm("PlacedDialog"), QVariant(true));
    EXPECT_EQ(app->ini.get("Window Positions", "Print: Bugs"), "90,140");
    // A numbered form is stored without its colon and number, "Bugs:2" as "Bugs". Here the colon
    // belongs to the caption itself, so nothing may be stored under the shortened one.
    EXPECT_EQ(app->ini.get("Window Positions", "Print"), "");
    // Another place for the second run, so that shownAt can be (140, 90) only if the dialog opened
    // from the saved entry.
    PlacedDialog::placeAt = QPoint(10, 10);
    EXPECT_EQ(DoForm("PlacedDialog"), QVariant(true));
    EXPECT_EQ(PlacedDialog::shownAt, QPoint(140, 90));
}

TEST_F(Instances, TheUsersPreferredPlaceWinsOverTheSavedOne) {
    app->ini.set("Window Positions", "Bugs", rt::Value("83,123"));
    // Without this preference the saved entry would give (123, 83).
    app->setup.cformposition = "1";
    EXPECT_EQ(open()->pos(), QPoint(0, 0));
}

TEST_F(Instances, OnlyTheActiveFormsToolbarIsShownAndItsPadMirrorsIt) {
    BugsEntryForm* first = open();
    BugsEntryForm* second = open();
    EXPECT_FALSE(first->toolbar()->isVisible());
    EXPECT_TRUE(second->toolbar()->isVisible());
    rt::ui::MenuSystem& menu = mainMenuSystem();
    ASSERT_TRUE(menu.pad("ToolBar"));
    EXPECT_EQ(goApp->cpadname, "ToolBar");
    QAction* next = menu.bar("ToolBar", 3);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->text(), "&Next");
    next->trigger();
    EXPECT_EQ(title(second), "Crash cost report");
    EXPECT_EQ(title(first), "Belt use wizard");

    // The remaining form becomes active and its toolbar shows again. The pad and cpadname go only
    // with the last form.
    second->release();
    EXPECT_EQ(CBaseForm::activeform(), first);
    EXPECT_TRUE(first->toolbar()->isVisible());
    first->release();
    EXPECT_FALSE(menu.pad("ToolBar"));
    EXPECT_TRUE(goApp->cpadname.isEmpty());
}

TEST_F(Instances, AToolbarClickReachesTheTopFormNotTheWindowQtActivatedLast) {
    BugsEntryForm* first = open();
    BugsEntryForm* second = open();
    app->window.activateWindow(); // the toolbar is on the main window
    // The button is on the first form's toolbar, yet the second form steps on: the click goes to
    // the form on top, not to the toolbar's owner.
    first->toolbar()->button("cmdNext")->clickcode();
    EXPECT_EQ(title(second), "Crash cost report");
    EXPECT_EQ(title(first), "Belt use wizard");
}

TEST_F(Instances, ClosingRevertsThePendingChangesOfEveryCursor) {
    BugsEntryForm* f = open();
    rt::DataSession& s = f->datasession();
    // A second cursor over the view the form itself uses. Table buffering keeps its edit pending,
    // so closing has to revert more than the main cursor to leave "Settings" in the file.
    s.open(rt::Cursor::view(*s.database("BUGS"), "lv_Bugs"), "v_Other");
    rt::Cursor& other = *s.cursor("v_Other");
    other.setBuffering(rt::Buffering::OptimisticTable);
    other.go(4);
    other.setValue("section", rt::Value("Pending"));
    f->lprototypeform = true; // closes without the question
    f->close();
    EXPECT_EQ(sectionInFile(file, "000004"), "Settings");
}

TEST_F(Instances, ASaveMarksTheLookupsOfOtherFormsAndTheyRequeryWhenActivated) {
    BugsEntryForm* list = open();
    // The rows hold alias, table and stale flag. "BUGSX" begins with the name of the saved table,
    // so a comparison by prefix would mark it too, while "bugs" in small letters below must still
    // match "BUGS".
    list->apopups = {{"v_Bugs", "BUGS", false}, {"v_Other", "BUGSX", false}};
    BugsEntryForm* entry = open();
    entry->arequery = {"bugs"};
    entry->new_();
    bugs(entry).setValue("section", rt::Value("New in the other form"));
    ASSERT_EQ(entry->save(), 0);
    EXPECT_TRUE(list->apopups[0].stale); // the first row over the table, only
    EXPECT_FALSE(list->apopups[1].stale);
    // Marking alone does not requery: the list keeps its 5 rows until the release of the other
    // form activates it.
    EXPECT_EQ(bugs(list).recCount(), 5);
    entry->release();
    EXPECT_EQ(CBaseForm::activeform(), list);
    EXPECT_FALSE(list->apopups[0].stale);
    EXPECT_EQ(bugs(list).recCount(), 6);

    list->lrequerypopups = false; // a form that takes no part marks nothing, itself included
    list->arequery = {"BUGS"};
    list->apopups[0].stale = false;
    bugs(list).setValue("section", rt::Value("Edited"));
    list->save();
    EXPECT_FALSE(list->apopups[0].stale);
}
