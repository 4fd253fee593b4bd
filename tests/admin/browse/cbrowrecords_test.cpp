// The record maintenance dialog in the default data session: a free table chosen with "Use File"
// becomes the current work area, "Browse" edits its records in place into the file, and with no
// table there it says so.
#include "admin/cbrowrecords.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/data/listtable.h"
#include "forms/formsapp.h"
#include "platform/data/datasession.h"
#include "platform/object/modulelist.h"
#include "platform/table/freetable.h"
#include "platform/ui/scriptedui.h"
#include "core/app/doform.h"

#include <QDialog>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test gets its own folder with a two-record table, Ada 36 and Ben 41, and a running
// application. The default data session outlives the tests, so each must leave it as it was.
class BrowseRecords : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        app = std::make_unique<FormsApp>(dir.filePath("QV.ini"));
        rt::loadedModules(rt::ModuleKind::ClassLibrary).load("libs\\admin.vcx");
        table = dir.filePath("people.dbf");
        auto people = rt::Cursor::create({{"cname", rt::Type::Character, 20, 0}, {"nage", rt::Type::Numeric, 3, 0}});
        for (auto [name, age] : {std::pair{"Ada", 36}, std::pair{"Ben", 41}}) {
            people->appendBlank();
            people->setValue("cname", rt::Value(name));
            people->setValue("nage", rt::Value(double(age), 0));
        }
        writelisttable(*people, people->visibleRecNos(), table);
        // Remembers the aliases open before the test, so that TearDown closes only those the
        // dialog added.
        areas = rt::DataSession::defaultSession().aliases();
    }
    void TearDown() override {
        rt::DataSession& s = rt::DataSession::defaultSession();
        // Loops over the list aliases returned before the first close.
        for (const QString& alias : s.aliases())
            if (!areas.contains(alias)) s.close(alias);
        while (CBaseForm* f = CBaseForm::activeform()) f->release();
        // No event loop runs here, so objects waiting for deleteLater would stay alive. They are
        // deleted by hand while the application they belong to still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }
    // Opens the dialog; the script works it; the dialog closes when the script is done.
    void run(const std::function<void(cbrowrecords*)>& script) {
        // DoForm returns only when the dialog has closed, so the script is queued first and runs
        // inside the dialog's own event loop. That also keeps the captured references valid.
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<cbrowrecords*>(CBaseForm::activeform());
            ASSERT_TRUE(d);
            script(d);
            // A script may have closed the dialog itself; clicking a released one is avoided.
            if (!d->isreleased()) QTest::mouseClick(d->cmdClose, Qt::LeftButton);
        });
        DoForm("cbrowrecords");
    }
    // Opens the file afresh instead of asking the session's cursor, so it proves that the edit
    // reached the disk. Record numbers start at 1.
    QString nameInFile(int recNo) {
        rt::FreeTable t;
        t.open(table);
        t.go(recNo);
        return t.value("CNAME").toString().trimmed();
    }

    // Declared first and so destroyed last, after everything that may hold a file in it.
    QTemporaryDir dir;
    rt::ui::ScriptedUi ui;
    std::unique_ptr<FormsApp> app;
    QString table;
    QStringList areas;
};

} // namespace

TEST_F(BrowseRecords, UseFileOpensTheTableAndBrowseEditsItsRecordsInPlace) {
    // Queued before the click, because the file picker takes its answer from this queue.
    ui.pathPicker.queueChoice(table);
    run([&](cbrowrecords* d) {
        EXPECT_EQ(d->caption(), "Record Maintanace Screen");
        QTest::mouseClick(d->cmdSelect, Qt::LeftButton);
        rt::DataSession& s = rt::DataSession::defaultSession();
        ASSERT_TRUE(s.cursor(s.selectedArea()));
        EXPECT_EQ(s.cursor(s.selectedArea())->recCount(), 2);
        // Connected before cmdBrow is clicked, since the signal comes during that click. The inner
        // timer puts the checks off until the browse window runs, and naming the window as context
        // drops them if it is destroyed first.
        QObject::connect(d, &cbrowrecords::browseopened, d, [&](QDialog* window) {
            QTimer::singleShot(0, window, [&, window] {
                auto* grid = window->findChild<QTableView*>("grdBrowse");
                ASSERT_TRUE(grid);
                QAbstractItemModel* m = grid->model();
                EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "NAGE");
                // Model rows and columns count from 0: row 1 is record 2, and column 0 is CNAME.
                EXPECT_EQ(m->index(1, 0).data().toString(), "Ben");
                EXPECT_TRUE(m->setData(m->index(1, 0), "Bea"));
                EXPECT_FALSE(m->setData(m->index(0, 1), "old")); // no number: nothing changes
                window->accept();
            });
        });
        QTest::mouseClick(d->cmdBrow, Qt::LeftButton);
    });
    EXPECT_EQ(nameInFile(2), "Bea");
    // This message comes from the refused "old" in the numeric column.
    EXPECT_EQ(ui.messageBox.last().text, "Data type mismatch.");
}

TEST_F(BrowseRecords, WithNoTableInTheWorkAreaBrowseSaysSo) {
    rt::DataSession& s = rt::DataSession::defaultSession();
    // Area numbers start at 1; the loop stops at the first one without a cursor, whatever earlier
    // tests left open.
    int empty = 1;
    while (s.cursor(empty)) ++empty;
    s.select(empty);
    run([](cbrowrecords* d) { QTest::mouseClick(d->cmdBrow, Qt::LeftButton); });
    EXPECT_EQ(ui.messageBox.last().text, "No table is open in the current work area");
}
