#include "forms/entry/bugsentryform.h"

#include "controls/ccalbutton.h"
#include "controls/cpopupbutton.h"
#include "controls/csearchpopup.h"
#include "controls/exitform.h"
#include "core/app/ccollection.h"
#include "core/app/picturefile.h"
#include "core/basecontrols/ccontainerwidget.h"
#include "core/basecontrols/ceditbox.h"
#include "core/basecontrols/clabel.h"
#include "core/basecontrols/cpageframe.h"
#include "core/basecontrols/cspinner.h"
#include "core/basecontrols/ctextbox.h"
#include "forms/ccancelbutton.h"
#include "forms/cclosebutton.h"
#include "forms/cfiltnavtoolbar.h"
#include "forms/cmodalform.h"
#include "forms/cnavbuttons.h"
#include "forms/cnewbutton.h"
#include "forms/crefreshbutton.h"
#include "forms/csavebutton.h"
#include "forms/maintoolbar.h"
#include "forms/securitytoolbar.h"
#include "platform/object/classregistry.h"
#include "support/runtreecopy.h"

#include <QLabel>
#include <QTimer>

using namespace bugstest;
using namespace recordstatus;

namespace {

class Toolbars : public EntryFormTest {
protected:
    MainToolbar* showMainToolbar() {
        goApp->showtoolbar();
        return qobject_cast<MainToolbar*>(goApp->oMainToolbar.data());
    }
};

// A dialog for the tests; it runs `whileOpen` once it is shown and then closes.
class TestDialog : public cModalForm {
public:
    TestDialog() { setcaption(QStringLiteral("Test dialog")); }
    static inline std::function<void()> whileOpen;
    void showForm() override {
        QTimer::singleShot(0, this, [this] {
            // A copy: what runs may open another dialog with a whileOpen of its own.
            if (const std::function<void()> run = whileOpen) run();
            release();
        });
        cModalForm::showForm();
    }
};
const rt::ClassRegistration dialog("", "TestDialog", "cModalForm", [] { return new TestDialog; });

// A dialog whose own Init refuses once the dialog base has switched the toolbars off.
class RefusingDialog : public cModalForm {
public:
    bool Init(const std::optional<QVariant>& parameter) override {
        cModalForm::Init(parameter);
        return false;
    }
};
const rt::ClassRegistration refusing("", "RefusingDialog", "cModalForm", [] { return new RefusingDialog; });

// A bug form with a control of each kind, some in a frame and on a page of a page frame.
class ControlsBugsForm : public BugsEntryForm {
public:
    ControlsBugsForm() {
        auto add = [](QWidget* w, const char* name) {
            w->setObjectName(QString::fromLatin1(name));
            return w;
        };
        add(new ctextbox(this), "txtSection");
        add(new ceditbox(this), "edtNotes");
        add(new cspinner(this), "spnCount");
        add(new cLabel(this), "lblSection");
        auto* frame = static_cast<ccontainerwidget*>(add(new ccontainerwidget(this), "cntFrame"));
        add(new ctextbox(frame), "txtInFrame");
        add(new cLabel(frame), "lblInFrame");
        auto* pages = static_cast<cpageframe*>(add(new cpageframe(this), "pgfPages"));
        add(new ctextbox(pages->page(2)), "txtOnPage");
        add(new cLabel(pages->page(2)), "lblOnPage");
    }
};
const rt::ClassRegistration controls("", "ControlsBugsForm", "BugsEntryForm",
                                     [] { return new ControlsBugsForm; });

} // namespace

TEST_F(Toolbars, TheNavigationToolbarKeepsItsPlaceForTheNextForm) {
    BugsEntryForm* f = open();
    EXPECT_EQ(f->toolbar()->dockedge(), 0); // nothing saved: docked at the top
    f->toolbar()->floatat(120, 340);
    f->release();
    EXPECT_EQ(app->ini.get("Window Positions", "Navigation Tools"), "120,340");

    BugsEntryForm* g = open();
    EXPECT_TRUE(g->toolbar()->isWindow());
    EXPECT_EQ(g->toolbar()->pos(), QPoint(340, 120));
    g->toolbar()->dockat(1);
    g->release();
    EXPECT_EQ(app->ini.get("Window Positions", "Navigation Tools"), "1");
    EXPECT_EQ(open()->toolbar()->dockedge(), 1);
}

TEST_F(Toolbars, SavedToolbarPositionsThatCannotBeUsed) {
    const struct {
        const char* value;
        int edge;   // -1 floating
        QPoint pos; // when floating
    } cases[] = {
        {"5", 0, {}},                 // any other number docks at the top
        {"3", 3, {}},
        {"-30,10", -1, QPoint(10, 0)},
        {"9000,9000", -1, QPoint(0, 0)}, // off the screen
        {"left", -1, QPoint(0, 0)},      // not a position: floats where a new bar stands
        {"12,abc", -1, QPoint(0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        app->ini.set("Window Positions", "Navigation Tools", rt::Value(c.value));
        BugsEntryForm* f = open();
        EXPECT_EQ(f->toolbar()->dockedge(), c.edge);
        if (c.edge < 0) {
            EXPECT_EQ(f->toolbar()->pos(), c.pos);
            // A floating bar floats over the main window and has no close box.
            EXPECT_EQ(f->toolbar()->parentWidget(), &app->window);
            EXPECT_TRUE(f->toolbar()->windowFlags().testFlag(Qt::FramelessWindowHint));
        }
        f->toolbar()->lsaveposition = false;
        closeAll();
    }
}

TEST_F(Toolbars, RefreshByConditionAndCursor) {
    BugsEntryForm* f = open();
    ctoolbar* bar = f->toolbar();
    f->next(); // in the middle, lbof and leof false
    const struct {
        const char* condition;
        const char* enabled;
    } cases[] = {{"", "TPNB"}, {"BOF", "--NB"}, {"EOF", "TP--"}, {"ONERECORD", "----"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        bar->Refresh(QString::fromLatin1(c.condition), QStringLiteral("v_Bugs"));
        EXPECT_EQ(navigation(f), c.enabled);
    }
    bar->Refresh(42, QVariant()); // a condition that is not text counts as none
    EXPECT_EQ(navigation(f), "TPNB");
    EXPECT_TRUE(boxes().isEmpty());

    // An alias that is not open is reported, and the test runs on the one selected.
    bar->Refresh(QStringLiteral("EOF"), QStringLiteral("v_NotOpen"));
    EXPECT_EQ(boxes(), QStringList{"The table asked for is not open."});
    EXPECT_EQ(navigation(f), "TP--");
    EXPECT_EQ(f->datasession().cursor(f->datasession().selectedArea())->alias(), "v_Bugs");

    bugs(f).setFilter([](const rt::RowView&) { return false; });
    bugs(f).goTop();
    bar->Refresh(QString(), QStringLiteral("v_Bugs"));
    EXPECT_EQ(navigation(f), "----"); // an empty cursor
}

TEST_F(Toolbars, LargeButtonsShowTheirCaptions) {
    app->setup.lLargeButton = true;
    BugsEntryForm* f = open();
    EXPECT_EQ(button(f, "cmdExit")->text(), "Close");
    EXPECT_EQ(button(f, "cmdSave")->text(), "Save");
    EXPECT_EQ(button(f, "cmdSave")->size(), QSize(48, 42));
    MainToolbar* main = showMainToolbar();
    ASSERT_TRUE(main);
    EXPECT_EQ(main->button("cmdVelkar")->text(), "Velkar");
    EXPECT_EQ(main->button("cmdExit")->text(), "Exit");
}

TEST_F(Toolbars, TheMainToolbar) {
    MainToolbar* main = showMainToolbar();
    ASSERT_TRUE(main);
    EXPECT_EQ(main->caption(), "Admin Tools");
    EXPECT_EQ(goApp->oToolbars()->usecount("MainToolbar"), 1);
    EXPECT_EQ(main->membernames(),
              (QStringList{"cmdVelkar", "Separator1", "cmdDrumsey", "Separator2", "cmdHelmetUse",
                           "Separator3", "cmdExit"}));
    EXPECT_EQ(main->button("cmdVelkar")->text(), ""); // small: the picture only
    EXPECT_TRUE(main->button("cmdVelkar")->isVisible());
    EXPECT_FALSE(main->button("cmdHelmetUse")->isVisible());
    EXPECT_FALSE(main->button("cmdHelmetUse")->isEnabled());

    // The rights name no form of its buttons, so a login changes none of them.
    goApp->lmasteruser = false;
    goApp->aForms = {{"VELKARFORM", false}};
    goApp->refreshmaintoolbar();
    EXPECT_TRUE(main->button("cmdVelkar")->isVisible());
    EXPECT_FALSE(main->button("cmdHelmetUse")->isVisible());
    // A wizard the rights refuse is refused when its button is clicked.
    main->button("cmdVelkar")->click();
    EXPECT_EQ(boxes(), QStringList{"Security restriction !"});
}

TEST_F(Toolbars, TheMainToolbarIsOffWhileADialogIsOpenAndKeepsItsPlace) {
    MainToolbar* main = showMainToolbar();
    ASSERT_TRUE(main);
    bool enabledWhileOpen = true;
    TestDialog::whileOpen = [&] { enabledWhileOpen = main->button("cmdVelkar")->isEnabled(); };
    EXPECT_EQ(DoForm(QStringLiteral("TestDialog")), QVariant(true));
    TestDialog::whileOpen = nullptr;
    EXPECT_FALSE(enabledWhileOpen);
    EXPECT_TRUE(main->button("cmdVelkar")->isEnabled());

    main->dockat(1);
    goApp->releasetoolbar();
    EXPECT_EQ(app->ini.get("Window Positions", "Admin Tools"), "1");
    restart();
    MainToolbar* next = showMainToolbar();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->dockedge(), 1);
}

TEST_F(Toolbars, TheMainToolbarStaysOffUntilTheLastOfNestedDialogsCloses) {
    MainToolbar* main = showMainToolbar();
    ASSERT_TRUE(main);
    ctoolbarbutton* velkar = main->button("cmdVelkar");
    QList<bool> enabled; // inside the inner dialog, then back in the outer one after it closed
    TestDialog::whileOpen = [&] {
        TestDialog::whileOpen = [&] { enabled << velkar->isEnabled(); };
        EXPECT_EQ(DoForm(QStringLiteral("TestDialog")), QVariant(true));
        enabled << velkar->isEnabled();
    };
    EXPECT_EQ(DoForm(QStringLiteral("TestDialog")), QVariant(true));
    TestDialog::whileOpen = nullptr;
    EXPECT_EQ(enabled, (QList<bool>{false, false}));
    EXPECT_TRUE(velkar->isEnabled());

    // A dialog that refuses to open leaves them on, and counts for nothing later.
    EXPECT_EQ(DoForm(QStringLiteral("RefusingDialog")), QVariant(false));
    EXPECT_TRUE(velkar->isEnabled());
    EXPECT_EQ(DoForm(QStringLiteral("TestDialog")), QVariant(true));
    EXPECT_TRUE(velkar->isEnabled());
}

TEST_F(Toolbars, DisplayOnlyOpensOneFormOnTheHandedRowWithOnlyClose) {
    goApp->setdisplayonly("BugsEntryForm");
    goApp->cKeyFieldName = "v_Bugs.cid";
    goApp->cKeyFieldValue = "000003";
    BugsEntryForm* f = open();
    EXPECT_EQ(title(f), "Helmet use wizard");
    EXPECT_TRUE(f->ldisplaymode);
    EXPECT_EQ(f->toolbar()->membernames(), QStringList{"cmdExit"});
    EXPECT_FALSE(goApp->lDisplayOnly);
    EXPECT_TRUE(goApp->cKeyFieldName.isEmpty());
    EXPECT_TRUE(goApp->cKeyFieldValue.isEmpty());
    bugs(f).setValue("section", rt::Value("Not kept"));
    f->KeyPress(27, 0); // closes without a question: nothing can be saved here
    EXPECT_TRUE(f->isreleased());
    EXPECT_TRUE(ui.messageBox.shown().isEmpty());

    BugsEntryForm* later = open(); // the request was for that one form only
    EXPECT_FALSE(later->ldisplaymode);
    EXPECT_TRUE(later->toolbar()->hasmember("cmdSave"));
    EXPECT_EQ(title(later), "Belt use wizard");
}

TEST_F(Toolbars, DisplayOnlyLeavesOnlyLabelsAndPagesUsable) {
    goApp->setdisplayonly("ControlsBugsForm");
    goApp->cKeyFieldName = "v_Bugs.cid";
    goApp->cKeyFieldValue = "000002";
    ASSERT_EQ(DoForm(QStringLiteral("ControlsBugsForm")), QVariant(true));
    CBaseForm* f = CBaseForm::activeform();
    ASSERT_TRUE(f);
    const struct {
        const char* name;
        bool usable;
    } cases[] = {
        {"txtSection", false}, {"edtNotes", false},  {"spnCount", false},
        {"txtInFrame", false}, {"txtOnPage", false}, {"lblSection", true},
        {"lblInFrame", true},  {"lblOnPage", true},  {"pgfPages", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* w = f->findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->isEnabled(), c.usable);
    }
    auto* pages = f->findChild<cpageframe*>("pgfPages");
    pages->setCurrentIndex(1); // the pages can still be turned
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_TRUE(pages->page(1)->isEnabled());
    EXPECT_TRUE(pages->page(2)->isEnabled());
}

TEST_F(Toolbars, AHandedKeyThatIsNotFoundStartsOnTheFirstRow) {
    goApp->cKeyFieldName = "cid";
    goApp->cKeyFieldValue = "999999";
    BugsEntryForm* f = open();
    EXPECT_EQ(title(f), "Belt use wizard");
    EXPECT_TRUE(f->lbof);
    goApp->cKeyFieldName = "v_Bugs.cid";
    goApp->cKeyFieldValue = "000005";
    BugsEntryForm* g = open();
    EXPECT_EQ(title(g), "Lives-saved chart");
    EXPECT_FALSE(g->lbof);
    EXPECT_TRUE(g->leof);
    EXPECT_EQ(navigation(g), "TP--");
}

TEST_F(Toolbars, NewModeAndNewOnEntry) {
    goApp->lopenforminnewmode = true;
    BugsEntryForm* f = open();
    EXPECT_TRUE(f->isnewandempty());
    EXPECT_TRUE(f->leof);
    EXPECT_FALSE(goApp->lopenforminnewmode);
    EXPECT_EQ(navigation(f), "TP--");

    app->setup.lNewOnEntry = true;
    EXPECT_TRUE(open()->isnewandempty());
}

TEST_F(Toolbars, PrintWithThePrinterNotReadyShowsTheMessageAndPrintsNothing) {
    const QByteArray saved = qgetenv("PRINTER");
    qputenv("PRINTER", "QV-no-such-queue");
    BugsEntryForm* f = open();
    f->lallowprint = true;
    f->creporttorun = "Reports\\NoLayoutNeeded";
    f->printreport();
    if (saved.isNull()) qunsetenv("PRINTER");
    else qputenv("PRINTER", saved);
    EXPECT_EQ(boxes(), QStringList{"The printer is not ready."});
    EXPECT_EQ(ui.messageBox.last().style, 48);

    ui.messageBox.forget();
    f->creporttorun.clear(); // no report: nothing at all
    f->printreport();
    EXPECT_TRUE(ui.messageBox.shown().isEmpty());
}

// The picture buttons have no caption of their own: without its picture from the installed
// program's graphics folder a button shows up blank. So does the exit dialog's logo. The housing
// toolbars' pictures are in that folder with the others.
TEST_F(Toolbars, EveryPictureButtonShowsItsPicture) {
    const RunTreeCopy installed;
    BugsEntryForm* f = open();
    ASSERT_TRUE(f && f->toolbar());
    MainToolbar* main = showMainToolbar();
    ASSERT_TRUE(main);
    QWidget holder;
    new cfiltnavtoolbar(&holder);
    new SecurityToolbar(&holder);
    new cTarvoNavToolbar(&holder);
    new cTarvoFiltNavToolbar(&holder);
    new cTarvoListToolBar(&holder);
    new cnavbuttons(&holder);
    new cnewbutton(&holder);
    new csavebutton(&holder);
    new ccancelbutton(&holder);
    new cclosebutton(&holder);
    new crefreshbutton(&holder);
    new ccalbutton(&holder);
    new cpopupbutton(&holder);
    new csearchpopup(&holder);
    QList<cCommandButton*> shown = holder.findChildren<cCommandButton*>();
    for (const auto& bar : {f->toolbar()->buttons(), main->buttons()}) {
        EXPECT_FALSE(bar.isEmpty());
        for (ctoolbarbutton* b : bar) shown << b;
    }
    for (cCommandButton* b : shown) {
        SCOPED_TRACE((b->objectName() + " " + b->toolTip()).toStdString());
        EXPECT_FALSE(b->icon().pixmap(16, 16).isNull());
    }
    const ExitForm exit;
    const auto* logo = exit.findChild<QLabel*>(QStringLiteral("imgLogo"));
    ASSERT_TRUE(logo);
    EXPECT_FALSE(logo->pixmap().isNull());
    // The program's own icon, which every form window takes.
    EXPECT_FALSE(QIcon(pictureFile(QStringLiteral("..\\graphics\\DurozOru.ico"))).pixmap(32, 32).isNull());
}
