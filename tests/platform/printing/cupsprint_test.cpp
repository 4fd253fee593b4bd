// Printing to a real CUPS queue that writes PDF: the current printer without a dialog, a printer
// chosen in the printer dialog, and a stopped queue that is not ready.
#include "support/cupsqueue.h"

#include "platform/error.h"
#include "platform/report/fakeprinterdialog.h"
#include "platform/report/reportengine.h"
#include "platform/report/reportlayoutparser.h"
#include "platform/report/reportprinter.h"
#include "platform/report/rowlist.h"
#include "platform/object/modulelist.h"
#include "platform/object/procedureregistry.h"
#include "platform/ui/scriptedui.h"

#include "support/paths.h"
#include "support/pdftext.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Both rows belong to one state, so the state total and the grand total are the same: 1234.5 +
// 99.0 = 1333.5, with one decimal as the values are given.
rt::ReportDocument sampleReport() {
    rt::ReportEngine engine(rt::ReportLayoutParser::load(
        testpaths::sourceDir() + QStringLiteral("/tests/platform/report/layouts/costs.qvr")));
    rt::ReportVariables vars;
    vars.set(QStringLiteral("pctitle"), QStringLiteral("Cost of Motor Vehicle Crashes in Ohio in 2003"));
    engine.setVariables(vars);
    rt::RowList rows({QStringLiteral("cstate"), QStringLiteral("col1val"), QStringLiteral("coltotval")});
    rows.append({"Ohio", "Medical", rt::Value(1234.5, 1)});
    rows.append({"Ohio", "Property damage", rt::Value(99.0, 1)});
    return engine.run(rows);
}

// Checks a printed report by pieces of its text. The first two checks end only this function, so a
// caller goes on after they fail.
void expectPrinted(const QString& pdf, const printtest::CupsQueue& queue) {
    ASSERT_FALSE(pdf.isEmpty()) << "the queue wrote no PDF within 60 s\n"
                                << queue.diagnosis().toStdString();
    QString error;
    const QString text = testpdf::pdfText(pdf, &error);
    ASSERT_FALSE(text.isEmpty()) << error.toStdString();
    for (const char* expected : {"Cost of Motor Vehicle Crashes in Ohio in 2003", "Cost component",
                                 "Medical 1,234.5", "Property damage 99.0", "State total 1,333.5",
                                 "Grand total $1,333.5", "Page 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected)))
            << expected << " not in: " << text.toStdString();
}

class CupsPrint : public ::testing::Test {
protected:
    void SetUp() override {
        // Each case starts a queue of its own, as the fixture is made anew for it.
        printtest::requireQueue(queue.start());
        if (IsSkipped() || HasFatalFailure()) return;
        // Fatal, because the cases print to the current printer: were that another one, their
        // pages would come out there.
        ASSERT_EQ(rt::ReportPrinter::currentPrinterName(), queue.name());
    }
    printtest::CupsQueue queue;
};

TEST_F(CupsPrint, CurrentPrinterPrintsWithoutDialog) {
    rt::ui::ScriptedUi ui;
    ASSERT_TRUE(rt::ReportPrinter::isPrinterReady(queue.name()));
    rt::ReportPrinter::toCurrentPrinter(sampleReport());
    expectPrinted(queue.waitForPdf(60), queue);
    EXPECT_EQ(ui.waitWindow.current(), "The report was sent to the printer " + queue.name() + ".");
}

TEST_F(CupsPrint, ChosenPrinterPrintsAfterTheDialog) {
    rt::ui::ScriptedUi ui;
    rt::FakePrinterDialog dialog;
    // The dialog's answer is set beforehand, so no window waits for a user.
    dialog.choosePrinter(queue.name());
    EXPECT_TRUE(rt::ReportPrinter::toChosenPrinter(sampleReport(), dialog));
    expectPrinted(queue.waitForPdf(60), queue);
    EXPECT_EQ(ui.waitWindow.current(), "The report was sent to the printer " + queue.name() + ".");
}

// Print Screen (a wizard's button) prints the form on the reports' paper, Letter, and says where.
TEST_F(CupsPrint, PrintScreenPrintsOnTheReportsPaperAndSaysWhere) {
    rt::ui::ScriptedUi ui;
    QWidget form;
    form.resize(400, 300);
    form.show();
    // The menu's Print Screen calls the procedure while the program's procedure file is loaded.
    rt::ModuleList& procedures = rt::loadedModules(rt::ModuleKind::ProcedureFile);
    // The procedure called next is looked up by name, so its file must be loaded first; the
    // release below balances this load.
    ASSERT_TRUE(procedures.load(QStringLiteral("progs\\qvproc.prg")));
    rt::ProcedureRegistry::instance().call(QStringLiteral("newprintactiveformlayout"), {&form}, {});
    procedures.release(QStringLiteral("progs\\qvproc.prg"));
    const QString pdf = queue.waitForPdf(60);
    ASSERT_FALSE(pdf.isEmpty()) << queue.diagnosis().toStdString();
    // At 72 dots to the inch a pixel is a point: 8.5 by 11 inches, which is Letter, gives 612 by
    // 792.
    EXPECT_EQ(testpdf::pdfPageImage(pdf, 1, 72).size(), QSize(612, 792));
    EXPECT_EQ(ui.waitWindow.current(), "The report was sent to the printer " + queue.name() + ".");
}

TEST_F(CupsPrint, StoppedQueueIsNotReady) {
    // Stopped only after SetUp has found the queue to be the current printer.
    ASSERT_TRUE(queue.setEnabled(false));
    EXPECT_FALSE(rt::ReportPrinter::isPrinterReady(queue.name()));
    try {
        rt::ReportPrinter::toCurrentPrinter(sampleReport());
        // Reached only if nothing was thrown. FAIL returns and does not throw, so the handler
        // below does not see it.
        FAIL() << "printed to a stopped queue";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::PrinterNotReady);
        // The error carries the queue's name, so that a message can say which printer is not
        // ready.
        EXPECT_EQ(e.parameter(), queue.name());
    }
}

} // namespace
