// One report, every output: the PDF file, the preview window and the plain text show the same
// content; a missing printer gives the printer error; the printer dialog's answer is obeyed.
#include "reportfixture.h"

#include "platform/error.h"
#include "platform/report/fakeprinterdialog.h"
#include "platform/report/reportpainter.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reportprinter.h"
#include "platform/report/reporttextwriter.h"
#include "platform/ui/scriptedui.h"

#include "support/pdftext.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reporttest;

namespace {

QStringList words(const QString& text) {
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// Dark pixels of an image inside a rectangle given in millimetres of the page.
int inkIn(const QImage& image, const QRectF& mm, double dpi) {
    const double s = dpi / 25.4;
    const QRect r = QRectF(mm.x() * s, mm.y() * s, mm.width() * s, mm.height() * s).toRect() &
                    image.rect();
    int ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++ink;
    return ink;
}

class ReportOutput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        doc = costReport({"Ohio", "Iowa", "Utah"}, 30);
        ASSERT_GE(doc.pages.size(), 3);
    }
    QTemporaryDir dir;
    rt::ReportDocument doc;
};

TEST_F(ReportOutput, PdfHoldsTheTextOutputWordForWord) {
    const QString pdf = dir.filePath("costs.pdf");
    rt::ReportPrinter::toPdf(doc, pdf);
    EXPECT_EQ(testpdf::pdfPageCount(pdf), doc.pages.size());
    QString error;
    const QString printed = testpdf::pdfText(pdf, &error);
    ASSERT_FALSE(printed.isEmpty()) << error.toStdString();
    EXPECT_EQ(words(printed), words(rt::ReportTextWriter::toText(doc)));
}

TEST_F(ReportOutput, PreviewShowsThePagesAsPrinted) {
    rt::ReportPreview preview(doc);
    EXPECT_EQ(preview.pageCount(), doc.pages.size());
    EXPECT_EQ(preview.pageCaption(), QStringLiteral("Page 1 of %1").arg(doc.pages.size()));
    const QImage first = preview.shownImage();
    // The page header's text and the page number sit where the layout puts them (96 dpi).
    EXPECT_GT(inkIn(first, QRectF(20, 15, 176, 8), 96), 50);              // the title
    EXPECT_GT(inkIn(first, QRectF(20, 29, 40, 6), 96), 20);               // "Cost component"
    EXPECT_GT(inkIn(first, QRectF(150, 279.4 - 23 + 2, 30, 5), 96), 10); // "Page 1"
    EXPECT_EQ(inkIn(first, QRectF(0, 0, 215.9, 14), 96), 0);             // the top margin is blank
    preview.showPage(1);
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(preview.pageCaption(), QStringLiteral("Page 2 of %1").arg(doc.pages.size()));
    EXPECT_NE(preview.shownImage(), first);
    preview.showPage(99);
    EXPECT_EQ(preview.currentPage(), doc.pages.size() - 1);
    // On paper (the PDF) and in the preview the same page gives the same picture.
    EXPECT_EQ(preview.shownImage(), rt::ReportPainter::pageImage(doc, preview.currentPage(), 96));
}

TEST_F(ReportOutput, UnwritablePdfIsAccessDenied) {
    try {
        rt::ReportPrinter::toPdf(doc, dir.filePath("no/such/folder/x.pdf"));
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::FileAccessDenied);
    }
}

TEST_F(ReportOutput, NoPrinterInstalledGivesThePrinterError) {
    // A print server that is not there: the system has no printer at all.
    qputenv("CUPS_SERVER", dir.filePath("no-cups.sock").toUtf8());
    EXPECT_TRUE(rt::ReportPrinter::currentPrinterName().isEmpty());
    try {
        rt::ReportPrinter::toCurrentPrinter(doc);
        FAIL() << "printed without a printer";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::PrinterNotReady);
    }
    rt::FakePrinterDialog dialog;
    dialog.choosePrinter(QStringLiteral("qv-no-such-queue"));
    try {
        rt::ReportPrinter::toChosenPrinter(doc, dialog);
        FAIL() << "printed to a printer that does not exist";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::PrinterNotReady);
    }
    EXPECT_EQ(dialog.shownCount(), 1);
}

TEST_F(ReportOutput, PrinterDialogAnswers) {
    rt::FakePrinterDialog dialog;
    dialog.cancel();
    EXPECT_FALSE(rt::ReportPrinter::toChosenPrinter(doc, dialog));
    const QString pdf = dir.filePath("chosen.pdf");
    dialog.chooseFile(pdf);
    EXPECT_TRUE(rt::ReportPrinter::toChosenPrinter(doc, dialog));
    EXPECT_EQ(dialog.shownCount(), 2);
    EXPECT_EQ(testpdf::pdfPageCount(pdf), doc.pages.size());
    EXPECT_EQ(words(testpdf::pdfText(pdf)), words(rt::ReportTextWriter::toText(doc)));
}

// Every job says where it went, in a note that goes by itself; a file chosen in the printer
// dialog that cannot be written is named in a message, and nothing is said to be printed.
TEST_F(ReportOutput, EveryJobSaysWhereItWentOrWhyNot) {
    rt::ui::ScriptedUi ui;
    rt::FakePrinterDialog dialog;
    const QString pdf = dir.filePath("chosen.pdf");
    dialog.chooseFile(pdf);
    ASSERT_TRUE(rt::ReportPrinter::toChosenPrinter(doc, dialog));
    EXPECT_EQ(ui.waitWindow.current(), "The report was printed into the file " + pdf + ".");
    ASSERT_EQ(ui.waitWindow.shown().size(), 1);
    EXPECT_TRUE(ui.waitWindow.shown().first().options.noWait);
    EXPECT_GT(ui.waitWindow.shown().first().options.timeoutSeconds, 0);
    EXPECT_TRUE(ui.messageBox.shown().isEmpty());

    ui.waitWindow.forget();
    const QString nowhere = dir.filePath("no such folder/out.pdf");
    dialog.chooseFile(nowhere);
    EXPECT_FALSE(rt::ReportPrinter::toChosenPrinter(doc, dialog));
    ASSERT_EQ(ui.messageBox.shown().size(), 1);
    EXPECT_EQ(ui.messageBox.last().text, "The report could not be printed into the file " + nowhere + ".");
    EXPECT_TRUE(ui.waitWindow.shown().isEmpty());
    EXPECT_FALSE(QFile::exists(nowhere));
}

} // namespace
