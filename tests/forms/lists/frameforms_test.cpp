// The frame entry form over two pages of the sample database (the bugs and the projects), and the
// old base form: turning pages swaps the form's data, keeps each page's ends and refuses to leave
// unresolved changes; a page whose database is missing refuses this form alone; the old base form
// keeps its position without a size and makes no Toolbar pad.
#include "forms/lists/bugslists.h"

#include "core/app/capplication.h"
#include "core/basecontrols/cpageframe.h"
#include "core/data/sampledataenvironment.h"
#include "forms/cframeentryform.h"
#include "forms/coldbaseform.h"
#include "menus/qvmenu.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/ui/menusystem.h"
#include "platform/ui/messageboxstyle.h"
#include "core/app/doform.h"
#include "core/strings/stringtables.h"

using namespace liststest;

namespace {

class BugsFrameForm : public cFrameEntryForm {
public:
    BugsFrameForm() {
        setcaption("Bugs and Projects");
        resize(400, 300);
        connect(pgfEntryFrame, &QTabWidget::currentChanged, this, [this](int index) {
            if (pageactivate(index + 1, nactivepage)) nactivepage = index + 1;
        });
    }
    void loadenvironments() override { aEnvironmentClass = {"BugsEnvironment", "ProjectEntryEnvironment"}; }
};

class MissingPageForm : public BugsFrameForm {
public:
    void loadenvironments() override { aEnvironmentClass = {"BugsEnvironment", "NoDatabaseEnvironment"}; }
};

class OldBugsForm : public coldbaseform {
public:
    OldBugsForm() {
        setcaption("Old Bugs");
        cdataenvironment = "BugsEnvironment";
        ctoolbar = "cnavtoolbar";
    }
};

const rt::ClassRegistration reg1("", "BugsFrameForm", "cFrameEntryForm", [] { return new BugsFrameForm; });
const rt::ClassRegistration reg2("", "MissingPageForm", "cFrameEntryForm", [] { return new MissingPageForm; });
const rt::ClassRegistration reg3("", "OldBugsForm", "coldbaseform", [] { return new OldBugsForm; });
const rt::ClassRegistration reg4("", "NoDatabaseEnvironment", "CDataEnvironment",
                                 [] { return new SampleDataEnvironment("NOSUCHDB", {"v_Bugs"}, {}); });

class FrameForms : public ListFormTest {
protected:
    BugsFrameForm* openFrame() {
        EXPECT_EQ(DoForm("BugsFrameForm"), QVariant(true));
        return dynamic_cast<BugsFrameForm*>(CBaseForm::activeform());
    }
};

} // namespace

TEST_F(FrameForms, TurningThePageMakesItsCursorTheFormsAndKeepsEachPagesEnds) {
    BugsFrameForm* f = openFrame();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->getalias(), "v_Bugs");
    EXPECT_EQ(cursor(f, "v_Bugs").recCount(), 5);   // every page's view was requeried
    EXPECT_EQ(cursor(f, "v_Project").recCount(), 3);
    EXPECT_TRUE(f->lbof);
    EXPECT_EQ(f->bottom(), -2);
    EXPECT_TRUE(f->leof);
    f->pgfEntryFrame->setCurrentIndex(1);
    EXPECT_EQ(f->nactivepage, 2);
    EXPECT_EQ(f->getalias(), "v_Project");
    EXPECT_FALSE(f->leof);
    EXPECT_EQ(f->next(), 0); // the toolbar's moves act on the projects now
    EXPECT_EQ(cursor(f, "v_Project").value("cid").toString(), "000002");
    EXPECT_EQ(cursor(f, "v_Bugs").value("cid").toString(), "000005");
    f->pgfEntryFrame->setCurrentIndex(0);
    EXPECT_EQ(f->getalias(), "v_Bugs");
    EXPECT_TRUE(f->leof); // page 1's ends come back with it
    EXPECT_FALSE(f->lbof);
}

TEST_F(FrameForms, AChangedPageIsLeftOnlyWhenItsChangesAreResolved) {
    BugsFrameForm* f = openFrame();
    ASSERT_TRUE(f);
    cursor(f, "v_Bugs").setValue("section", rt::Value("Belt use wizard, page 1"));
    ui.messageBox.queueAnswer(rt::ui::answer::Cancel);
    EXPECT_FALSE(f->pageactivate(2, 1));
    EXPECT_EQ(ui.messageBox.last().text, GetString("SAVECHANGES_LOC"));
    EXPECT_EQ(f->pgfEntryFrame->currentIndex(), 0);
    EXPECT_EQ(f->getalias(), "v_Bugs");
    // Yes saves page 1 and shows page 2.
    ui.messageBox.queueAnswer(rt::ui::answer::Yes);
    f->pgfEntryFrame->setCurrentIndex(1);
    EXPECT_EQ(f->pgfEntryFrame->currentIndex(), 1);
    EXPECT_EQ(f->getalias(), "v_Project");
    EXPECT_EQ(bugstest::sectionInFile(bugsFile, "000001"), "Belt use wizard, page 1");
    // An untouched new row is dropped without a question.
    f->new_();
    ui.messageBox.forget();
    f->pgfEntryFrame->setCurrentIndex(0);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(cursor(f, "v_Project").recCount(), 3);
}

TEST_F(FrameForms, ARequeryStopsAtTheFirstPageThatFails) {
    BugsFrameForm* f = openFrame();
    ASSERT_TRUE(f);
    {
        // Another user renames the first project.
        rt::DataSession other;
        rt::Database& db = other.openDatabase(bugsFile);
        other.open(rt::Cursor::view(db, "lv_Project"), "p");
        rt::Cursor& p = *other.cursor("p");
        p.setBuffering(rt::Buffering::OptimisticRow);
        p.setValue("cname", rt::Value("Velkar 2"));
        p.commit();
    }
    cursor(f, "v_Bugs").setValue("section", rt::Value("pending")); // a view with changes is not run again
    EXPECT_EQ(f->requery(), 0);
    EXPECT_EQ(f->getalias(), "v_Bugs"); // the form's own environment back
    EXPECT_EQ(cursor(f, "v_Project").value("cname").toString().trimmed(), "Velkar"); // page 2 not requeried
    cursor(f, "v_Bugs").revert();
    EXPECT_EQ(f->requery(), 1);
    EXPECT_EQ(cursor(f, "v_Project").value("cname").toString().trimmed(), "Velkar 2");
}

TEST_F(FrameForms, APageWhoseDatabaseIsMissingRefusesThisFormAlone) {
    EXPECT_EQ(DoForm("MissingPageForm"), QVariant(false));
    EXPECT_FALSE(app->app.ldatabasenotfound);
    EXPECT_EQ(CBaseForm::activeform(), nullptr);
    // The next form's loader does not take the refusal for its own.
    EXPECT_EQ(DoForm("BugsPlainListForm"), QVariant(true));
    EXPECT_TRUE(CBaseForm::activeform());
}

TEST_F(FrameForms, TheOldBaseFormKeepsItsPositionWithoutASizeAndMakesNoToolbarPad) {
    app->app.lkeeplogtrack = true; // it has no change log all the same
    ASSERT_EQ(DoForm("OldBugsForm"), QVariant(true));
    auto* f = dynamic_cast<coldbaseform*>(CBaseForm::activeform());
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->oDataEnvironment);
    EXPECT_FALSE(f->ologenvironment);
    EXPECT_FALSE(f->datasession().cursor("v_logfile"));
    EXPECT_EQ(cursor(f, "v_Bugs").recCount(), 5);
    EXPECT_EQ(mainMenuSystem().pad(QStringLiteral("ToolBar")), nullptr);
    EXPECT_TRUE(f->toolbar() && f->toolbar()->isVisible());
    f->move(40, 30);
    f->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app->app.getsetting("Window Positions", "Old Bugs", ""), QString("%1,%2").arg(30).arg(40));
    EXPECT_EQ(app->app.getsetting("Window Sizes", "Old Bugs", "none"), "none");
}
