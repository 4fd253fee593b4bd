// The letter setup wizard, opened by name for the sample module "QV" over a copy of the sample
// housing database and walked through its real widgets: a new master letter saved and authored
// (the letter row, its document in MASTLETT, the word processor's calls), an existing letter's
// queries edited, a letter deleted, each refusal with its message, and Cancel losing nothing.
#include "controls/csearchpopup.h"
#include "controls/querybuilder.h"
#include "core/basecontrols/ccombobox.h"
#include "core/app/doform.h"
#include "core/basecontrols/coptiongroup.h"
#include "housing/letterentryform.h"
#include "housing/letterentrypages.h"
#include "housing/letters/letterfixture.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/object/procedureregistry.h"
#include "platform/office/docxserver.h"
#include "support/shownparts.h"

#include <QApplication>
#include <QPointer>
#include <QRadioButton>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Drives the wizard from inside its own event loop. A test hands run a script of clicks and keys,
// then reads the outcome back through a fresh session and the recorded word processor calls.
struct LetterSetup : LetterFixture {
    // Opens the wizard for module QV and runs the script on it; a wizard still open afterwards is
    // cancelled.
    void run(const std::function<void(letterentryform&)>& script) {
        // Without this flag, a wizard that failed to open would let the test pass with none of its
        // script run.
        bool ran = false;
        // DoForm doesn't return until the wizard is closed, so the script is queued beforehand and
        // runs once the form's event loop turns.
        QTimer::singleShot(0, qApp, [&] {
            // A script may finish or cancel the wizard, and the form may then be deleted; the
            // guarded pointer turns null instead of dangling.
            QPointer<CBaseForm> f = CBaseForm::activeform();
            ran = true;
            auto* w = dynamic_cast<letterentryform*>(f.data());
            if (!w) {
                ADD_FAILURE() << "no setup wizard open";
                return;
            }
            // The helpers send keys to the focused widget, so the wizard must really be the active
            // window before the script starts.
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w)) ADD_FAILURE() << "the wizard is not the active window";
            script(*w);
            // A script that stops early, for instance at a failed assertion, would otherwise leave
            // DoForm waiting for ever.
            if (f && f->isVisible()) w->cmdCancel->click();
        });
        DoForm(QStringLiteral("LetterEntryForm"), QStringLiteral("QV"));
        EXPECT_TRUE(ran);
    }
    // Picks row `row` (from 1) of a lookup button's pick list with the keys.
    static void pick(apopupbutton* button, int row) {
        QTest::mouseClick(button, Qt::LeftButton);
        // The list is looked up by name in the button's window when needed, so one helper serves
        // every lookup button.
        auto* list = button->window()->findChild<csearchpopup*>("oPopupList");
        ASSERT_TRUE(list && list->isVisible());
        // The list opens on the lookup's current row: from the top.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
        // Row 1 needs no Down key, row 2 needs one. Without the jump to the top the count would
        // start from whatever row was current.
        for (int i = 1; i < row; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // A list that stays open would receive the keys meant for the next step.
        ASSERT_FALSE(list->isVisible());
    }
    // Enters the box and types over its text, as the user does.
    static void type(QLineEdit* box, const QString& text) {
        QTest::mouseClick(box, Qt::LeftButton);
        // The old text is selected so that the first key replaces it; otherwise the new name would
        // be added to it.
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // Doesn't check that the page has changed, because the refusal tests click Next expecting to
    // stay. Callers check currentpage where it matters.
    static void next(letterentryform& w) { QTest::mouseClick(w.cmdNext, Qt::LeftButton); }
    // Options count from 1: create, edit, delete.
    static void choose(letterentryform& w, int option) {
        QTest::mouseClick(w.cntLetterEntryPage1->opgProcess->button(option), Qt::LeftButton);
    }
    QStringList boxes() const {
        QStringList texts;
        for (const auto& m : ui.messageBox.shown()) texts << m.text;
        return texts;
    }
    // The saved letters of module QV, each "cid|cname|ctypeid|cbasedid|cdiskfile|mfldarrang".
    QStringList savedLetters() const {
        // A session of its own reads what reached the tables, not what the wizard's cursors may
        // still hold. The cursor below is declared later and so is gone before the session is.
        rt::DataSession s;
        rt::Database& db = s.openDatabase(tree->file(QStringLiteral("DATA/TARVO.DBC")));
        rt::Parameters p;
        rt::setParameter(p, QStringLiteral("vp_cmodule"), rt::Value(QStringLiteral("QV")));
        const std::unique_ptr<rt::Cursor> c = rt::Cursor::view(db, QStringLiteral("lv_letters"), p);
        QStringList rows;
        for (int recNo : c->visibleRecNos()) {
            QStringList row;
            // This order fixes the positions the tests use after splitting a row at the bars: 2 is
            // the type, 3 the letter it is based on, 4 the document's stem. Values are trimmed
            // because character fields are padded.
            for (const char* f : {"cid", "cname", "ctypeid", "cbasedid", "cdiskfile", "mfldarrang"})
                row << c->valueAt(recNo, c->fieldIndex(QString::fromLatin1(f))).toString().trimmed();
            rows << row.join('|');
        }
        return rows;
    }
    // Reads through a session of its own for the same reason as savedLetters; the key 000001
    // limits the view to the first letter type.
    QStringList savedQueries() const {
        rt::DataSession s;
        rt::Database& db = s.openDatabase(tree->file(QStringLiteral("DATA/TARVO.DBC")));
        rt::Parameters p;
        rt::setParameter(p, QStringLiteral("vp_ctypeid"), rt::Value(QStringLiteral("000001")));
        rt::setParameter(p, QStringLiteral("vp_clettid"), rt::Value(QString()));
        const std::unique_ptr<rt::Cursor> c = rt::Cursor::view(db, QStringLiteral("lv_letquery"), p);
        QStringList rows;
        for (int recNo : c->visibleRecNos()) {
            QStringList row;
            for (const char* f : {"cdesc", "ctypeid", "clettid"})
                row << c->valueAt(recNo, c->fieldIndex(QString::fromLatin1(f))).toString().trimmed();
            rows << row.join('|');
        }
        return rows;
    }
    // One place for each button, with a dash when it is disabled: P-F means that Previous and
    // Finish can be used and Next can't, as on a last page.
    static QString buttons(const cWizardForm& w) {
        return QString(w.cmdPrevious->isEnabled() ? 'P' : '-') + (w.cmdNext->isEnabled() ? 'N' : '-') +
               (w.cmdFinish->isEnabled() ? 'F' : '-');
    }
    // The letters the sample database starts with. Tests that must change nothing compare against
    // the whole list, so an extra, lost or altered row shows.
    const QStringList sample{"000001|Welcome Letter|000001||WELCOME1|", "000002|Inspection Notice|000002||INSPNOTE|"};
};

// Follows a new letter through all three pages, then checks its row, its document and its header
// file after the wizard has closed.
TEST_F(LetterSetup, ANewLetterIsSavedAndAuthoredFromTheLetterTemplate) {
    QString stem;
    run([&](letterentryform& w) {
        EXPECT_EQ(w.windowTitle(), "Setup Document");
        EXPECT_EQ(w.apages, (QStringList{"cntLetterEntryPage1", "cntLetterEntryPage2", "cntLetterEntryPage3"}));
        EXPECT_EQ(w.cntLetterEntryPage1->opgProcess->value().toInt(), 1);
        // The flag is up from the first page, as create is the option chosen at the start, and is
        // down again once the letter has been finished.
        EXPECT_TRUE(housing().lnewletter);
        next(w);
        ASSERT_EQ(w.currentpage(), 2);
        // No type yet: Based On is off.
        EXPECT_FALSE(w.cntLetterEntryPage2->txtBasedOn->isEnabled());
        EXPECT_FALSE(w.cntLetterEntryPage2->cmdBasedOn->isEnabled());
        pick(w.cntLetterEntryPage2->cmdType, 1);
        EXPECT_EQ(w.cntLetterEntryPage2->txtType->text().trimmed(), "Tenant Letter");
        // Picking a type is what enables the lookup, since the letters it offers depend on the
        // type.
        EXPECT_TRUE(w.cntLetterEntryPage2->cmdBasedOn->isEnabled());
        type(w.cntLetterEntryPage2->txtName, "Rent notice");
        next(w);
        ASSERT_EQ(w.currentpage(), 3) << boxes().join(" ; ").toStdString();
        EXPECT_EQ(buttons(w), "P-F");
        // The type's merge fields are what the query builder offers.
        EXPECT_EQ(goApp->aDataFields,
                  (QStringList{"cfstname", "clstname", "cadd1", "ccity", "cstate", "czip", "dmovein"}));
        // A new letter has no document until Finish, so there is nothing to edit or list yet.
        EXPECT_FALSE(w.cntLetterEntryPage3->cmdEditDocument->isEnabled());
        EXPECT_FALSE(w.cntLetterEntryPage3->edtFiles->isVisible());
        QTest::mouseClick(w.cmdFinish, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    const QStringList letters = savedLetters();
    ASSERT_EQ(letters.size(), 3) << letters.join(" ; ").toStdString();
    // The new row comes after the two sample letters, which must stay as they were.
    EXPECT_EQ(letters.mid(0, 2), sample);
    const QStringList row = letters[2].split('|');
    // The table's next key.
    EXPECT_EQ(row[0], "000003");
    EXPECT_EQ(row[1], "Rent notice");
    EXPECT_EQ(row[2], "000001");
    EXPECT_EQ(row[3], "");
    // The stem is generated, so it is taken from the saved row and then used to find the files;
    // just its length of 8 can be known beforehand.
    stem = row[4];
    EXPECT_EQ(stem.size(), 8);
    EXPECT_EQ(row[5], "clstname,cfstname,ccity");
    // The template already bears the letter's own stem, and the document made from it is saved
    // before it is opened for editing, so the word processor works on a file that exists in
    // MASTLETT.
    EXPECT_EQ(word->calls, (QStringList{"window Show", "newFromTemplate " + master(stem + ".dotx"),
                                        "saveAs " + master(stem + ".docx"), "window Show", "window Maximize",
                                        "edit " + master(stem + ".docx"), "window Minimize"}));
    EXPECT_TRUE(QFile::exists(master(stem + ".docx")));
    // The letter's header names the type's merge fields.
    EXPECT_TRUE(readBytes(master(stem + ".HED")).startsWith("cfstname\tclstname\tcadd1\tccity\tcstate\tczip\tdmovein\r\n"));
    EXPECT_FALSE(housing().lnewletter);
}

// The choice of a base letter depends on the type, so the script picks a base, changes the type
// and picks again before it finishes.
TEST_F(LetterSetup, ALetterBasedOnAnotherStartsAsACopyOfIt) {
    // Written anew in the recording server's own format, so that the copy can be compared line by
    // line at the end.
    writeLetter(master("WELCOME1.docx"), {"cfstname"});
    run([&](letterentryform& w) {
        next(w);
        // Only the letters of the type are offered; another type empties the choice.
        pick(w.cntLetterEntryPage2->cmdType, 2);
        pick(w.cntLetterEntryPage2->cmdBasedOn, 1);
        EXPECT_EQ(w.cntLetterEntryPage2->txtBasedOn->text().trimmed(), "Inspection Notice");
        // The sample holds one letter of each of the two types, so one row is left when the list
        // is limited to the type.
        EXPECT_EQ(w.datasession().cursor("cLetList")->visibleRecNos().size(), 1);
        pick(w.cntLetterEntryPage2->cmdType, 1);
        EXPECT_EQ(w.cntLetterEntryPage2->txtBasedOn->text().trimmed(), "");
        // The box and the row are checked apart: clearing the text alone would still save the base
        // of the former type.
        EXPECT_EQ(w.datasession().cursor("v_letters")->value("cbasedid").toString().trimmed(), "");
        pick(w.cntLetterEntryPage2->cmdBasedOn, 1);
        EXPECT_EQ(w.cntLetterEntryPage2->txtBasedOn->text().trimmed(), "Welcome Letter");
        type(w.cntLetterEntryPage2->txtName, "Second welcome");
        next(w);
        QTest::mouseClick(w.cmdFinish, Qt::LeftButton);
    });
    const QStringList letters = savedLetters();
    ASSERT_EQ(letters.size(), 3);
    const QStringList row = letters[2].split('|');
    EXPECT_EQ(row[3], "000001");
    EXPECT_EQ(FakeDocumentServer::readDocument(master(row[4] + ".docx")),
              FakeDocumentServer::readDocument(master("WELCOME1.docx")));
    // A based letter is opened from its own copy, where a new one is made from the template.
    EXPECT_TRUE(word->calls.contains("open " + master(row[4] + ".docx")));
}

// Walks through create, edit and delete with something missing each time; the messages are
// compared together at the end, so their order and number count too.
TEST_F(LetterSetup, EachPageRefusesWhatIsMissingWithItsMessage) {
    run([&](letterentryform& w) {
        next(w);
        next(w);
        EXPECT_EQ(w.currentpage(), 2);
        pick(w.cntLetterEntryPage2->cmdType, 2);
        next(w);
        EXPECT_EQ(w.currentpage(), 2);
        next(w); // to page 3
        // Back to page 1: Edit, with no letter.
        QTest::mouseClick(w.cmdPrevious, Qt::LeftButton);
        // Changing the option on page 1 swaps the pages that follow, so the next click leads to
        // the page for editing.
        choose(w, 2);
        next(w);
        next(w);
        EXPECT_EQ(w.currentpage(), 2);
        QTest::mouseClick(w.cmdPrevious, Qt::LeftButton);
        choose(w, 3);
        next(w);
        EXPECT_EQ(buttons(w), "P-F");
        QTest::mouseClick(w.cmdFinish, Qt::LeftButton);
        // A refused Finish keeps the wizard open, so the user can still choose a letter.
        EXPECT_TRUE(w.isVisible());
    });
    // Traced through the clicks: Next without a type, Next twice while the name is still empty,
    // Next without a letter to edit, Finish without one to delete. As both clicks without a name
    // stay on page 2, one Previous is enough to reach page 1.
    EXPECT_EQ(boxes(), (QStringList{"Document Type has not been selected", "Document Name has not been entered",
                                    "Document Name has not been entered", "No Document has been selected for edit",
                                    "No Document has been selected for delete"}));
    EXPECT_EQ(savedLetters(), sample);
}

// Editing works on the queries of a letter whose own row must come out unchanged.
TEST_F(LetterSetup, AnExistingLettersQueriesAreEditedAndItsDocumentReopened) {
    writeLetter(master("WELCOME1.docx"), {"cfstname"});
    run([&](letterentryform& w) {
        choose(w, 2);
        EXPECT_EQ(w.apages[1], "cntLetterEntryPage2B");
        next(w);
        pick(w.cntLetterEntryPage2B->cmdLetter, 1);
        next(w);
        ASSERT_EQ(w.currentpage(), 3);
        EXPECT_TRUE(w.cntLetterEntryPage3->cmdEditDocument->isEnabled());
        EXPECT_TRUE(w.cntLetterEntryPage3->edtFiles->toPlainText().startsWith(
            "Document Name : MASTLETT\\WELCOME1.docx\nHeader File : MASTLETT\\WELCOME1.HED\n"))
            << w.cntLetterEntryPage3->edtFiles->toPlainText().toStdString();
        // Adds a row with an empty description, which Finish then refuses; the same row is filled
        // in below and saved.
        QTest::mouseClick(w.cntLetterEntryPage3->grdQueries->cmdAddGrid, Qt::LeftButton);
        // A query without a description is refused.
        QTest::mouseClick(w.cmdFinish, Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(boxes().value(0), "Query Description can not be empty");
        // The values are set in the wizard's own cursor instead of being typed into the grid, so
        // the test rests on the saving and not on the cell editors.
        rt::Cursor* queries = w.datasession().cursor("v_letquery");
        ASSERT_TRUE(queries && queries->hasCurrentRow());
        queries->setValue("cdesc", rt::Value(QStringLiteral("Active tenants")));
        queries->setValue("morder", rt::Value(QStringLiteral("clstname")));
        // The row's Query cell opens the query builder over the type's fields; Cancel keeps the order.
        int offered = -1;
        // The click on the cell may not return while the builder is open. The timer goes on firing
        // in the builder's event loop, where it can read the field count and press Cancel.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* builder = dynamic_cast<QueryBuilder*>(CBaseForm::activeform())) {
                // Stopped before the builder is closed, so that a later tick can't handle it a
                // second time.
                poll.stop();
                offered = builder->cboFields->count();
                builder->cmdCancel->click();
            }
        });
        // Started before the click, since afterwards it would be too late to close a builder that
        // holds the script up.
        poll.start(20);
        a1tomanygrid* grid = w.cntLetterEntryPage3->grdQueries->A1ToManyGrid;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
        QTest::qWait(100);
        poll.stop();

        // The same seven merge fields that the first test finds for this letter type.
        EXPECT_EQ(offered, 7);
        EXPECT_EQ(queries->value("morder").toString().trimmed(), "clstname");
        EXPECT_TRUE(goApp->uparameter1.toString().isEmpty());
        QTest::mouseClick(w.cntLetterEntryPage3->cmdEditDocument, Qt::LeftButton);
        // The edit button opens the document at once, while the wizard is still on its page and
        // before Finish.
        EXPECT_TRUE(word->calls.contains("edit " + master("WELCOME1.docx")));
        QTest::mouseClick(w.cmdFinish, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(savedLetters(), sample);
    // The new query was saved with the keys of its type and of its letter, though the test set
    // neither.
    EXPECT_EQ(savedQueries(), (QStringList{"Active tenants|000001|000001"}));
}

// Deleting has two pages, so Finish is reached straight after the letter is picked. The row and
// the document must go together: either one alone would leave a letter without text or a file
// without a letter.
TEST_F(LetterSetup, DeletingALetterTakesItsRowAndItsDocument) {
    // Puts a document in place first, so that its absence at the end is the work of the deletion.
    writeLetter(master("INSPNOTE.docx"), {"tenantname"});
    run([&](letterentryform& w) {
        choose(w, 3);
        EXPECT_EQ(w.apages, (QStringList{"cntLetterEntryPage1", "cntLetterEntryPage2c"}));
        next(w);
        pick(w.cntLetterEntryPage2c->cmdLetter, 2);
        QTest::mouseClick(w.cmdFinish, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    // The first sample letter must survive, which shows that the picked row was removed and not
    // the current or first one.
    EXPECT_EQ(savedLetters(), sample.mid(0, 1));
    EXPECT_FALSE(QFile::exists(master("INSPNOTE.docx")));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(" ; ").toStdString();
}

// The number of pages has to follow the option in both directions, from three to two and back,
// before the letter is filled in and then given up.
TEST_F(LetterSetup, CancelLosesNothingAndCreateAfterDeleteHasThreePagesAgain) {
    run([&](letterentryform& w) {
        choose(w, 3);
        EXPECT_EQ(w.nmaxpage(), 2);
        choose(w, 1);
        EXPECT_EQ(w.nmaxpage(), 3);
        EXPECT_EQ(w.apages[2], "cntLetterEntryPage3");
        next(w);
        pick(w.cntLetterEntryPage2->cmdType, 1);
        type(w.cntLetterEntryPage2->txtName, "Never saved");
        next(w);
        EXPECT_EQ(buttons(w), "P-F");
        // Pressed on the last page with everything entered, when the most could have been saved
        // already.
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(savedLetters(), sample);
    // No call at all means that the document is made by Finish and not while the pages are filled
    // in.
    EXPECT_TRUE(word->calls.isEmpty());
}

// Visits each page of the three options and gathers the faults, so one run names every control
// that is cut off instead of stopping at the first.
TEST_F(LetterSetup, EveryPageShowsWholeAtLeastAtItsSizeHint) {
    QStringList faults;
    const auto check = [&](letterentryform& w, const QString& what) {
        // A page change leaves layout events pending; without handling them the old sizes would be
        // measured.
        QApplication::processEvents();
        if (w.width() < w.sizeHint().width() || w.height() < w.sizeHint().height())
            faults << what + ": below its size hint";
        for (const QWidget* c : shownparts::shownControls(&w)) {
            const QRect part = shownparts::shownPart(c, &w);
            // An empty part means that the control is wholly hidden, which the test for lying
            // inside the window alone could miss.
            if (!w.rect().contains(part) || part.isEmpty()) faults << what + ": " + c->objectName() + " not whole";
        }
    };
    run([&](letterentryform& w) {
        check(w, "page 1");
        next(w);
        check(w, "page 2");
        pick(w.cntLetterEntryPage2->cmdType, 1);
        type(w.cntLetterEntryPage2->txtName, "Sized");
        next(w);
        check(w, "page 3");
        // Two steps back lead from page 3 to page 1, where the option can be changed.
        QTest::mouseClick(w.cmdPrevious, Qt::LeftButton);
        QTest::mouseClick(w.cmdPrevious, Qt::LeftButton);
        choose(w, 2);
        next(w);
        check(w, "page 2B");
        pick(w.cntLetterEntryPage2B->cmdLetter, 1);
        next(w);
        check(w, "page 3 of an edit");
        QTest::mouseClick(w.cmdPrevious, Qt::LeftButton);
        QTest::mouseClick(w.cmdPrevious, Qt::LeftButton);
        choose(w, 3);
        next(w);
        check(w, "page 2c");
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// Sets a mark in the fetched data and returns to the page: fetching again would rebuild the cursor
// and lose the mark.
TEST_F(LetterSetup, TheQueryPageRunsTheLetterTypesGetDataOperationOncePerLetter) {
    run([&](letterentryform& w) {
        next(w);
        pick(w.cntLetterEntryPage2->cmdType, 1);
        type(w.cntLetterEntryPage2->txtName, "Any");
        next(w);
        ASSERT_EQ(w.currentpage(), 3);
        // tenantletterdata: the sample tenants, for the query builder.
        EXPECT_EQ(goApp->adatasources, QStringList{"cMerge"});
        // The cursor lives in the wizard's session, not in the test's, so it has to be asked for
        // there.
        rt::Cursor* merge = w.datasession().cursor("cMerge");
        ASSERT_TRUE(merge);
        EXPECT_EQ(merge->visibleRecNos().size(), 6);
        // Entered again for the same letter, the data stays as it was.
        merge->goTop();
        // The tick stands in for a choice made by the user, which going back and forth must not
        // undo.
        merge->setValue("lselected", rt::Value(true));
        QTest::mouseClick(w.cmdPrevious, Qt::LeftButton);
        next(w);
        // Looked up again, because the earlier pointer would dangle if the page had replaced the
        // cursor.
        merge = w.datasession().cursor("cMerge");
        merge->goTop();
        EXPECT_TRUE(merge->value("lselected").toBool());
    });
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(" ; ").toStdString();
}

// The real document back end, with a word processor the user closes at once: the new letters are
// .docx files it reads back, one from the letter template, one a copy of the sample welcome letter.
TEST_F(LetterSetup, TheRealDocumentBackEndReadsTheNewLettersBack) {
    // The recording server is dropped first, so the real one is installed without it in between.
    word.reset();
    rt::office::OfficePrograms programs;
    // This program ends at once with success, so editing a letter doesn't hold the test up and no
    // office is needed.
    programs.office = QStringLiteral("/usr/bin/true");
    rt::office::DocxServer real(programs);
    // The former server is kept and put back at the end, since the one installed here is a local
    // object that dies with the test.
    rt::office::DocumentServer* before = rt::office::installDocumentServer(&real);
    // Goes through the whole wizard for one letter; the two calls differ in the name and in
    // whether a base letter is picked.
    const auto create = [&](const QString& name, bool based) {
        run([&](letterentryform& w) {
            next(w);
            pick(w.cntLetterEntryPage2->cmdType, 1);
            if (based) pick(w.cntLetterEntryPage2->cmdBasedOn, 1);
            type(w.cntLetterEntryPage2->txtName, name);
            next(w);
            QTest::mouseClick(w.cmdFinish, Qt::LeftButton);
            EXPECT_FALSE(w.isVisible());
        });
    };
    create("From the template", false);
    create("From the welcome letter", true);
    const QStringList letters = savedLetters();
    // Two sample letters and two new ones, in the order they were made, so the rows at 2 and 3 are
    // the template letter and the copy.
    ASSERT_EQ(letters.size(), 4) << letters.join(" ; ").toStdString();
    const QString fromTemplate = master(letters[2].split('|')[4] + ".docx");
    const QString copied = master(letters[3].split('|')[4] + ".docx");
    EXPECT_TRUE(real.open(fromTemplate)->fieldCodes().isEmpty());
    const QStringList welcome = real.open(master("WELCOME1.docx"))->fieldCodes();
    // Makes sure there are field codes to compare; two empty lists would be equal too and prove
    // nothing.
    EXPECT_FALSE(welcome.isEmpty());
    EXPECT_EQ(real.open(copied)->fieldCodes(), welcome);
    rt::office::installDocumentServer(before);
}

} // namespace
