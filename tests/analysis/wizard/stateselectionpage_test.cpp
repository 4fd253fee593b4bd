// The state selection page in a wizard of the tests' own: the state page of the belt-use
// wizard's data and calculator, followed by two plain pages. What each option shows, the checks
// of Next, the multi-state cursor, the question before an option change discards choices, and
// "Open Previously Saved File".
#include "pagefixture.h"

#include "analysis/analysiswizardform.h"
#include "analysis/kortaregionselection.h"
#include "analysis/stateselectionpage.h"
#include "analysis/statemoverlist.h"
#include "analysis/velkarcalc.h"
#include "controls/moverlists.h"
#include "core/basecontrols/clistbox.h"
#include "platform/data/cursor.h"
#include "platform/ui/messageboxstyle.h"

#include <QRadioButton>
#include <QTemporaryDir>

using namespace wizardtest;
using namespace rt::ui::answer;

namespace {

// Each test hands pages() and a lambda to runPages and works inside the lambda on the wizard it is
// given. The helpers reach the state page, drive its controls and read its lists back as plain
// values, so the expectations can compare whole lists at once.
struct StatePage : PageFixture {
    // The test framework builds a new fixture object for each test, so each one gets its own empty
    // folder, deleted with the saved files when the test ends.
    QTemporaryDir dir;
    static AnalysisWizardPolicy pages() {
        // The page numbers in the tests follow this order: the state page is 1, the plain pages
        // are 2 and 3. Two plain pages are needed to tell a run that ends at page 2 from one that
        // goes on to page 3.
        return PageWizard::policy(false, {{"cntPage1", "stateselectionpage"}, {"cntPage2", "TestPage"}, {"cntPage3", "TestPage"}});
    }

    // The cast is not checked, so page 1 of the policy must stay a stateselectionpage.
    static stateselectionpage& page(analysiswizardform& w) {
        return *qobject_cast<stateselectionpage*>(w.page(1));
    }
    // This overload hides the fixture's own choose inside the struct, hence the qualified call.
    static void choose(stateselectionpage& p, int option) { PageFixture::choose(*p.opgLocale, option); }
    static void pick(statemoverlist& picker, const QStringList& states) { pickstates(picker, states); }
    static QStringList items(const QListWidget& list) {
        QStringList out;
        for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
        return out;
    }
    // A container counts as shown by being enabled and at a position that is not negative. One
    // that is disabled, or moved to a negative x or y, counts as put away, whatever isVisible()
    // says.
    static bool shown(const QWidget& w) { return w.isEnabled() && w.x() >= 0 && w.y() >= 0; }
    // The rows of the multi-state cursor: state, its place in the list.
    static QList<std::pair<QString, int>> rows(stateselectionpage& p) {
        // Deleted rows stay in the cursor until it is packed, so they are skipped here, and the
        // state names are trimmed of their padding. The walk leaves the cursor at its end: go back
        // to the top before reading a row afterwards.
        QList<std::pair<QString, int>> out;
        rt::Cursor* c = p.multistatecur();
        for (c->goTop(); !c->eof(); c->skip(1))
            if (!c->isDeleted())
                out.append({c->value("cState").toString().trimmed(), c->value("nIndex").toInt()});
        return out;
    }
};

TEST_F(StatePage, EachOptionShowsItsContainersAndItsStateList) {
    runPages(pages(), [&](analysiswizardform& w) {
        stateselectionpage& p = page(w);
        EXPECT_EQ(w.windowTitle(), "Select State/Region/Locality");
        EXPECT_EQ(p.cntMultiStateMoverList->chosen()->count(), 0);
        EXPECT_EQ(p.cntSingleStateMoverList->available()->count(), 51);
        // Option 1 comes last so that the single-state picker is the one on show when the loop
        // ends, ready for the pick of Ohio below.
        const struct {
            int option;
            std::vector<QWidget*> visible;
            bool multistate;
            QListWidget* list;
            bool message;
        } cases[] = {
            {2, {p.cntKortaStandardRegionSelection}, true, p.cntKortaStandardRegionSelection->lstStates, false},
            {3, {p.cntMultiStateMoverList, p.cntKortaRegionInput}, true, p.cntMultiStateMoverList->chosen(), true},
            {4, {p.cntSingleStateMoverList, p.cntKortaLocalInput}, false, p.cntSingleStateMoverList->chosen(), false},
            {1, {p.cntSingleStateMoverList}, false, p.cntSingleStateMoverList->chosen(), false},
        };
        // Every container is checked under every option, so one left over from the option before
        // fails as surely as one that did not appear.
        const std::vector<QWidget*> all = {p.cntSingleStateMoverList, p.cntMultiStateMoverList, p.cntKortaRegionInput,
                                           p.cntKortaLocalInput, p.cntKortaStandardRegionSelection};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.option);
            choose(p, c.option);
            for (QWidget* w2 : all) {
                const bool expected = std::find(c.visible.begin(), c.visible.end(), w2) != c.visible.end();
                EXPECT_EQ(shown(*w2), expected) << w2->objectName().toStdString();
            }
            EXPECT_EQ(w.calculator()->lmultistateselected, c.multistate);
            // This compares pointers: the calculator must hold the very list widget of the option,
            // not merely one with the same states.
            EXPECT_EQ(w.calculator()->ostatelstobj, c.list);
            EXPECT_EQ(p.lblMultiSelectMsg->isVisible(), c.message);
        }
        // The single-state picker takes one state: Add is off once it holds one, and neither
        // picker offers Add All or Remove All.
        pick(*p.cntSingleStateMoverList, {"Ohio"});
        EXPECT_EQ(items(*p.cntSingleStateMoverList->chosen()), QStringList{"Ohio"});
        EXPECT_FALSE(p.cntSingleStateMoverList->cntFieldMoverList->cmdAdd->isEnabled());
        for (statemoverlist* m : {p.cntSingleStateMoverList, p.cntMultiStateMoverList}) {
            EXPECT_FALSE(m->cntFieldMoverList->cmdAddAll->isVisible());
            EXPECT_FALSE(m->cntFieldMoverList->cmdRemoveAll->isVisible());
        }
        closeAll(w);
    });
}

// The state is checked before the name: option 3 with neither of them gets "Please Select State",
// and only with Iowa picked does the missing region name come up.
TEST_F(StatePage, NextRefusesAnIncompleteChoice) {
    const struct {
        int option;
        QStringList states;
        QString name;
        const char* message;
    } cases[] = {
        {1, {}, "", "Please Select State"},
        {3, {}, "", "Please Select State"},
        {3, {"Iowa"}, "", "Please Enter Region Name"},
        {4, {}, "", "Please Select State"},
        {4, {"Iowa"}, "", "Please Enter Locality Name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        runPages(pages(), [&](analysiswizardform& w) {
            stateselectionpage& p = page(w);
            choose(p, c.option);
            // Option 3 takes its states from the multi-state picker, option 4 from the same
            // single-state picker as option 1.
            if (!c.states.isEmpty())
                pick(c.option == 3 ? *p.cntMultiStateMoverList : *p.cntSingleStateMoverList, c.states);
            // Choosing and picking may have left messages behind; after this the count of one
            // below belongs to Next alone.
            ui.messageBox.forget();
            next(w);
            ASSERT_EQ(ui.messageBox.shown().size(), 1);
            EXPECT_EQ(ui.messageBox.last().text, c.message);
            EXPECT_EQ(ui.messageBox.last().style, 16);
            EXPECT_EQ(w.currentpage(), 1);
            closeAll(w);
        });
    }
}

// One wizard goes through both cases in turn, so the test also covers the way back: the last page
// moves from 2 to 3 and the cursor fills when a region takes the place of the single state.
TEST_F(StatePage, OneStateMakesTheResultsTheLastPageARegionReachesTheSummary) {
    runPages(pages(), [&](analysiswizardform& w) {
        stateselectionpage& p = page(w);
        pick(*p.cntSingleStateMoverList, {"Ohio"});
        next(w);
        EXPECT_EQ(w.currentpage(), 2);
        EXPECT_EQ(w.nmaxpage(), 2);
        EXPECT_EQ(w.calculator()->creglocselected, "");
        EXPECT_EQ(p.statelist()->currentItem()->text(), "Ohio");
        // A single state is not entered in the multi-state cursor; it is found through the list
        // alone.
        EXPECT_TRUE(rows(p).isEmpty());
        EXPECT_EQ(buttons(w), "P-F");
        // Back on the page the state is still chosen.
        w.cmdPrevious->click();
        EXPECT_EQ(items(*p.cntSingleStateMoverList->chosen()), QStringList{"Ohio"});

        // Region 1 lists its own states only, not those of region 10.
        ui.messageBox.queueAnswer(Yes);
        // Ohio is still chosen, so the change of option asks first. The Yes has to be queued
        // before this call.
        choose(p, 2);
        kortastandardregionselection& r = *p.cntKortaStandardRegionSelection;
        // The number is right-aligned in four places, so "Region   1" has three spaces and "Region
        // 10" two. The comparisons need the exact spacing.
        EXPECT_EQ(r.cboRegion->currentText(), "Region   1");
        EXPECT_EQ(r.cboRegion->itemText(r.cboRegion->count() - 1), "Region  10");
        const QStringList region1 = items(*r.lstStates);
        EXPECT_EQ(region1, (QStringList{"Connecticut", "Maine", "Massachusetts", "New Hampshire", "Rhode Island",
                                        "Vermont"}));
        // A key press goes through the combo box's own handling as a user's would, and End takes a
        // closed box to its last entry.
        r.cboRegion->setFocus();
        QTest::keyClick(r.cboRegion, Qt::Key_End); // the user picks the last region
        EXPECT_EQ(r.cboRegion->currentText(), "Region  10");
        EXPECT_EQ(items(*r.lstStates), (QStringList{"Alaska", "Idaho", "Montana", "Oregon", "Washington"}));
        next(w);
        EXPECT_EQ(w.currentpage(), 2);
        EXPECT_EQ(w.nmaxpage(), 3);
        EXPECT_EQ(w.calculator()->creglocselected, "Region  10");
        EXPECT_EQ(rows(p), (QList<std::pair<QString, int>>{{"Alaska", 1}, {"Idaho", 2}, {"Montana", 3}, {"Oregon", 4}, {"Washington", 5}}));
        // The list counts from 0 and nIndex from 1, so row 0 is Alaska, whose place in the cursor
        // is 1.
        EXPECT_EQ(p.statelist()->currentRow(), 0);
        closeAll(w);
    });
}

TEST_F(StatePage, AUserRegionKeepsTheStatesThatStayAndForgetsTheOthers) {
    runPages(pages(), [&](analysiswizardform& w) {
        stateselectionpage& p = page(w);
        choose(p, 3);
        // The states are picked out of order on purpose of the check below: Ohio, Iowa, Utah come
        // back as Iowa 1, Ohio 2, Utah 3, the places following the alphabet and not the picking.
        pick(*p.cntMultiStateMoverList, {"Ohio", "Iowa", "Utah"});
        type(*p.cntKortaRegionInput->txtRegLoc, "corn belt");
        EXPECT_EQ(p.cntKortaRegionInput->txtRegLoc->value().toString(), "CORN BELT");
        next(w);
        EXPECT_EQ(w.calculator()->creglocselected, "CORN BELT");
        EXPECT_EQ(rows(p), (QList<std::pair<QString, int>>{{"Iowa", 1}, {"Ohio", 2}, {"Utah", 3}}));
        // Iowa and Utah have been worked on: results and stored selections.
        rt::Cursor* c = p.multistatecur();
        // The loop marks all three rows. The 7.0 is just a value to recognise: finding it again
        // after the region has changed shows that the row was kept with its results.
        for (c->goTop(); !c->eof(); c->skip(1)) {
            c->setValue("lUsed", rt::Value(true));
            c->setValue("nFatPrev", rt::Value(7.0, 0));
        }
        auto& wizard = static_cast<aqvwizardform&>(w);
        auto* second = qobject_cast<TestPage*>(w.page(2));
        // The name is set before each save because a save takes what the page holds at that moment
        // and files it under the state given. Ohio is never saved, so it has no group to find
        // later.
        second->txtName->setValue(rt::Value(QStringLiteral("Iowa's")));
        wizard.saveformselectionsdata("Iowa");
        second->txtName->setValue(rt::Value(QStringLiteral("Utah's")));
        wizard.saveformselectionsdata("Utah");
        w.cmdPrevious->click();
        // Utah leaves the region.
        clistbox* chosen = p.cntMultiStateMoverList->chosen();
        // Anything still selected would be removed along with Utah, so the selection is cleared
        // first.
        chosen->clearSelection();
        chosen->findItems("Utah", Qt::MatchExactly).first()->setSelected(true);
        QTest::mouseClick(p.cntMultiStateMoverList->cntFieldMoverList->cmdRemove, Qt::LeftButton);
        next(w);
        EXPECT_EQ(rows(p), (QList<std::pair<QString, int>>{{"Iowa", 1}, {"Ohio", 2}}));
        // The walk in rows() ended past the last row; the top row is now Iowa's, the one whose
        // marks are read.
        c->goTop();
        EXPECT_TRUE(c->value("lUsed").toBool());
        EXPECT_EQ(c->value("nFatPrev").toDouble(), 7.0);
        rt::Cursor* stored = second->pageselectionscursor();
        QStringList groups;
        for (stored->goTop(); !stored->eof(); stored->skip(1))
            if (!stored->isDeleted()) groups << stored->value("cGroup").toString().trimmed();
        // A page may store several rows under one group, and only the names of the groups matter
        // here.
        groups.removeDuplicates();
        EXPECT_EQ(groups, QStringList{"Iowa"});
        closeAll(w);
    });
}

// The three changes of option cover the three outcomes: no states and no question, a question
// answered No, and one answered Yes. Each answer is queued before the choice that brings the
// question up.
TEST_F(StatePage, ChangingTheOptionAsksBeforeItDiscardsTheChosenStates) {
    runPages(pages(), [&](analysiswizardform& w) {
        stateselectionpage& p = page(w);
        // Nothing chosen yet: no question.
        choose(p, 3);
        EXPECT_TRUE(ui.messageBox.shown().isEmpty());
        pick(*p.cntMultiStateMoverList, {"Ohio", "Iowa"});
        // No: the option and the states stay.
        ui.messageBox.queueAnswer(No);
        choose(p, 1);
        ASSERT_EQ(ui.messageBox.shown().size(), 1);
        EXPECT_TRUE(ui.messageBox.last().text.contains("Are you sure?"));
        EXPECT_EQ(ui.messageBox.last().style, 4 + 32);
        EXPECT_EQ(p.locale(), 3);
        // The click has already moved the button to option 1, so after No both the page's value
        // and the button itself must be back at 3.
        EXPECT_TRUE(p.opgLocale->button(3)->isChecked());
        EXPECT_EQ(items(*p.cntMultiStateMoverList->chosen()), (QStringList{"Iowa", "Ohio"}));
        EXPECT_TRUE(shown(*p.cntMultiStateMoverList));
        // Yes: every state is forgotten and the region chooser is back on the first region.
        ui.messageBox.queueAnswer(Yes);
        choose(p, 2);
        EXPECT_EQ(p.locale(), 2);
        EXPECT_EQ(p.cntMultiStateMoverList->chosen()->count(), 0);
        EXPECT_EQ(p.cntKortaStandardRegionSelection->cboRegion->currentText(), "Region   1");
        closeAll(w);
    });
}

// The first two runs each write a file into the test's folder and the third opens them, so the
// runs depend on this order.
TEST_F(StatePage, OpenPreviouslySavedFileBringsTheChoiceBack) {
    const QString single = dir.filePath("ohio.dt1");
    const QString region = dir.filePath("belt.dt1");
    // Two files: one state, and a named region.
    runPages(pages(), [&](analysiswizardform& w) {
        stateselectionpage& p = page(w);
        choose(p, 4);
        pick(*p.cntSingleStateMoverList, {"Ohio"});
        type(*p.cntKortaLocalInput->txtRegLoc, "franklin county");
        next(w);
        ui.messageBox.queueAnswer(Yes);
        ui.pathPicker.queueChoice(single);
        // Cancel asks its question and then wants a file name; the Yes and the path queued above
        // answer both. It also ends the run, which is why closeAll is not called here.
        w.cmdCancel->click();
    });
    runPages(pages(), [&](analysiswizardform& w) {
        stateselectionpage& p = page(w);
        choose(p, 3);
        pick(*p.cntMultiStateMoverList, {"Ohio", "Iowa"});
        type(*p.cntKortaRegionInput->txtRegLoc, "corn belt");
        next(w);
        ui.messageBox.queueAnswer(Yes);
        ui.pathPicker.queueChoice(region);
        w.cmdCancel->click();
    });
    // The copy has the contents of a good file, so its refusal below can only come from the
    // extension.
    QFile::copy(region, dir.filePath("belt.txt"));
    runPages(pages(), [&](analysiswizardform& w) {
        stateselectionpage& p = page(w);
        // Utah is the choice that has to survive the cancelled picker and both refusals.
        pick(*p.cntSingleStateMoverList, {"Utah"});
        // Cancelled: nothing said, nothing changed.
        ui.messageBox.forget();
        ui.pathPicker.forget();
        // With no choice queued, the picker comes back as cancelled.
        QTest::mouseClick(p.cmdRestore, Qt::LeftButton);
        ASSERT_EQ(ui.pathPicker.shown().size(), 1);
        EXPECT_EQ(ui.pathPicker.shown()[0].file.extensions, "dt1");
        EXPECT_EQ(ui.pathPicker.shown()[0].file.caption, "Please select saved file");
        EXPECT_TRUE(ui.messageBox.shown().isEmpty());
        // Another extension, a file that is not there: refused, nothing changed.
        for (const QString& bad : {dir.filePath("belt.txt"), dir.filePath("gone.dt1")}) {
            ui.pathPicker.queueChoice(bad);
            QTest::mouseClick(p.cmdRestore, Qt::LeftButton);
            EXPECT_EQ(ui.messageBox.last().text, "Invalid File Selected!! Selections cannot be restored.");
        }
        EXPECT_EQ(items(*p.cntSingleStateMoverList->chosen()), QStringList{"Utah"});
        // The region file: the option, the states and the name.
        ui.pathPicker.queueChoice(region);
        QTest::mouseClick(p.cmdRestore, Qt::LeftButton);
        EXPECT_EQ(w.currentpage(), 1);
        EXPECT_EQ(p.locale(), 3);
        EXPECT_TRUE(shown(*p.cntMultiStateMoverList));
        EXPECT_EQ(items(*p.cntMultiStateMoverList->chosen()), (QStringList{"Iowa", "Ohio"}));
        EXPECT_EQ(p.cntSingleStateMoverList->chosen()->count(), 0);
        EXPECT_EQ(p.cntKortaRegionInput->txtRegLoc->value().toString(), "CORN BELT");
        // The cursor and the last page are already right after the restore, before Next is
        // pressed.
        EXPECT_EQ(rows(p), (QList<std::pair<QString, int>>{{"Iowa", 1}, {"Ohio", 2}}));
        EXPECT_EQ(w.nmaxpage(), 3);
        // The one-state file.
        ui.pathPicker.queueChoice(single);
        QTest::mouseClick(p.cmdRestore, Qt::LeftButton);
        EXPECT_EQ(p.locale(), 4);
        EXPECT_EQ(items(*p.cntSingleStateMoverList->chosen()), QStringList{"Ohio"});
        EXPECT_EQ(p.cntKortaLocalInput->txtRegLoc->value().toString(), "FRANKLIN COUNTY");
        // Going from the region file to the one-state file must also undo what the region left:
        // the cursor is emptied and the last page drops from 3 to 2.
        EXPECT_TRUE(rows(p).isEmpty());
        EXPECT_EQ(w.nmaxpage(), 2);
        // Next accepts the restored state and name as if they had been entered by hand, and passes
        // the name to the calculator.
        next(w);
        EXPECT_EQ(w.calculator()->creglocselected, "FRANKLIN COUNTY");
        closeAll(w);
    });
}

} // namespace
