// The program's own wizards and dialogs opened the ways a user opens them: the Modules menu, the
// main toolbar, DoForm, the System Setup menu, and the keys and buttons inside the wizards.
#include "wizardfixture.h"

#include "analysis/acalcmain.h"
#include "analysis/directionsforms.h"
#include "analysis/screenprocs.h"
#include "analysis/jexglobalsettingform.h"
#include "analysis/selectionsprocs.h"
#include "analysis/startmenuforms.h"
#include "analysis/velkareinfoform.h"
#include "analysis/welcomepages.h"
#include "analysis/wizardforms.h"
#include "controls/aselectedobjcursor.h"
#include "controls/exitform.h"
#include "core/app/mainmenusystem.h"
#include "core/app/picturefile.h"
#include "core/basecontrols/cimage.h"
#include "core/strings/stringtables.h"
#include "forms/ctoolbarbutton.h"
#include "menus/qvmenu.h"
#include "platform/data/datasession.h"
#include "platform/fs/paths.h"
#include "platform/profile/profile.h"
#include "platform/ui/fakehelpservice.h"
#include "platform/ui/helpshortcut.h"
#include "platform/ui/menusystem.h"
#include "platform/ui/messageboxstyle.h"

#include "platform/data/cursor.h"
#include "platform/report/reportlayoutparser.h"
#include "platform/report/reportprinter.h"
#include "platform/ui/services.h"
#include "support/pdftext.h"
#include "support/smalldisk.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

using namespace wizardtest;
using namespace rt::ui::answer;

namespace {

struct WizardForms : WizardFixture {
    void SetUp() override {
        // The base set-up comes first: the menu and the toolbar belong to the program that it
        // makes.
        WizardFixture::SetUp();
        QVMENU();
        goApp->showtoolbar();
    }
    // Gives null both when there is no toolbar and when it has no child of that name.
    static QWidget* toolbarButton(const char* name) {
        auto* bar = qobject_cast<QWidget*>(goApp->oMainToolbar.data());
        return bar ? bar->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
    }
    // Looks through every box recorded since the last forget(), so a caller that means one step
    // clears the record before it.
    bool systemError() const {
        for (const QString& b : boxes())
            if (b.startsWith("System Error")) return true;
        return false;
    }
};

TEST_F(WizardForms, EveryWayInOpensItsForm) {
    const struct {
        const char* way;
        std::function<void()> open;
        const char* cls;
        const char* caption;
    } cases[] = {
        {"Modules > Velkar", [] { mainMenuSystem().bar("modules", 1)->trigger(); }, "VelkarForm", "Welcome to VELKAR"},
        {"Modules > Drumsey", [] { mainMenuSystem().bar("modules", 2)->trigger(); }, "DrumseyForm", "Welcome to DRUMSEY"},
        {"toolbar V", [] { static_cast<QAbstractButton*>(toolbarButton("cmdVelkar"))->click(); }, "VelkarForm", "Welcome to VELKAR"},
        {"toolbar D", [] { static_cast<QAbstractButton*>(toolbarButton("cmdDrumsey"))->click(); }, "DrumseyForm", "Welcome to DRUMSEY"},
        // The helmet-use wizard has no welcome page: it opens on the state selection.
        {"DoForm", [] { DoForm("HelmetUseForm"); }, "HelmetUseForm", "Select State/Region/Locality"},
        {"Setup Global Options", [] { mainMenuSystem().bar("systemsetup", 4)->trigger(); }, "JexGlobalSettingForm",
         "Global Options Setting for Section 8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        // Clears the boxes of the case before, so that the check after the run judges this way in
        // alone.
        ui.messageBox.forget();
        runVia(c.open, [&](QWidget& form) {
            EXPECT_EQ(QString::fromLatin1(form.metaObject()->className()), c.cls);
            EXPECT_EQ(form.windowTitle(), c.caption);
            // The answer is queued before the key, because the close question comes up while the
            // key press is still being handled. The global options form is no aqvwizardform and is
            // cancelled directly; nothing was changed in it, so no answer is queued.
            if (auto* wizard = qobject_cast<aqvwizardform*>(&form)) {
                ui.messageBox.queueAnswer(No);
                press(form, Qt::Key_Escape);
            } else {
                qobject_cast<JexGlobalSettingForm*>(&form)->cancelclick();
            }
        });
        EXPECT_FALSE(systemError()) << boxes().join(" | ").toStdString();
    }
    // The helmet wizard's button stays hidden and off.
    ASSERT_TRUE(toolbarButton("cmdHelmetUse"));
    EXPECT_FALSE(toolbarButton("cmdHelmetUse")->isEnabled());
}

TEST_F(WizardForms, EachWizardHasItsCalculatorOrderAndFile) {
    const struct {
        const char* cls;
        const char* first;     // the first page of the order, when the program has it
        const char* extension;
        const char* stateview; // the calculator's state view, requeried at the start
    } cases[] = {
        {"VelkarForm", "cntPage0", "dt1", "v_Velkar"},
        {"DrumseyForm", "cntPage0", "dt2", "v_Velkar"},
        {"HelmetUseForm", "cntPage1", "dt1", "v_MotorCyc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        runWizard<analysiswizardform>(c.cls, [&](analysiswizardform& w) {
            EXPECT_EQ(w.csavefileext, c.extension);
            ASSERT_TRUE(w.calculator());
            EXPECT_EQ(w.calculator()->cstatealias, c.stateview);
            // A floor and not an exact count: it shows that the view was filled at the start,
            // whatever the precise number of rows.
            EXPECT_GT(w.calculator()->cursor(c.stateview).count(), 40);
            // Every page of the order is a page of the form, in the order of the wizard's table;
            // pages the program does not have yet are left out.
            QStringList order;
            for (const auto& p : w.policy().pages) order << p.member;
            // Starting at -1 makes one comparison catch three faults. With the order 0, 1, 2, the
            // pages 0 and 2 pass, 2 and then 0 fail, a repeated page fails because it is not
            // greater than itself, and an unknown page gives -1, which is never greater than last.
            int last = -1;
            for (const QString& member : w.apages) {
                const int at = int(order.indexOf(member));
                EXPECT_GT(at, last) << member.toStdString();
                last = at;
            }
            // first() may not be called on an empty list.
            if (!w.apages.isEmpty()) {
                EXPECT_EQ(w.apages.first(), c.first);
            }
            EXPECT_TRUE(w.datasession().cursor("cRegSummary"));
            // Opening the wizard must leave no cursor listed for update before the user has
            // touched anything.
            EXPECT_TRUE(w.updatecursors().isEmpty());
            EXPECT_TRUE(w.findChild<aselectedobjcursor*>("imgCursor"));
            // Closing comes last in the script: the fixture reports a form that is still visible
            // once the script has returned.
            closeAll(w);
        });
    }
}

// Each wizard saves a file, another wizard tries to open it, then the first opens it again. The
// Velkar and helmet wizards share the extension dt1, so the extension cannot tell their files
// apart; the wizard's name inside the file has to.
TEST_F(WizardForms, EachWizardSavesItsOwnFileThatNoOtherWizardOpens) {
    QTemporaryDir dir;
    const struct {
        const char* cls;
        const char* file; // as saved
        const char* other;
    } cases[] = {
        {"VelkarForm", "velkar.dt1", "DrumseyForm"},
        {"DrumseyForm", "drumsey.dt2", "HelmetUseForm"},
        {"HelmetUseForm", "helmet.dt1", "VelkarForm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        // The name is picked without its extension, velkar for velkar.dt1, so the check for the
        // full name below also proves that the wizard added its own.
        const QString path = dir.path() + "/" + QString::fromLatin1(c.file).section('.', 0, 0);
        runWizard<analysiswizardform>(c.cls, [&](analysiswizardform& w) {
            // Both answers are queued before the click, since the close question and the file
            // dialog run inside it: Yes to saving, then the path.
            ui.messageBox.queueAnswer(Yes);
            ui.pathPicker.queueChoice(path);
            w.cmdCancel->click();
        });
        const QString saved = dir.path() + "/" + c.file;
        ASSERT_TRUE(QFile::exists(saved));
        QFile f(saved);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The file names its wizard by class in capitals, such as VELKARFORM, after a tab and on a
        // line ending in CR LF. The line end in the search keeps a longer class name from
        // matching.
        EXPECT_TRUE(f.readAll().contains("wizard\t" + QByteArray(c.cls).toUpper() + "\r\n"));
        // Without this, last() below could be satisfied by a box from the saving run.
        ui.messageBox.forget();
        runWizard<analysiswizardform>(c.other, [&](analysiswizardform& w) {
            EXPECT_FALSE(restoreqvformselections(saved, w));
            EXPECT_TRUE(ui.messageBox.last().text.contains("holds the selections of another wizard."));
            closeAll(w);
        });
        // The same file opens in its own wizard, so the refusal above came from the wizard's name
        // and not from a damaged file.
        runWizard<analysiswizardform>(c.cls, [&](analysiswizardform& w) {
            EXPECT_TRUE(restoreqvformselections(saved, w));
            closeAll(w);
        });
    }
}

TEST_F(WizardForms, CtrlEAndDirectionsOpenTheirFormsWhereTheWizardHasThem) {
    const struct {
        const char* cls;
        const char* einfo;      // the form Ctrl+E opens, or none
        const char* directions; // the form Directions opens, or none
    } cases[] = {
        {"VelkarForm", "VelkarEInfoForm", "VelkarAboutForm"},
        {"DrumseyForm", "", "DrumseyAboutForm"},
        {"HelmetUseForm", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        runWizard<analysiswizardform>(c.cls, [&](analysiswizardform& w) {
            // A known figure to follow from the calculator into the form that Ctrl+E opens, where
            // it is shown with twelve decimals.
            w.calculator()->neavgfatalities = 0.35;
            QString opened;
            // Arms a look at whatever form opens next, and must be called before the key or click,
            // because an opened form runs its own event loop and the timer fires inside that. It
            // notes the form's class and releases it, so that control comes back to the wizard.
            const auto seeNext = [&opened, &w] {
                QTimer::singleShot(0, qApp, [&opened, &w] {
                    CBaseForm* top = CBaseForm::activeform();
                    // When nothing has opened, the wizard itself is the active form and opened
                    // stays empty, which is what the cases with an empty name expect.
                    if (!top || top == &w) return;
                    opened = QString::fromLatin1(top->metaObject()->className());
                    if (auto* e = qobject_cast<VelkarEInfoForm*>(top))
                        EXPECT_EQ(e->txtFatalities->value().toString().trimmed(), "0.350000000000");
                    top->release();
                });
            };
            seeNext();
            press(w, Qt::Key_E, Qt::ControlModifier);
            // If no form opened, the timer is still waiting. It has to fire here, or it would be
            // left over and act on the form of the next step.
            QCoreApplication::processEvents();
            EXPECT_EQ(opened, c.einfo);
            // Keeps the class seen for Ctrl+E from passing as the one for Directions.
            opened.clear();
            seeNext();
            w.cmdDirections->click();
            QCoreApplication::processEvents();
            EXPECT_EQ(opened, c.directions);
            EXPECT_TRUE(w.isVisible());
            closeAll(w);
        });
    }
}

TEST_F(WizardForms, PageHelpFollowsThePage) {
    rt::FakeHelpService help;
    rt::setCurrentHelp(&help);
    runWizard<TestWizard>("TestWizard", [&](TestWizard& w) {
        // The two ways of naming a help page are both covered: page 2 by a context id, page 3 by a
        // topic. Page 1 allows no help, so the wizard's button must be hidden there and come back
        // on Next.
        rt::setHelpContextId(w.testpage(2)->cmdPageHelp, 1578394450);
        w.testpage(3)->cmdPageHelp->ctopic = "Summary Report";
        w.testpage(1)->lallowpagehelp = false;
        w.gopage(1);
        EXPECT_FALSE(w.cmdPageHelp->isVisible());
        w.cmdNext->click();
        EXPECT_TRUE(w.cmdPageHelp->isVisible());
        EXPECT_EQ(w.cmdPageHelp->y(), w.cmdCancel->y());
        w.cmdPageHelp->click();
        w.cmdNext->click();
        w.cmdPageHelp->click();
        // The clicks went to the wizard's own button, yet each request carries what was set on the
        // button of the page showing at the time, in the order of the clicks.
        EXPECT_EQ(help.requests(), (QStringList{"id 1578394450", "topic Summary Report"}));
        closeAll(w);
    });
    // The fake lives on this test's stack, so it is taken out before the test ends and before the
    // next wizard is opened.
    rt::setCurrentHelp(nullptr);
    // The welcome pages show no page help.
    runWizard<VelkarForm>("VelkarForm", [&](VelkarForm& w) {
        EXPECT_FALSE(w.cmdPageHelp->isVisible());
        closeAll(w);
    });
}

TEST_F(WizardForms, TheGlobalOptionsKeepTheThreeYears) {
    // The dash is the default for a missing setting, so a dash in the result means that nothing
    // was stored under that name.
    const auto stored = [this] {
        return QStringList{app->getsetting("Control Values", "DATA_YEAR", "-"),
                           app->getsetting("Control Values", "COST_DATA_YEAR", "-"),
                           app->getsetting("Control Values", "OBS_DATA_YEAR", "-")};
    };
    const auto shown = [](JexGlobalSettingForm& f) {
        QStringList years;
        for (const auto& r : f.rows) years << r.box->value().toString();
        return years;
    };
    // Nothing stored: the defaults, and Ok without a change stores nothing.
    runWizard<JexGlobalSettingForm>("JexGlobalSettingForm", [&](JexGlobalSettingForm& f) {
        EXPECT_EQ(shown(f), (QStringList{"2001", "2002", "2002"}));
        f.findChild<QPushButton*>("cmdOk")->click();
    });
    EXPECT_EQ(stored(), (QStringList{"-", "-", "-"}));
    // A change: Cancel asks; Cancel stays, No closes without storing.
    // As the user picks a year from the list (the one shown included).
    const auto choose = [](JexGlobalSettingForm& f, int row, const char* year) {
        acombobox* box = f.rows[row].box;
        // The key below must reach the box as it does for a user who has moved to it.
        box->setFocus();
        const int index = box->findText(year);
        // One key press moves the choice by one entry, so the year asked for must be next to the
        // one shown; the check at the end fails otherwise. For the year already shown no key would
        // change anything, so the signal that a user's pick sends is emitted by hand.
        if (index != box->currentIndex())
            QTest::keyClick(box, index < box->currentIndex() ? Qt::Key_Up : Qt::Key_Down);
        else
            emit box->activated(index);
        EXPECT_EQ(box->currentText(), year);
    };
    runWizard<JexGlobalSettingForm>("JexGlobalSettingForm", [&](JexGlobalSettingForm& f) {
        choose(f, 0, "1992");
        // The first question is answered with Cancel and must leave the form open with its change
        // still pending, which is why the second cancelclick asks again and needs its own answer.
        ui.messageBox.queueAnswer(Cancel);
        f.cancelclick();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(ui.messageBox.last().text, "Do you want to save you changes first?");
        ui.messageBox.queueAnswer(No);
        f.cancelclick();
    });
    EXPECT_EQ(stored(), (QStringList{"-", "-", "-"}));
    // Choosing the year already shown counts as a change: all three are stored.
    runWizard<JexGlobalSettingForm>("JexGlobalSettingForm", [&](JexGlobalSettingForm& f) {
        choose(f, 2, "2002");
        f.findChild<QPushButton*>("cmdOk")->click();
    });
    // The third row alone was chosen, yet the 2001 and 2002 of the other two, until now mere
    // defaults, are stored with it.
    EXPECT_EQ(stored(), (QStringList{"2001", "2002", "2002"}));
    // This run begins from the stored years. Yes at the question stores as Ok does: the second
    // year becomes 1992 and the other two keep their values.
    runWizard<JexGlobalSettingForm>("JexGlobalSettingForm", [&](JexGlobalSettingForm& f) {
        choose(f, 1, "1992");
        ui.messageBox.queueAnswer(Yes);
        f.cancelclick();
    });
    EXPECT_EQ(stored(), (QStringList{"2001", "1992", "2002"}));
}

// A picture button has no caption of its own: without its picture file in the installed
// program it shows up blank, and so does a picture.
TEST_F(WizardForms, EveryWizardButtonAndPictureHasItsFile) {
    runWizard<TestWizard>("TestWizard", [&](TestWizard& w) {
        // The cast gives all the entries one pointer type, without which the type of the braced
        // list could not be deduced.
        for (cCommandButton* b : {w.cmdCancel, w.cmdPrevious, w.cmdNext, w.cmdFinish,
                                  static_cast<cCommandButton*>(w.cmdPageHelp)}) {
            SCOPED_TRACE(b->objectName().toStdString());
            // Two separate checks: that the named file is there, and that the button really holds
            // an image from it. A file that exists but cannot be read as a picture would pass the
            // first and fail the second.
            EXPECT_TRUE(rt::fs::isFile(pictureFile(b->Picture())));
            EXPECT_FALSE(b->icon().pixmap(16, 16).isNull());
        }
        closeAll(w);
    });
    for (const char* picture : {"..\\graphics\\start.bmp", "..\\graphics\\next2.bmp", "..\\graphics\\selcursor.bmp"})
        EXPECT_FALSE(QPixmap(pictureFile(picture)).isNull()) << picture;
    // The pages and forms are made directly and never shown, so their pictures must already be
    // loaded when the constructors are done.
    velkarinitialpage velkar;
    crashinitialpage crash;
    VelkarAboutForm belt;
    DrumseyAboutForm costs;
    for (const cimage* image : {velkar.imgWelcome, crash.imgWelcome, belt.imgDirections, costs.imgDirections}) {
        SCOPED_TRACE(image->Picture().toStdString());
        EXPECT_FALSE(image->pixmap().isNull());
    }
}

} // namespace

namespace {

TEST_F(WizardForms, SaveScreenWritesAnImageOfTheWizardAndPrintScreenNeedsAPrinter) {
    QTemporaryDir dir;
    runWizard<VelkarForm>("VelkarForm", [&](VelkarForm& w) {
        // Picked without an extension; the image is read back below as screen.bmp, so the ending
        // has to come from the program.
        ui.pathPicker.queueChoice(dir.path() + "/screen");
        w.cmdSaveImage->click();
        // A failed ASSERT leaves this script and not the whole test. The fixture then finds the
        // wizard still open, reports that too and closes it.
        ASSERT_EQ(ui.pathPicker.shown().size(), 1);
        EXPECT_EQ(ui.pathPicker.shown().first().save.extension, "bmp");
        // Cancelled: nothing is written.
        ui.pathPicker.queueCancel();
        w.cmdSaveImage->click();
        // Print Screen on a printer that is not there says so.
        const QString kept = rt::ReportPrinter::currentPrinterName();
        // The printer name is a setting of the whole process, so it is kept above and put back
        // below for the tests that follow.
        rt::ReportPrinter::setCurrentPrinterName("QV test printer that is not there");
        ui.messageBox.forget();
        w.cmdPrintScreen->click();
        EXPECT_EQ(boxes(), QStringList{GetString("PRINTERNOTREADY_LOC")});
        rt::ReportPrinter::setCurrentPrinterName(kept);
        closeAll(w);
    });
    const QImage image(dir.path() + "/screen.bmp");
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 300);
    // Two saves were asked for and one was cancelled: a single file in the folder shows that the
    // cancelled one left nothing, not even a partial file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

// Save Screen over a picture saved before, on a disk that is full: the old picture stays whole and
// the user is told why nothing was saved.
TEST_F(WizardForms, SaveScreenOnAFullDiskKeepsThePictureThatWasThere) {
    SmallDisk disk(1024);
    SKIP_WITHOUT_SMALL_DISK(disk);
    const QByteArray before("BM an earlier picture");
    // The earlier picture is put there before the disk is filled, since afterwards there would be
    // no room for it.
    disk.put("screen.bmp", before);
    disk.fill();
    runWizard<VelkarForm>("VelkarForm", [&](VelkarForm& w) {
        ui.messageBox.forget();
        ui.pathPicker.queueChoice(disk.file("screen"));
        w.cmdSaveImage->click();
        ASSERT_EQ(boxes().size(), 1);
        // The box names the full file, screen.bmp, although the picker gave only screen, and it
        // gives the reason along with it.
        EXPECT_EQ(boxes().first(),
                  QStringLiteral("The screen could not be saved to %1. No space left on device.").arg(disk.file("screen.bmp")));
        closeAll(w);
    });
    EXPECT_EQ(disk.bytesOf("screen.bmp"), before);
}

// Save Screen and the selections' save open in the user's documents folder, not the program's
// own, then where the user last saved, in this run and the next (the program's settings keep
// it); a folder that has gone since is not offered.
TEST_F(WizardForms, SaveDialogsOpenInTheDocumentsFolderThenWhereTheUserLastSaved) {
    QTemporaryDir home, elsewhere;
    // Points the user's home at a temporary folder for the length of the test. The members read
    // the old values before the constructor's body overwrites them, and the destructor puts them
    // back even when an ASSERT leaves the test early.
    struct Home {
        QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
        explicit Home(const QString& path) {
            qputenv("HOME", path.toUtf8());
            // This variable takes precedence over HOME when the user's configuration is looked up,
            // so left set it could lead back to the real user's folders.
            qunsetenv("XDG_CONFIG_HOME");
        }
        ~Home() {
            qputenv("HOME", home);
            if (config.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
            else qputenv("XDG_CONFIG_HOME", config);
        }
    } user(home.path());
    const QString documents = home.path() + "/Documents";
    ASSERT_TRUE(QDir().mkpath(documents));
    const QString saved = elsewhere.path() + "/kept";
    ASSERT_TRUE(QDir().mkpath(saved));
    // Tells which folder a save dialog would open in. The dialog is cancelled, so asking saves no
    // file. If no dialog came up, the text returned equals no folder and the comparison fails with
    // a readable reason.
    auto offered = [&](QPushButton* button) {
        ui.pathPicker.forget();
        ui.pathPicker.queueCancel();
        button->click();
        return ui.pathPicker.shown().isEmpty() ? QString("(no dialog)") : ui.pathPicker.shown().last().save.folder;
    };
    runWizard<VelkarForm>("VelkarForm", [&](VelkarForm& w) {
        EXPECT_EQ(offered(w.cmdSaveImage), documents);
        ui.pathPicker.queueChoice(saved + "/screen");
        w.cmdSaveImage->click();
        EXPECT_TRUE(QFile::exists(saved + "/screen.bmp"));
        EXPECT_EQ(offered(w.cmdSaveImage), saved);
        // The next run has only the settings to go by.
        EXPECT_EQ(rt::profile::readString(app->cinifile, "Save Dialog", "Folder"), saved);
        // Empties the folder remembered in memory, as it would be in a newly started program, so
        // the right answer below can come only from the settings file.
        rt::ui::services().setLastSaveFolder(QString());
        EXPECT_EQ(offered(w.cmdSaveImage), saved);
        // The selections' save, asked for on closing the wizard, opens there too.
        ui.pathPicker.forget();
        // Yes leads on to the file dialog, which is then cancelled: the folder offered is what
        // matters here, not a saved file.
        ui.messageBox.queueAnswer(Yes);
        ui.pathPicker.queueCancel();
        w.cmdCancel->click();
        ASSERT_FALSE(ui.pathPicker.shown().isEmpty());
        EXPECT_EQ(ui.pathPicker.shown().first().save.folder, saved);
        // Copes with either outcome of the cancelled save: a wizard that stayed open is closed now
        // without saving, one that has closed is left alone.
        if (w.isVisible()) closeAll(w);
    });
    // The settings still name this folder, so the next run has to notice that it is gone and fall
    // back to the documents folder.
    ASSERT_TRUE(QDir(elsewhere.path()).removeRecursively());
    runWizard<VelkarForm>("VelkarForm", [&](VelkarForm& w) {
        EXPECT_EQ(offered(w.cmdSaveImage), documents);
        closeAll(w);
    });
}

// Print Screen prints the wizard as it shows on one page of the reports' paper (Letter, as every
// report layout unless it names another), within the reports' margins.
TEST_F(WizardForms, PrintScreenPrintsTheWizardOnTheReportsPaper) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("screen.pdf");
    runWizard<VelkarForm>("VelkarForm", [&](VelkarForm& w) {
        // Done while the wizard is open, because the document is made from the live window.
        // Writing it to a PDF needs no printer.
        rt::ReportPrinter::toPdf(screendocument(w), pdf);
        closeAll(w);
    });
    QString error;
    // At 72 dots per inch one pixel is one point, so Letter, 8.5 x 11 inches, comes out as 612 x
    // 792.
    const QImage page = testpdf::pdfPageImage(pdf, 1, 72, &error);
    ASSERT_FALSE(page.isNull()) << error.toStdString();
    EXPECT_EQ(page.size(), QSize(612, 792)); // Letter, in points
    // The picture begins at the 15 mm margins and fills the width between them.
    EXPECT_GT(testpdf::inkedShare(page, QRect(50, 50, 500, 100)), 0.05);
    // 15 mm is about 42.5 points, so the top 38 rows lie wholly in the margin with some 4 points
    // left for rounding. The area checked for ink begins at 50, just inside it.
    EXPECT_EQ(testpdf::inkedShare(page, QRect(0, 0, 612, 38)), 0.0);
}

TEST_F(WizardForms, TheFocusMarkerStandsBesideTheControlWithTheFocusAndNoPositionIsKept) {
    runWizard<VelkarForm>("VelkarForm", [&](VelkarForm& w) {
        auto* page = qobject_cast<velkarinitialpage*>(w.page(1));
        ASSERT_TRUE(page);
        // Puts the box 100 pixels in from the left, so that the marker has room beside it.
        page->txtDummy->move(100, 50);
        commsetcursor(page->txtDummy, &w);
        EXPECT_TRUE(w.imgCursor->isVisibleTo(page));
        EXPECT_EQ(w.imgCursor->parentWidget(), page);
        // Its arrow ends left of the box.
        EXPECT_LT(w.imgCursor->x() + w.imgCursor->ink().right(), page->txtDummy->x());
        closeAll(w);
    });
    // Read after the wizard has closed, when a position or size would have been written under its
    // caption; the default coming back means that there is no such entry.
    EXPECT_EQ(app->getsetting("Window Positions", "Welcome to VELKAR", "none"), "none");
    EXPECT_EQ(app->getsetting("Window Sizes", "Welcome to VELKAR", "none"), "none");
}

} // namespace

namespace {

TEST_F(WizardForms, TheDirectionsPrintTheirLayoutOnOneRowCursor) {
    // Both layouts are there and read.
    for (const char* layout : {"Reports\\BeltNav", "Reports\\CrashNav"}) {
        const rt::ReportLayout l = rt::ReportLayoutParser::loadNamed(QString::fromLatin1(layout));
        ASSERT_FALSE(l.title.objects.isEmpty()) << layout;
        EXPECT_TRUE(l.title.objects.first().text.endsWith("Directions")) << layout;
    }
    const QString kept = rt::ReportPrinter::currentPrinterName();
    rt::ReportPrinter::setCurrentPrinterName("QV test printer that is not there");
    const QString notReady = GetString("PRINTERNOTREADY_LOC");
    // Twice, because the second run meets the cursor that the first one left open. It must still
    // hold one row then, and not gain one with each print.
    for (int n = 0; n < 2; ++n) {
        runWizard<DrumseyAboutForm>("DrumseyAboutForm", [&](DrumseyAboutForm& f) {
            ui.messageBox.forget();
            f.findChild<QPushButton*>("cmdPrint")->click();
            EXPECT_EQ(boxes(), QStringList{notReady});
            f.findChild<QPushButton*>("cmdClose")->click();
        });
        // The crash-cost directions keep their print cursor in the shared session, for the next.
        rt::Cursor* c = rt::DataSession::defaultSession().cursor("CrashNavRepo");
        ASSERT_TRUE(c);
        EXPECT_EQ(c->recCount(), 1);
    }
    runWizard<VelkarAboutForm>("VelkarAboutForm", [&](VelkarAboutForm& f) {
        f.findChild<QPushButton*>("cmdPrint")->click();
        // These directions keep their cursor in the form's own session. It is there while the form
        // is open, and the check after the run shows that it was not put in the shared one.
        EXPECT_TRUE(f.datasession().cursor("BeltNavRepo"));
        f.findChild<QPushButton*>("cmdClose")->click();
    });
    EXPECT_FALSE(rt::DataSession::defaultSession().cursor("BeltNavRepo"));
    // The shared session outlives this test, so the cursor left in it is closed here.
    rt::DataSession::defaultSession().close("CrashNavRepo");
    rt::ReportPrinter::setCurrentPrinterName(kept);
}

} // namespace

namespace {

// The Directions button of each wizard: its directions open captioned as the wizard, at the size
// of their text (the whole picture, no scroll bar, not maximised), wholly on the screen, with one
// Close, which Alt+C presses.
TEST_F(WizardForms, TheDirectionsOpenAtTheSizeOfTheirTextCaptionedAsTheirWizardWithOneClose) {
    const struct {
        const char* wizard;
        const char* caption;
    } cases[] = {{"VelkarForm", "VELKAR"}, {"DrumseyForm", "Drumsey / Alcohol"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wizard);
        runWizard<analysiswizardform>(c.wizard, [&](analysiswizardform& w) {
            bool seen = false;
            // Armed before the click on Directions, since the form it opens runs its own event
            // loop and the checks have to happen inside that. The flag seen lies outside, so a
            // form that never opened fails the test instead of skipping the checks.
            QTimer::singleShot(0, qApp, [&] {
                auto* d = qobject_cast<directionsform*>(CBaseForm::activeform());
                seen = d != nullptr;
                if (!d) return;
                EXPECT_EQ(d->windowTitle(), c.caption);
                EXPECT_FALSE(d->windowState() & Qt::WindowMaximized);
                auto* scroll = d->findChild<QScrollArea*>();
                // The picture's place in the coordinates of the visible area, with the size of the
                // image itself and not of the label holding it. If the visible area contains this
                // rectangle, nothing has to be scrolled; the label's own size is checked
                // separately, as a smaller label would cut the picture.
                const QRect picture(d->imgDirections->mapTo(scroll->viewport(), QPoint(0, 0)),
                                    d->imgDirections->pixmap().size());
                EXPECT_FALSE(picture.isEmpty());
                EXPECT_TRUE(scroll->viewport()->rect().contains(picture));
                EXPECT_GE(d->imgDirections->width(), picture.width());
                EXPECT_GE(d->imgDirections->height(), picture.height());
                EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
                EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
                EXPECT_TRUE(d->screen()->availableGeometry().contains(d->frameGeometry()));
                QStringList closes;
                // Hidden buttons do not count, and the shortcut mark is dropped so that &Close and
                // Close read alike. text() returns a copy, so the button keeps its mark.
                for (const QPushButton* b : d->findChildren<QPushButton*>())
                    if (b->isVisible() && b->text().remove('&') == "Close") closes << b->objectName();
                EXPECT_EQ(closes, QStringList{"cmdClose"});
                // The result of the wait is ignored on purpose: a desktop that grants no
                // activation does not fail the test here, and the key is sent to the form either
                // way.
                d->activateWindow();
                (void)QTest::qWaitForWindowActive(d, 2000);
                QTest::keyClick(d, Qt::Key_C, Qt::AltModifier);
                const QPointer<directionsform> open(d);
                // The form may be deleted or just hidden when it closes, and either ends the wait.
                // If neither comes within two seconds, the failure is noted and the form closed
                // here, so that the run can go on.
                if (!QTest::qWaitFor([&] { return !open || !open->isVisible(); }, 2000)) {
                    ADD_FAILURE() << "Alt+C left the directions open";
                    d->closeclick();
                }
            });
            w.cmdDirections->click();
            EXPECT_TRUE(seen);
            closeAll(w);
        });
    }
}

TEST_F(WizardForms, TheStartMenuOpensTheWizards) {
    QString opened;
    runWizard<menuform>("menuform", [&](menuform& f) {
        EXPECT_EQ(f.caption(), "");
        QStringList captions;
        // The buttons come in the order in which they were added to their parent, so the list
        // checks their order as well as their captions.
        for (auto* b : f.findChildren<aqvcommandbutton*>()) captions << b->text();
        EXPECT_EQ(captions, (QStringList{"Velkar", "Drumsey", "Zovave Daz", "Exit"}));
        // Armed before the click, as the wizard runs inside it. The wizard's class is noted and
        // the wizard closed without saving, which gives control back to the menu.
        QTimer::singleShot(0, qApp, [&] {
            CBaseForm* top = CBaseForm::activeform();
            opened = top ? QString::fromLatin1(top->metaObject()->className()) : QString();
            if (auto* w = qobject_cast<aqvwizardform*>(top)) closeAll(*w);
        });
        // Here the helmet wizard does open from a button, unlike on the main toolbar, where its
        // button is disabled.
        f.findChild<QPushButton*>("cmdHelmetUse")->click();
        // Nothing above closes the menu itself, and the fixture would report it as left open.
        f.release();
    });
    EXPECT_EQ(opened, "HelmetUseForm");
}

} // namespace
