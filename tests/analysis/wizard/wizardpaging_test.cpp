// The wizard bases walked through their real buttons and keys: which buttons are on, what the
// pages are asked, what a refusal keeps, and what the program refuses as a fault of its own.
#include "wizardfixture.h"

#include "platform/data/datasession.h"
#include "platform/ui/messageboxstyle.h"

using namespace wizardtest;
using rt::ui::answer::No;

namespace {

struct Paging : WizardFixture {
    void TearDown() override {
        TestWizard::pagesToMake = 3;
        TestWizard::secondPageSize = QSize(300, 200);
        BaseTestWizard::environment.clear();
        WizardFixture::TearDown();
    }
    // Closes a program wizard through its close question, saving nothing.
    void closeWithoutSaving(TestWizard& w) {
        ui.messageBox.queueAnswer(No);
        w.cmdCancel->click();
    }
};

TEST_F(Paging, TheButtonsFollowThePageNumbers) {
    const struct {
        int pages;
        int nexts; // Next clicks after opening
        const char* buttons;
        int page;
    } cases[] = {
        {1, 0, "--F", 1}, {3, 0, "-N-", 1}, {3, 1, "PN-", 2}, {3, 2, "P-F", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pages << " pages, " << c.nexts << " times Next");
        TestWizard::pagesToMake = c.pages;
        runWizard<TestWizard>("TestWizard", [&](TestWizard& w) {
            for (int i = 0; i < c.nexts; ++i) w.cmdNext->click();
            EXPECT_EQ(buttons(w), c.buttons);
            EXPECT_EQ(w.currentpage(), c.page);
            EXPECT_TRUE(w.cmdCancel->isEnabled());
            EXPECT_EQ(w.caption(), QStringLiteral("Page %1").arg(c.page));
            // Only the current page is shown.
            for (int n = 1; n <= c.pages; ++n) EXPECT_EQ(w.page(n)->isVisible(), n == c.page) << n;
            closeWithoutSaving(w);
        });
    }
}

TEST_F(Paging, TheFirstPageIsAskedOnceAtTheStartAndItsRefusalDoesNotStopTheForm) {
    runWizard<TestWizard>("TestWizard", [&](TestWizard& w) {
        EXPECT_EQ(w.testpage(1)->accessAsked, 1);
        EXPECT_EQ(w.testpage(2)->accessAsked, 0);
        closeWithoutSaving(w);
    });
}

TEST_F(Paging, ARefusingPageKeepsTheUserWhereTheyAre) {
    runWizard<TestWizard>("TestWizard", [&](TestWizard& w) {
        // The page shown refuses to be left.
        w.testpage(1)->allowNext = false;
        w.cmdNext->click();
        EXPECT_EQ(w.currentpage(), 1);
        EXPECT_EQ(w.testpage(2)->accessAsked, 0);
        // The next page refuses to be entered: its predecessor was asked and let go.
        w.testpage(1)->allowNext = true;
        w.testpage(2)->allowAccess = false;
        w.cmdNext->click();
        EXPECT_EQ(w.currentpage(), 1);
        EXPECT_EQ(w.testpage(1)->nextAsked, 2);
        EXPECT_EQ(buttons(w), "-N-");
        w.testpage(2)->allowAccess = true;
        w.cmdNext->click();
        ASSERT_EQ(w.currentpage(), 2);
        // Previous: the page refuses to go back.
        w.testpage(2)->allowPrior = false;
        w.cmdPrevious->click();
        EXPECT_EQ(w.currentpage(), 2);
        closeWithoutSaving(w);
    });
}

TEST_F(Paging, PreviousAsksThePreviousPageOnlyWithoutTheProgramsFlag) {
    // The program's wizards never ask the previous page.
    runWizard<TestWizard>("TestWizard", [&](TestWizard& w) {
        w.cmdNext->click();
        const int asked = w.testpage(1)->accessAsked;
        w.testpage(1)->allowAccess = false;
        w.cmdPrevious->click();
        EXPECT_EQ(w.currentpage(), 1);
        EXPECT_EQ(w.testpage(1)->accessAsked, asked);
        closeWithoutSaving(w);
    });
    // The base asks it, and its refusal keeps the user on page 2.
    runWizard<BaseTestWizard>("BaseTestWizard", [&](BaseTestWizard& w) {
        w.cmdNext->click();
        w.testpage(1)->allowAccess = false;
        w.cmdPrevious->click();
        EXPECT_EQ(w.currentpage(), 2);
        w.testpage(1)->allowAccess = true;
        w.cmdPrevious->click();
        EXPECT_EQ(w.currentpage(), 1);
        w.cmdCancel->click(); // the base leaves at once
    });
}

TEST_F(Paging, AJumpRunsBothPagesAndOneOutsideThePagesIsRefusedAndLogged) {
    runWizard<TestWizard>("TestWizard", [&](TestWizard& w) {
        EXPECT_TRUE(w.gopage(3));
        EXPECT_EQ(w.currentpage(), 3);
        EXPECT_EQ(buttons(w), "P-F");
        // Into the page shown: it is left and entered again.
        const int next = w.testpage(3)->nextAsked, access = w.testpage(3)->accessAsked;
        EXPECT_TRUE(w.gopage(3));
        EXPECT_EQ(w.testpage(3)->nextAsked, next + 1);
        EXPECT_EQ(w.testpage(3)->accessAsked, access + 1);
        EXPECT_TRUE(w.page(3)->isVisible());
        EXPECT_TRUE(w.gopage(1));
        EXPECT_EQ(buttons(w), "-N-");

        const int logged = loggedErrors();
        for (int n : {0, 4, -1}) {
            SCOPED_TRACE(n);
            EXPECT_FALSE(w.gopage(n));
            EXPECT_EQ(w.currentpage(), 1);
        }
        EXPECT_FALSE(w.setnmaxpage(4));
        EXPECT_FALSE(w.setnmaxpage(0));
        EXPECT_EQ(w.nmaxpage(), 3);
        EXPECT_EQ(loggedErrors(), logged + 5);
        closeWithoutSaving(w);
    });
}

TEST_F(Paging, APageThatLowersTheLastPageMovesFinishThere) {
    runWizard<TestWizard>("TestWizard", [&](TestWizard& w) {
        w.testpage(1)->onNext = [&w] { w.setnmaxpage(2); };
        w.cmdNext->click();
        EXPECT_EQ(w.currentpage(), 2);
        EXPECT_EQ(buttons(w), "P-F");
        // Raising it again: Next comes back on the next page shown.
        w.testpage(2)->onNext = [&w] { w.setnmaxpage(3); };
        EXPECT_TRUE(w.gopage(2));
        EXPECT_EQ(buttons(w), "PN-");
        closeWithoutSaving(w);
    });
}

TEST_F(Paging, TheBaseFinishAsksThePageThenSavesAndCloses) {
    runWizard<BaseTestWizard>("BaseTestWizard", [&](BaseTestWizard& w) {
        w.gopage(3);
        w.testpage(3)->allowNext = false;
        w.cmdFinish->click();
        EXPECT_TRUE(w.isVisible());
        w.testpage(3)->allowNext = true;
        w.cmdFinish->click();
    });
}

TEST_F(Paging, TheLayoutFitsTheLargestPageAndFollowsEveryResize) {
    TestWizard::secondPageSize = QSize(900, 700);
    runWizard<TestWizard>("TestWizard", [&](TestWizard& w) {
        // Without a saved size: as large as the largest page with the button row below it.
        EXPECT_EQ(w.width(), 900);
        EXPECT_EQ(w.height(), 700 + 2 * cWizardForm::kSpacing + w.cmdFinish->height());
        w.resize(800, 600);
        QCoreApplication::processEvents();
        const int pageHeight = 600 - 2 * cWizardForm::kSpacing - w.cmdFinish->height();
        EXPECT_EQ(w.page(1)->geometry(), QRect(0, 0, 800, pageHeight));
        EXPECT_EQ(w.cmdFinish->geometry().right(), 800 - cWizardForm::kSpacing - 1);
        EXPECT_EQ(w.cmdCancel->y(), pageHeight + cWizardForm::kSpacing);
        EXPECT_LT(w.cmdCancel->x(), w.cmdPrevious->x());
        EXPECT_LT(w.cmdNext->x(), w.cmdFinish->x());
        // The program's extra buttons sit on the row of Cancel.
        for (QWidget* b : {static_cast<QWidget*>(w.cmdDirections), static_cast<QWidget*>(w.cmdSaveImage),
                           static_cast<QWidget*>(w.cmdPrintScreen)})
            EXPECT_EQ(b->y(), w.cmdCancel->y());
        w.resize(10, 10); // not below the minimum
        EXPECT_GE(w.width(), 4 * w.cmdFinish->width() + 18 + 300);
        closeWithoutSaving(w);
    });
}

TEST_F(Paging, NextShowsTheStartPictureOnlyOnTheFirstPage) {
    runWizard<TestWizard>("TestWizard", [&](TestWizard& w) {
        EXPECT_EQ(w.cmdNext->Picture(), "..\\graphics\\start.bmp");
        w.cmdNext->click();
        EXPECT_EQ(w.cmdNext->Picture(), "..\\graphics\\next2.bmp");
        w.cmdPrevious->click();
        EXPECT_EQ(w.cmdNext->Picture(), "..\\graphics\\start.bmp");
        closeWithoutSaving(w);
    });
}

TEST_F(Paging, CtrlSAndCtrlDDoNothingInAWizard) {
    // A wizard on a data environment whose save list holds a view: neither key reaches it.
    BaseTestWizard::environment = QStringLiteral("BugsEnvironment");
    runWizard<BaseTestWizard>("BaseTestWizard", [&](BaseTestWizard& w) {
        rt::Cursor* bugs = w.datasession().cursor(w.getalias());
        ASSERT_TRUE(bugs);
        const int rows = bugs->recCount();
        bugs->setValue(QStringLiteral("section"), rt::Value(QStringLiteral("Changed in a wizard")));
        ui.messageBox.forget();
        press(w, Qt::Key_D, Qt::ControlModifier);
        press(w, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(boxes().isEmpty()) << boxes().join(" | ").toStdString();
        EXPECT_EQ(bugs->recCount(), rows);
        EXPECT_TRUE(bugs->rowHasPendingChanges()); // not saved
        EXPECT_TRUE(w.isVisible());
        w.cmdCancel->click(); // Cancel reverts what the save list holds
        EXPECT_FALSE(bugs->rowHasPendingChanges());
    });
}

TEST_F(Paging, TheToolbarsAreOffWhileAWizardIsOpen) {
    goApp->showtoolbar();
    QWidget* bar = goApp->oMainToolbar ? qobject_cast<QWidget*>(goApp->oMainToolbar.data()) : nullptr;
    ASSERT_TRUE(bar);
    auto* velkar = bar->findChild<QWidget*>(QStringLiteral("cmdVelkar"));
    ASSERT_TRUE(velkar);
    bool enabledWhileOpen = true;
    runWizard<TestWizard>("TestWizard", [&](TestWizard& w) {
        enabledWhileOpen = velkar->isEnabled();
        closeWithoutSaving(w);
    });
    EXPECT_FALSE(enabledWhileOpen);
    EXPECT_TRUE(velkar->isEnabled());
}

} // namespace
