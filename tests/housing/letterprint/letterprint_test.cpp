// The "Print Document" wizard on the sample housing database over the tests' recording document
// server: the letter chosen by typing, its type's records fetched (through a saved query or not),
// ticked in the grid and merged by the mail-merge engine; the column arrangement saved by
// Finish only when the column dialog asked for it; the inspection notice followed by the results
// of the inspection ticked; the refusals of each page.
#include "controls/csearchpopup.h"
#include "controls/fieldselectionform.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/strings/stringtables.h"
#include "housing/letterprint/letterprintfixture.h"
#include "platform/ui/menusystem.h"

namespace {

using rt::Value;

// Drives the whole wizard through its widgets and then looks at what reached the document server,
// the message boxes and the tables. Table changes and master letters are prepared before run(),
// because run() returns only after the wizard has closed, with the script executed from a timer
// while DoForm is still busy. An ASSERT inside a script leaves only the script; run() then cancels
// a wizard that is still visible. Values that Finish stores are therefore read after run().
struct LetterPrint : LetterPrintFixture {};

// Answers the column dialog when it opens: leaves the save choice given ticked (none: 0, in the
// letter: 1, in the letter and its type: 2) and presses Ok.
void answerColumnDialog(int saveChoice) {
    // Must be called before the click that opens the dialog: that click does not return until the
    // dialog is answered, so the answer has to be queued already. The choice is captured by value
    // because this function has ended by the time the timer fires.
    QTimer::singleShot(0, qApp, [saveChoice] {
        auto* dialog = qobject_cast<FieldSelectionForm*>(CBaseForm::activeform());
        if (!dialog) {
            ADD_FAILURE() << "no column dialog open";
            return;
        }
        // A click reverses a box, so it is sent only when the box differs from the wanted state.
        // Each value is read just before its own click, whatever the dialog had ticked on opening.
        const auto leave = [](cCheckBox* box, bool ticked) {
            if (box->value().toBool() != ticked) QTest::mouseClick(box, Qt::LeftButton);
        };
        leave(dialog->chkSaveArrageInBoth, saveChoice == 2);
        leave(dialog->chkSaveArrageInLetter, saveChoice == 1);
        QTest::mouseClick(dialog->cmdOk, Qt::LeftButton);
    });
}

TEST_F(LetterPrint, TheWelcomeLetterIsMergedForTheTenantsTicked) {
    // The master letter names three merge fields, fewer than the grid's five columns. The data
    // file checked below follows the letter and not the grid: its header is cfstname, clstname,
    // cadd1.
    writeLetter(master("WELCOME1.docx"), {"cfstname", "clstname", "cadd1"});
    run("QV", [&](letterprintform& w) {
        EXPECT_EQ(w.windowTitle(), "Print Document");
        EXPECT_GE(w.width(), w.sizeHint().width());
        EXPECT_GE(w.height(), w.sizeHint().height());
        EXPECT_EQ(QApplication::focusWidget(), w.cntLetterPrintPage1->txtLetter);
        // Next without a letter must leave the wizard on page 1, with the focus back in the letter
        // box.
        next(w);
        EXPECT_EQ(w.currentpage(), 1);
        EXPECT_EQ(boxes(), QStringList{"No Document has been selected to print"});
        EXPECT_EQ(ui.messageBox.last().style, 16);
        EXPECT_EQ(ui.messageBox.last().title, appName());
        EXPECT_EQ(QApplication::focusWidget(), w.cntLetterPrintPage1->txtLetter);

        chooseLetter(w, "W");
        EXPECT_EQ(w.cntLetterPrintPage1->txtLetter->text().trimmed(), "Welcome Letter");
        EXPECT_EQ(w.cntLetterPrintPage1->txtType->text().trimmed(), "Tenant Letter");
        next(w);
        ASSERT_EQ(w.currentpage(), 2);
        // No arrangement of its own: the first five of the type's seven merge fields.
        EXPECT_EQ(headers(w), (QStringList{"Selected", "cfstname", "clstname", "cadd1", "ccity", "cstate"}));
        EXPECT_EQ(goApp->aAvailableFields, (QStringList{"czip", "dmovein"}));
        EXPECT_EQ(column(w, "cFirst", "clstname"),
                  (QStringList{"Alvarez", "Okafor", "Brennan", "Nguyen", "Patel", "Kowalski"}));
        // Only visible direct children are measured, as their geometry is in the page's own
        // coordinates; hidden ones may lie anywhere.
        for (QWidget* child : w.cntLetterPrintPage2->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(&w))
                EXPECT_TRUE(w.cntLetterPrintPage2->rect().contains(child->geometry()))
                    << child->objectName().toStdString();

        ui.messageBox.forget();
        click(w.cntLetterPrintPage2->cmdPrint);
        EXPECT_EQ(boxes(), QStringList{"No record has been selected to print"});
        EXPECT_TRUE(word->callsNamed("merge").isEmpty());

        // Each click reverses a tick. Row 1 is clicked three times and ends ticked, so the result
        // is 111000.
        for (int row : {0, 1, 2, 1, 1}) tick(w, row);
        EXPECT_EQ(ticks(w), "111000");
        // Drops the calls recorded so far, so that the counts below belong to this print alone.
        // The three ticked records go out in one merge, records 1 to 3, and one print.
        word->calls.clear();
        click(w.cntLetterPrintPage2->cmdPrint);
        const QStringList merges = word->callsNamed("merge");
        ASSERT_EQ(merges.size(), 1);
        EXPECT_TRUE(merges[0].contains("records=1-3")) << merges[0].toStdString();
        ASSERT_EQ(word->mergedFiles.size(), 1);
        EXPECT_TRUE(word->mergedFiles[0].first.startsWith("cfstname\tclstname\tcadd1\r\n"));
        const QByteArray data = word->mergedFiles[0].second;
        EXPECT_TRUE(data.startsWith("Maria\tAlvarez\t1200 Lake Street Apt 101\r\nGrace\tOkafor\t45 Maple Row\r\n"
                                    "Thomas\tBrennan\t318 Third Street Room 12\r\n"))
            << data.toStdString();
        EXPECT_FALSE(data.contains("Nguyen"));
        EXPECT_EQ(word->callsNamed("print").size(), 1);
        EXPECT_EQ(ui.waitWindow.shown().last().text, "Generating Letter Form");
        // The wizard stays for the next batch.
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.currentpage(), 2);
    });
}

TEST_F(LetterPrint, TheSelectButtonsTickClearAndReverseEveryRow) {
    run("QV", [&](letterprintform& w) {
        chooseLetter(w, "W");
        next(w);
        ASSERT_EQ(w.currentpage(), 2);
        letterprintpage2& page = *w.cntLetterPrintPage2;
        EXPECT_EQ(QApplication::focusWidget(), page.cmdSelectAll);
        click(page.cmdSelectAll);
        EXPECT_EQ(ticks(w), "111111");
        click(page.cmdInvert);
        EXPECT_EQ(ticks(w), "000000");
        // The click also makes row 3 the current one. Down then moves to row 4 and Space ticks it,
        // which gives 000110; reversing twice must return exactly that.
        tick(w, 3);
        // Space in the tick column reverses the current row's tick too.
        page.grdSelection->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(page.grdSelection, Qt::Key_Down);
        QTest::keyClick(page.grdSelection, Qt::Key_Space);
        EXPECT_EQ(ticks(w), "000110");
        click(page.cmdInvert);
        click(page.cmdInvert);
        EXPECT_EQ(ticks(w), "000110");
        EXPECT_EQ(w.datasession().cursor("cFirst")->recNo(), 1); // the first row after a change
        click(page.cmdUnselectAll);
        EXPECT_EQ(ticks(w), "000000");
        click(page.cmdPrint);
        EXPECT_EQ(boxes(), QStringList{"No record has been selected to print"});
        // Next from page 1 fetches the records again, unticked.
        click(page.cmdSelectAll);
        QTest::mouseClick(w.cmdPrevious, Qt::LeftButton);
        next(w);
        EXPECT_EQ(ticks(w), "000000");
    });
}

TEST_F(LetterPrint, ASavedQueryListsItsRecordsInItsOrderAndAnotherLetterClearsIt) {
    // All four queries belong to the Welcome Letter's type, so each can be picked by name. The
    // first is valid; the others hold an unknown field, a bracket that would close the surrounding
    // condition early, and an order by a field the records do not have.
    changeTable("LetQuery", [](rt::Cursor& c) {
        const QList<QStringList> rows = {{"000001", "Riverton tenants", "ccity = 'Riverton'", "clstname DESC"},
                                         {"000002", "Unknown field", "nosuch = 1", ""},
                                         {"000003", "Broken out", "ccity = 'x') OR (.T.", ""},
                                         {"000004", "Sorted by a stranger", ".T.", "cpassword"}};
        for (const QStringList& r : rows) {
            c.appendBlank();
            c.setValue("cid", Value(r[0]));
            c.setValue("cdesc", Value(r[1]));
            c.setValue("ctypeid", Value("000001"));
            c.setValue("mquery", Value(r[2]));
            c.setValue("morder", Value(r[3]));
        }
    });
    run("QV", [&](letterprintform& w) {
        chooseLetter(w, "W");
        asearchtextbox* query = w.cntLetterPrintPage1->txtQuery;
        query->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(query, "R");
        QTest::keyClick(query, Qt::Key_Tab);
        EXPECT_EQ(query->text().trimmed(), "Riverton tenants");
        next(w);
        ASSERT_EQ(w.currentpage(), 2);
        const QStringList riverton = column(w, "cFirst", "clstname");
        EXPECT_EQ(riverton, (QStringList{"Okafor", "Kowalski", "Alvarez"}));
        for (const QString& city : column(w, "cFirst", "ccity")) EXPECT_EQ(city, "Riverton");

        // The conditions and orders a query holds are checked before anything runs.
        for (const char* start : {"Un", "Br", "So"}) {
            QTest::mouseClick(w.cmdPrevious, Qt::LeftButton);
            ui.messageBox.forget();
            query->setFocus(Qt::OtherFocusReason);
            query->selectAll();
            QTest::keyClicks(query, start);
            QTest::keyClick(query, Qt::Key_Tab);
            next(w);
            EXPECT_EQ(w.currentpage(), 1) << start;
            EXPECT_EQ(ui.messageBox.shown().size(), 1) << start;
        }

        chooseLetter(w, "I");
        EXPECT_EQ(w.cntLetterPrintPage1->txtType->text().trimmed(), "Inspection Notification");
        EXPECT_TRUE(query->text().trimmed().isEmpty());
        // The query cursor keeps one row with a blank id; an empty cursor would give an empty list
        // and fail here.
        EXPECT_EQ(column(w, "cQuery", "cqueryid"), QStringList{""});
    });
}

TEST_F(LetterPrint, ALettersArrangementIsUsedEachTimeItIsChosenAndFinishSavesOnlyWhatTheDialogAsked) {
    // Gives the first letter an arrangement of its own, which must win over the type's first five
    // fields. The type's stored arrangement, clstname,cfstname,ccity, differs from it, so a wrong
    // write to either table would show at the end.
    changeTable("Letters", [](rt::Cursor& c) { setField(c, "000001", "mfldarrang", "clstname,ccity"); });
    run("QV", [&](letterprintform& w) {
        chooseLetter(w, "W");
        next(w);
        EXPECT_EQ(headers(w), (QStringList{"Selected", "clstname", "ccity"}));
        QTest::mouseClick(w.cmdPrevious, Qt::LeftButton);
        // The second letter of the pick list, chosen with the keys.
        QTest::mouseClick(w.cntLetterPrintPage1->cmdLetter, Qt::LeftButton);
        auto* list = w.findChild<csearchpopup*>("oPopupList");
        ASSERT_TRUE(list && list->isVisible());
        // The list opens on its first letter, so a single Down reaches the inspection notice.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(w.cntLetterPrintPage1->txtType->text().trimmed(), "Inspection Notification");
        next(w);
        EXPECT_EQ(headers(w), (QStringList{"Selected", "tenantname", "unitaddress", "unitcity", "unitstate",
                                           "unitzipcode"}));
        QTest::mouseClick(w.cmdPrevious, Qt::LeftButton);
        // The box still holds the other letter's name, so it is selected for the typing to replace
        // it.
        w.cntLetterPrintPage1->txtLetter->selectAll();
        chooseLetter(w, "W");
        next(w);
        EXPECT_EQ(headers(w), (QStringList{"Selected", "clstname", "ccity"}));
        // Choice 0 leaves both save boxes unticked and still presses Ok. Finish must then write
        // nothing, which the unchanged table fields below confirm.
        answerColumnDialog(0);
        click(w.cntLetterPrintPage2->cmdColumns);
        EXPECT_FALSE(w.lsavecolarrangtoletter);
        EXPECT_FALSE(w.lsavecolarrangtoboth);
        // Finish closes the wizard itself, so run() finds it hidden and does not press Cancel.
        QTest::mouseClick(w.cmdFinish, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(goApp->aSelectedFields.size(), 1);
    EXPECT_EQ(tableField("Letters", "000001", "mfldarrang"), "clstname,ccity");
    EXPECT_EQ(tableField("LettType", "000001", "mfldarrang"), "clstname,cfstname,ccity");

    // The inspection notice's five default columns, kept in the letter and its type.
    run("QV", [&](letterprintform& w) {
        chooseLetter(w, "I");
        next(w);
        // Choice 2 stores the arrangement in the letter and in its type. Both rows 000002 must
        // hold the five names joined by commas, while letter 000001 keeps its own.
        answerColumnDialog(2);
        click(w.cntLetterPrintPage2->cmdColumns);
        EXPECT_TRUE(w.lsavecolarrangtoboth);
        EXPECT_FALSE(goApp->uparameter2.toBool());
        QTest::mouseClick(w.cmdFinish, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    const QString five = "tenantname,unitaddress,unitcity,unitstate,unitzipcode";
    EXPECT_EQ(tableField("Letters", "000002", "mfldarrang"), five);
    EXPECT_EQ(tableField("LettType", "000002", "mfldarrang"), five);
    EXPECT_EQ(tableField("Letters", "000001", "mfldarrang"), "clstname,ccity");
}

TEST_F(LetterPrint, TheInspectionNoticeOfEachTickedInspectionIsFollowedByItsResults) {
    writeLetter(master("INSPNOTE.docx"), {"tenantname", "unitaddress"});
    QStringList pages;
    // Catches the text that would go to the printer, read at the moment of printing. The hook is
    // global and refers to the local list, so it has to be reset before this test ends.
    holeword::printTextFile() = [&](const QString& path) { pages << QString::fromLatin1(readBytes(path)); };
    // The last menu prompt is global as well and outlives the wizard, so it is emptied again after
    // the run.
    rt::ui::MenuSystem::setLastPrompt("Inspection Notification Letters");
    run("QV", [&](letterprintform& w) {
        chooseLetter(w, "I");
        next(w);
        ASSERT_EQ(w.currentpage(), 2);
        EXPECT_EQ(column(w, "cFirst", "tenantname"),
                  (QStringList{"Maria Alvarez", "Linh Nguyen", "", "Ravi Patel"}));
        // Row 1 is Linh Nguyen's inspection and row 2 one without a tenant name, which its results
        // page shows as a vacant unit. Each ticked inspection gets a merge of its own, two here,
        // unlike the single merge for three tenants above.
        tick(w, 1);
        tick(w, 2);
        click(w.cntLetterPrintPage2->cmdPrint);
    });
    rt::ui::MenuSystem::setLastPrompt(QString());
    holeword::printTextFile() = nullptr;
    EXPECT_EQ(word->callsNamed("merge").size(), 2);
    ASSERT_EQ(pages.size(), 2);
    const auto row = [](const QString& page, int n) { return page.split("\r\n").value(n); };
    EXPECT_EQ(row(pages[0], 12), "Inspector: Mark Ostrowski" + QString(30, ' ') + "Inspection Date: 06/03/2026");
    EXPECT_EQ(row(pages[0], 16), "Linh Nguyen");
    EXPECT_EQ(row(pages[0], 17).left(14), "22 Spruce Lane");
    EXPECT_EQ(row(pages[0], 23), "    Electrical");
    EXPECT_EQ(row(pages[1], 16), "****** VACANT UNIT ******");
    EXPECT_EQ(row(pages[1], 22), QString(40, ' ') + "Inspection passed");
    EXPECT_TRUE(row(pages[1], 19).isEmpty());
}

TEST_F(LetterPrint, ALetterTypeWithoutAGetDataOperationIsReportedAndThePageKept) {
    // No method at all, a slot that every QObject has but that fetches no letter data, and a name
    // with extra text behind it. A lookup that accepted just any callable name would let the
    // second one through.
    for (const char* method : {"", "deleteLater", "tenantletterdata;x"}) {
        changeTable("LettType", [&](rt::Cursor& c) { setField(c, "000001", "cmethod", method); });
        run("QV", [&](letterprintform& w) {
            ui.messageBox.forget();
            chooseLetter(w, "W");
            next(w);
            EXPECT_EQ(w.currentpage(), 1) << method;
            EXPECT_EQ(boxes(), QStringList{"Letter Type not found, Please contact supervisor"}) << method;
            EXPECT_TRUE(w.isVisible());
        });
    }
}

TEST_F(LetterPrint, TheLowRentModulePrintsThroughItsOwnProcedure) {
    writeLetter(master("WELCOME1.docx"), {"clstname"});
    // Only the module of the housing data changes; the wizard is still opened with QV, so its
    // letters can be chosen as before.
    housing().cmodule = "LR";
    run("QV", [&](letterprintform& w) {
        chooseLetter(w, "W");
        next(w);
        tick(w, 4);
        ui.waitWindow.forget();
        click(w.cntLetterPrintPage2->cmdPrint);
    });
    ASSERT_EQ(word->mergedFiles.size(), 1);
    // Row 4 is Patel. This procedure ends even a single field with a tab and adds a row holding a
    // blank after the record, unlike the file of the Welcome Letter test above.
    EXPECT_EQ(word->mergedFiles[0].second, QByteArray("Patel\t\r\n \t\r\n"));
    // The text belongs to the other module's procedure, so its absence shows which of the two ran.
    // The waits were forgotten just before printing.
    for (const auto& wait : ui.waitWindow.shown()) EXPECT_NE(wait.text, "Generating Letter Form");
}

TEST_F(LetterPrint, PrintListPrintsTheGridAsShown) {
    changeTable("Letters", [](rt::Cursor& c) { setField(c, "000001", "mfldarrang", "clstname,ccity"); });
    QStringList lists;
    holeword::printTextFile() = [&](const QString& path) { lists << QString::fromLatin1(readBytes(path)); };
    run("QV", [&](letterprintform& w) {
        chooseLetter(w, "W");
        next(w);
        tick(w, 0);
        click(w.cntLetterPrintPage2->cmdPrintList);
    });
    holeword::printTextFile() = nullptr;
    ASSERT_EQ(lists.size(), 1);
    const QStringList lines = lists[0].split("\r\n");
    EXPECT_TRUE(lines.value(0).startsWith("Selected")) << lists[0].toStdString();
    EXPECT_TRUE(lines.value(0).contains("clstname")) << lists[0].toStdString();
    EXPECT_TRUE(lines.value(1).contains("Alvarez")) << lists[0].toStdString();
    EXPECT_TRUE(lines.value(1).contains("Riverton")) << lists[0].toStdString();
    EXPECT_TRUE(lines.value(3).contains("Brennan")) << lists[0].toStdString();
    EXPECT_TRUE(word->callsNamed("merge").isEmpty());
}

} // namespace
