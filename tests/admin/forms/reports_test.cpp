// The report selection form: the catalogue's reports and listings, and a report run to the
// preview, to a text file and through the printer dialog to a PDF file read back.
#include "loginfixture.h"

#include "admin/qvreportform.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ceditbox.h"
#include "core/basecontrols/clistbox.h"
#include "core/basecontrols/coptiongroup.h"
#include "platform/fs/paths.h"
#include "platform/report/fakeprinterdialog.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reportprinter.h"
#include "support/cupsqueue.h"
#include "support/pdftext.h"

#include <QDir>
#include <QFile>

namespace {

using namespace logintest;

struct Reports : LoginFixture {
    void onReports(const std::function<void(qvreportform&)>& script) {
        bool ran = false;
        whileOpen<qvreportform>([&] {
            auto* f = dynamic_cast<qvreportform*>(CBaseForm::activeform());
            ran = true;
            script(*f);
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
        f.choosetype(2);
        EXPECT_EQ(entries(f), QStringList{"Form Catalogue"});
        EXPECT_EQ(f.selectedentry(), "FORMLIST");
        EXPECT_FALSE(f.USERLIST->isVisibleTo(&f)); // no panel of its own
        output(f, 3);
        EXPECT_TRUE(f.run());
    });
    const QString text = fileText("FORMLIST.TXT");
    for (const char* expected : {"Form Catalogue", "Change Password", "ChangePasswordEntryForm", "Security", "cmdSecurity",
                                 "Velkar"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << " not in " << text.toStdString();
}

TEST_F(Reports, ThePreviewShowsTheReportsPages) {
    int pages = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<rt::ReportPreview*>(w); p && p->isVisible()) {
                pages = p->pageCount();
                p->accept();
            }
    });
    closer.start(5);
    onReports([&](qvreportform& f) { EXPECT_TRUE(f.run()); });
    EXPECT_EQ(pages, 1);
}

TEST_F(Reports, ToATextFileInTheCurrentFolder) {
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
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes().first(), "The report was saved as " + QDir(rt::fs::currentFolder()).filePath(c.file));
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
    ASSERT_TRUE(QFile::remove(tree->file("REPORTS/USERLIST.qvr")));
    onReports([&](qvreportform& f) { EXPECT_FALSE(f.run()); });
    EXPECT_EQ(boxes(), QStringList{"The report layout could not be found."});
}

TEST_F(Reports, APrinterThatIsNotReadyIsReportedForEveryCopy) {
    rt::ReportPrinter::setCurrentPrinterName("qv-no-such-queue");
    rt::FakePrinterDialog dialog;
    rt::installPrinterDialog(&dialog);
    onReports([&](qvreportform& f) {
        output(f, 2);
        f.txtCopies->setValue(rt::Value(3.0, 0));
        EXPECT_FALSE(f.run());
    });
    rt::installPrinterDialog(nullptr);
    rt::ReportPrinter::setCurrentPrinterName(QString());
    EXPECT_EQ(boxes(), QStringList(3, "The printer is not ready."));
    EXPECT_EQ(dialog.shownCount(), 0);
}

TEST_F(Reports, ThroughThePrinterDialogIntoAPdfFile) {
    printtest::CupsQueue queue;
    printtest::requireQueue(queue.start());
    if (IsSkipped() || HasFatalFailure()) return;
    const QString pdf = QDir(tree->path()).filePath("userlist.pdf");
    rt::FakePrinterDialog dialog;
    dialog.chooseFile(pdf);
    rt::installPrinterDialog(&dialog);
    onReports([&](qvreportform& f) {
        output(f, 2);
        EXPECT_TRUE(f.run());
    });
    rt::installPrinterDialog(nullptr);
    EXPECT_EQ(dialog.shownCount(), 1);
    QString error;
    const QString text = testpdf::pdfText(pdf, &error);
    ASSERT_FALSE(text.isEmpty()) << error.toStdString();
    for (const char* expected : {"User List", "State Highway Safety Office", "SUPERVISOR", "Supervisor Yes",
                                 "ANALYST", "Traffic Safety Analyst No", "Users: 2", "Page 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " not in: " << text.toStdString();
}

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
        restart();
        if (c.mrepint) {
            setPassword("ANALYST", "pw");
            setRights("mrepint", c.mrepint);
            loginAs("analyst", "pw");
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
        EXPECT_EQ(QFile::exists(QDir(rt::fs::currentFolder()).filePath("USERLIST.TXT")),
                  !c.reports.isEmpty());
        QFile::remove(QDir(rt::fs::currentFolder()).filePath("USERLIST.TXT"));
    }
}

} // namespace
