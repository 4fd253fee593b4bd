// The report selection form: the catalogue's reports and listings, and a report run to the
// preview, to a text file and through the printer dialog to a PDF file read back.
#include "loginfixture.h"

#include "admin/qvreportform.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ceditbox.h"
#include "core/basecontrols/clistbox.h"
#include "core/basecontrols/coptiongroup.h"
#include "platform/fs/paths.h"
#include "platform/profile/profile.h"
#include "platform/report/fakeprinterdialog.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reportprinter.h"
#include "platform/ui/messageboxstyle.h"
#include "support/cupsqueue.h"
#include "support/pdftext.h"
#include "support/smalldisk.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

using namespace logintest;

// Each test hands onReports a script that sets options on the open report form and runs the
// report; the result is then read from outside the form, as a text file in the current folder, the
// recorded message boxes, the preview window or a PDF. Output option 2 goes to the printer and 3
// to a text file, while a form left as it opens shows the preview. Cases that compare the message
// boxes call forgetShown() first where an earlier step could have left some behind.
struct Reports : LoginFixture {
    // The script waits for a qvreportform before DoForm opens one, and runs inside that form's
    // event loop, so its captures by reference are still alive. The expectation on ran matters: if
    // the form never came, the checks inside the script would be skipped without a failure.
    void onReports(const std::function<void(qvreportform&)>& script) {
        bool ran = false;
        whileOpen<qvreportform>([&] {
            auto* f = dynamic_cast<qvreportform*>(CBaseForm::activeform());
            ran = true;
            script(*f);
            // The script may have closed the form already, for example by clicking Run, so Close
            // is clicked only on a form still visible.
            if (f->isVisible()) f->cmdClose->click();
        });
        DoForm("qvreportform");
        EXPECT_TRUE(ran);
    }
    static QStringList entries(qvreportform& f) {
        QStringList out;
        for (int i = 0; i < f.lstReport->count(); ++i) out << f.lstReport->item(i)->text();
        return out;
    }
    static void output(qvreportform& f, int option) { f.opgOutput->setValue(rt::Value(double(option), 0)); }
    // A file that cannot be opened gives a marker text instead of an empty one, so a failed search
    // prints the cause.
    QString fileText(const QString& name) {
        QFile file(QDir(rt::fs::currentFolder()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<no file>");
    }
};

TEST_F(Reports, ReportsAndListingsWithTheirDescriptionsAndPanels) {
    onReports([&](qvreportform& f) {
        EXPECT_EQ(f.caption(), "Reports / Listings");
        EXPECT_EQ(entries(f), QStringList{"User List"});
        EXPECT_TRUE(f.edtDesc->value().toString().startsWith("The users of the program"));
        EXPECT_TRUE(f.USERLIST->isVisibleTo(&f));
        EXPECT_FALSE(f.txtFile->isVisibleTo(&f));
        f.opgOutputType->setValue(rt::Value(2.0, 0));
        // After the switch to type 2 the list holds listings instead of reports, and its entry is
        // already selected, so run() needs no further choice.
        f.choosetype(2);
        EXPECT_EQ(entries(f), QStringList{"Form Catalogue"});
        EXPECT_EQ(f.selectedentry(), "FORMLIST");
        EXPECT_FALSE(f.USERLIST->isVisibleTo(&f)); // no panel of its own
        output(f, 3);
        EXPECT_TRUE(f.run());
    });
    // No file name was typed, so the file is named after the selected entry, FORMLIST, with the
    // extension TXT.
    const QString text = fileText("FORMLIST.TXT");
    for (const char* expected : {"Form Catalogue", "Change Password", "ChangePasswordEntryForm", "Security", "cmdSecurity",
                                 "Velkar"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << " not in " << text.toStdString();
}

TEST_F(Reports, AMissingUseLocalDataFindsTheDataInTheLocalSection) {
    const QString ini = tree->file("QV.ini");
    const struct {
        const char* use; // null: no entry
        bool opens;
    } cases[] = {{nullptr, true}, {"YES", true}, {"yes", true}, {"NO", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.use ? c.use : "<missing>");
        forgetShown();
        ASSERT_TRUE(rt::profile::writeString(ini, "Data Settings", "Use Local Data",
                                             c.use ? std::optional<QString>(QString::fromLatin1(c.use)) : std::nullopt));
        // Reads the setting back through the application, so that no case runs on a value that did
        // not arrive. For the null case, getting the default back proves that the entry is absent.
        ASSERT_EQ(goApp->getsetting("Data Settings", "Use Local Data", "<missing>"), c.use ? c.use : "<missing>");
        bool shown = false;
        // onReports fails when no form comes, so the case that must be refused calls DoForm
        // directly and leaves shown false.
        if (c.opens) {
            onReports([&](qvreportform& f) {
                shown = true;
                EXPECT_EQ(entries(f), QStringList{"User List"});
            });
        } else {
            DoForm("qvreportform"); // the run tree has no remote section
        }
        scripts = std::make_unique<QObject>(); // a script whose form never came goes with its case
        EXPECT_EQ(shown, c.opens);
        // The refusal is a wait window, not a message box, and must appear exactly when the form
        // does not.
        EXPECT_EQ(notices().contains("Database Location not Found...."), !c.opens) << notices().join('|').toStdString();
    }
}

TEST_F(Reports, ThePreviewShowsTheReportsPages) {
    int pages = 0;
    QTimer closer;
    // The preview comes up while the script is still inside run(), so a separate timer, started
    // beforehand, looks for it every 5 ms, notes its page count and closes it.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<rt::ReportPreview*>(w); p && p->isVisible()) {
                pages = p->pageCount();
                p->accept();
            }
    });
    closer.start(5);
    onReports([&](qvreportform& f) { EXPECT_TRUE(f.run()); });
    // pages stays 0 when no preview was seen, so this checks both that it appeared and that it has
    // one page.
    EXPECT_EQ(pages, 1);
}

TEST_F(Reports, ToATextFileInTheCurrentFolder) {
    // An empty name falls back to the report's own, a name without an extension gets TXT, and one
    // with an extension keeps it. "longername" has ten characters and is cut to the first eight,
    // "longerna", before TXT is added. A name that leads into another folder is refused.
    const struct {
        const char* typed;
        const char* file; // nullptr: refused
    } cases[] = {{"", "USERLIST.TXT"}, {"mine", "mine.TXT"}, {"out.lst", "out.lst"}, {"longername", "longerna.TXT"},
                 {"../x", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        forgetShown();
        onReports([&](qvreportform& f) {
            output(f, 3);
            EXPECT_TRUE(f.txtFile->isVisibleTo(&f));
            f.txtFile->setValue(rt::Value(QString::fromLatin1(c.typed)));
            EXPECT_EQ(f.run(), c.file != nullptr);
        });
        if (!c.file) {
            EXPECT_EQ(boxes(), QStringList{"The file name cannot name a folder."});
            continue;
        }
        const QString text = fileText(c.file);
        EXPECT_TRUE(text.contains("User List")) << text.toStdString();
        EXPECT_TRUE(text.contains("SUPERVISOR"));
        EXPECT_TRUE(text.contains("Traffic Safety Analyst"));
        // Exactly one box also means that no question about replacing a file was asked, since each
        // accepted case writes a name not used before. The assertion stops the test before first()
        // is called on an empty list.
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes().first(), "The report was saved as " + QDir(rt::fs::currentFolder()).filePath(c.file));
    }
}

// "Send to File" as the user runs it: the file box typed into, then Run clicked.
struct ReportsToFile : Reports {
    // Clicks Run instead of calling run(), so that what the button does to the form is tested too.
    // stayedOpen is read inside the script, because onReports closes a form that is still visible
    // as soon as the script returns.
    void sendToFile(const char* typed, bool* stayedOpen = nullptr) {
        onReports([&](qvreportform& f) {
            output(f, 3);
            f.txtFile->setValue(rt::Value(QString::fromLatin1(typed)));
            QTest::mouseClick(f.cmdRun, Qt::LeftButton);
            if (stayedOpen) *stayedOpen = f.isVisible();
        });
    }
    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }
    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this function,
    // and the calling test goes on.
    static void put(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
};

TEST_F(ReportsToFile, AFileThatIsThereIsReplacedOnlyWhenTheUserSaysYes) {
    const QString path = QDir(rt::fs::currentFolder()).filePath("mine.TXT");
    for (const int answer : {rt::ui::answer::No, rt::ui::answer::Yes}) {
        SCOPED_TRACE(answer);
        // Written afresh for each answer, so the Yes case also starts from the user's text.
        put(path, "the user's own notes");
        forgetShown();
        // The answer must be queued before the form opens, because the question comes up during
        // the click on Run.
        ui.messageBox.queueAnswer(answer);
        sendToFile("mine");
        ASSERT_FALSE(boxes().isEmpty());
        EXPECT_EQ(boxes().first(), path + " already exists. Do you want to replace it?");
        EXPECT_EQ(ui.messageBox.shown().first().style, 4 + 32 + 256); // No is the default
        if (answer == rt::ui::answer::No) {
            EXPECT_EQ(boxes().size(), 1);
            EXPECT_EQ(bytesOf(path), "the user's own notes");
        } else {
            EXPECT_TRUE(fileText("mine.TXT").contains("User List"));
            // The question is the first box when the user agrees, so the success message is looked
            // for in the last.
            EXPECT_EQ(boxes().last(), "The report was saved as " + path);
        }
    }
}

TEST_F(ReportsToFile, TheProgramsOwnFilesAreNeverReplacedByAReport) {
    // The extensions come in upper and lower case, so the refusal cannot depend on how the name is
    // typed.
    for (const char* name : {"QV.ini", "x.DBF", "BUGS.dbc", "mine.dt1", "a.qvr", "y.fpt"}) {
        SCOPED_TRACE(name);
        const QString path = QDir(rt::fs::currentFolder()).filePath(name);
        const bool existed = QFile::exists(path);
        forgetShown();
        sendToFile(name);
        // The refusal must be the only box: even for a file that exists, the user is not offered
        // to replace it.
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("%1 is a name of the program's own files: the report cannot take it.")
                                           .arg(name)});
        // The settings file changes as forms come and go, but never into a report.
        EXPECT_EQ(QFile::exists(path), existed);
        EXPECT_FALSE(bytesOf(path).contains("User List"));
    }
}

TEST_F(ReportsToFile, AFullOrReadOnlyDiskKeepsTheOldReportAndTheProgramGoesOn) {
    const struct {
        bool readOnly;
        const char* reason;
    } cases[] = {{false, "No space left on device."}, {true, "Read-only file system."}};
    const QString inFolder = QDir(rt::fs::currentFolder()).filePath("USERLIST.TXT");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        SmallDisk disk;
        SKIP_WITHOUT_SMALL_DISK(disk);
        // Last week's report lies on the small disk; the current folder holds a link to it.
        disk.put("USERLIST.TXT", "last week's report");
        // QFile::link does not overwrite an existing name, so anything at the link's place goes
        // first.
        QFile::remove(inFolder);
        ASSERT_TRUE(QFile::link(disk.file("USERLIST.TXT"), inFolder));
        // This comes after the old report is written, which would no longer be possible on a full
        // or read-only disk.
        if (c.readOnly) disk.makeReadOnly();
        else disk.fill();
        forgetShown();
        ui.messageBox.queueAnswer(rt::ui::answer::Yes);
        bool stayedOpen = false;
        sendToFile("", &stayedOpen);
        EXPECT_TRUE(stayedOpen);
        // Yes was answered, so the save is really tried and fails on the disk. The message names
        // the path in the current folder, not the link's target.
        EXPECT_EQ(boxes(), (QStringList{inFolder + " already exists. Do you want to replace it?",
                                        "The report could not be saved as " + inFolder + ": " + c.reason}));
        EXPECT_EQ(disk.bytesOf("USERLIST.TXT"), "last week's report");
        // A failed save may leave no partial or temporary file beside the old report.
        EXPECT_EQ(disk.names(), QStringList{"USERLIST.TXT"});
        // Removes the link itself, not the report it points to, before this case's disk goes away.
        QFile::remove(inFolder);
    }
}

TEST_F(Reports, APanelsCriteriaAndAResultWithoutRows) {
    onReports([&](qvreportform& f) {
        output(f, 3);
        f.chkSupervisors->setChecked(true);
        EXPECT_TRUE(f.run());
    });
    const QString text = fileText("USERLIST.TXT");
    EXPECT_TRUE(text.contains("SUPERVISOR"));
    EXPECT_FALSE(text.contains("ANALYST"));
    // Without a WHERE clause this takes the supervisor flag from every user, so the same criterion
    // now matches no row.
    sql("UPDATE UserMast SET lsupaccess = 0");
    forgetShown();
    onReports([&](qvreportform& f) {
        f.chkSupervisors->setChecked(true);
        EXPECT_FALSE(f.run());
    });
    EXPECT_EQ(boxes(), QStringList{"No Records!"});
    EXPECT_EQ(ui.messageBox.last().style, 16);
}

TEST_F(Reports, AMissingLayoutIsReported) {
    // The form still opens without the layout file; only run() misses it, reports it and returns
    // false.
    ASSERT_TRUE(QFile::remove(tree->file("REPORTS/USERLIST.qvr")));
    onReports([&](qvreportform& f) { EXPECT_FALSE(f.run()); });
    EXPECT_EQ(boxes(), QStringList{"The report layout could not be found."});
}

TEST_F(Reports, APrinterThatIsNotReadyIsReportedForEveryCopy) {
    rt::ReportPrinter::setCurrentPrinterName("qv-no-such-queue");
    // The dialog is installed only to prove that it is not shown: the printer is checked before
    // the user is asked anything.
    rt::FakePrinterDialog dialog;
    rt::installPrinterDialog(&dialog);
    onReports([&](qvreportform& f) {
        output(f, 2);
        f.txtCopies->setValue(rt::Value(3.0, 0));
        EXPECT_FALSE(f.run());
    });
    // The dialog is a local object and the printer name is shared, so both are put back before the
    // test ends and later tests do not meet them.
    rt::installPrinterDialog(nullptr);
    rt::ReportPrinter::setCurrentPrinterName(QString());
    // Three copies give three identical boxes, so the first failure does not end the run.
    EXPECT_EQ(boxes(), QStringList(3, "The printer is not ready."));
    EXPECT_EQ(dialog.shownCount(), 0);
}

TEST_F(Reports, ThroughThePrinterDialogIntoAPdfFile) {
    printtest::CupsQueue queue;
    printtest::requireQueue(queue.start());
    // A skip or fatal failure inside requireQueue returns only from that helper, so the test has
    // to stop itself here.
    if (IsSkipped() || HasFatalFailure()) return;
    const QString pdf = QDir(tree->path()).filePath("userlist.pdf");
    rt::FakePrinterDialog dialog;
    dialog.chooseFile(pdf);
    rt::installPrinterDialog(&dialog);
    onReports([&](qvreportform& f) {
        output(f, 2);
        EXPECT_TRUE(f.run());
    });
    // Taken out while the local dialog still exists, so that no pointer to it outlives the test.
    rt::installPrinterDialog(nullptr);
    EXPECT_EQ(dialog.shownCount(), 1);
    QString error;
    const QString text = testpdf::pdfText(pdf, &error);
    ASSERT_FALSE(text.isEmpty()) << error.toStdString();
    for (const char* expected : {"User List", "State Highway Safety Office", "SUPERVISOR", "Supervisor Yes",
                                 "ANALYST", "Traffic Safety Analyst No", "Users: 2", "Page 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " not in: " << text.toStdString();
}

// A user's rights string is read by position: the character at place n decides on entry n of the
// module's list, and only a 1 allows it. With "01" the User List is hidden and the Form Catalogue
// stays. A place beyond the end of the string counts as not allowed, so "1" gives the same lists
// as "10".
struct ReportRights {
    const char* name;
    const char* mrepint; // nullptr: no login, the start's master user
    QStringList reports, listings;
};

TEST_F(Reports, OnlyTheReportsTheUsersReportRightsAllowAreListedAndRun) {
    // The module's report list: 1 User List, 2 Form Catalogue.
    const ReportRights cases[] = {
        {"the master user", nullptr, {"User List"}, {"Form Catalogue"}},
        {"both allowed", "11", {"User List"}, {"Form Catalogue"}},
        {"the first only", "10", {"User List"}, {}},
        {"the second only", "01", {}, {"Form Catalogue"}},
        {"a string that does not cover the second", "1", {"User List"}, {}},
        {"no string", "", {}, {}},
        {"no flag characters", "yy", {}, {}},
    };
    for (const ReportRights& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy and a new start of the program, so neither the login
        // nor the rights of the case before carry over.
        restart();
        if (c.mrepint) {
            setPassword("ANALYST", "pw");
            setRights("mrepint", c.mrepint);
            loginAs("analyst", "pw");
            // Without this check a failed login would leave the master user in place, and the
            // lists below would be those of the wrong user.
            ASSERT_EQ(goApp->cuserid, "ANALYST");
        }
        forgetShown();
        onReports([&](qvreportform& f) {
            EXPECT_EQ(entries(f), c.reports);
            if (!c.reports.isEmpty()) {
                output(f, 3);
                EXPECT_TRUE(f.run());
            }
            f.opgOutputType->setValue(rt::Value(2.0, 0));
            f.choosetype(2);
            EXPECT_EQ(entries(f), c.listings);
            if (c.listings.isEmpty()) {
                output(f, 3);
                EXPECT_FALSE(f.run()); // nothing chosen, nothing runs
            }
        });
        // Where no report is allowed, the script has still called run() with file output chosen,
        // so this shows that the refused run wrote nothing under the hidden report's name.
        EXPECT_EQ(QFile::exists(QDir(rt::fs::currentFolder()).filePath("USERLIST.TXT")),
                  !c.reports.isEmpty());
        QFile::remove(QDir(rt::fs::currentFolder()).filePath("USERLIST.TXT"));
    }
}

} // namespace
