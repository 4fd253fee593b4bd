// The "Print Document" wizard over the real document server, on the sample housing database and
// the sample welcome letter: three tenants ticked in its grid and merged, the merged .docx read
// back (and turned into PDF by LibreOffice), and a batch printed to the tests' CUPS PDF queue.
// Without LibreOffice (or the queue) the tests are skipped with the reason, except under CI=true,
// where that is a failure.
#include "housing/letterprint/letterprintfixture.h"
#include "platform/fs/atomicwrite.h"
#include "platform/office/docxdocument.h"
#include "platform/office/docxpackage.h"
#include "support/cupsqueue.h"
#include "support/pdftext.h"

#include <QRegularExpression>

namespace {

void requireOffice() {
    const QString reason = rt::office::documentServer().unavailable();
    if (reason.isEmpty()) return;
    if (qEnvironmentVariable("CI") == QLatin1String("true"))
        GTEST_FAIL() << "CI=true but the letters cannot be made: " << reason.toStdString();
    else
        GTEST_SKIP() << "LibreOffice is not there: " << reason.toStdString();
}

// The real server, except that a document sent to the printer is kept as a .docx file instead.
class KeepingServer : public rt::office::DocumentServer {
public:
    KeepingServer(rt::office::DocumentServer& real, QString folder) : m_real(real), m_folder(std::move(folder)) {
        m_before = rt::office::installDocumentServer(this);
    }
    ~KeepingServer() override { rt::office::installDocumentServer(m_before); }

    QStringList kept;

    QString unavailable() const override { return m_real.unavailable(); }
    std::unique_ptr<rt::office::Document> open(const QString& path) override { return m_real.open(path); }
    std::unique_ptr<rt::office::Document> newFromTemplate(const QString& path) override {
        return m_real.newFromTemplate(path);
    }
    void print(const rt::office::Document& document, int, const QString&) override {
        const auto& docx = dynamic_cast<const rt::office::DocxDocument&>(document);
        kept << m_folder + QStringLiteral("/printed%1.docx").arg(kept.size() + 1);
        rt::fs::writeFileAtomically(kept.last(), docx.bytes());
    }
    void exportPdf(const rt::office::Document& document, const QString& pdf) override { m_real.exportPdf(document, pdf); }
    void edit(const QString& path) override { m_real.edit(path); }
    std::optional<int> openWindows() const override { return m_real.openWindows(); }
    rt::office::MacroOutcome runMacro(const QString& name) override { return m_real.runMacro(name); }
    void windowCommand(rt::office::WindowCommand command) override { m_real.windowCommand(command); }

private:
    rt::office::DocumentServer& m_real;
    rt::office::DocumentServer* m_before = nullptr;
    QString m_folder;
};

// The text of a .docx: its paragraphs, one a line.
QString docxText(const QString& path) {
    const rt::office::DocxPackage package = rt::office::DocxPackage::load(path);
    QString xml = QString::fromUtf8(package.part(package.mainPart()));
    xml.replace(QRegularExpression("</w:p>"), "\n");
    xml.remove(QRegularExpression("<[^>]*>"));
    return xml;
}

struct LetterPrintOffice : LetterPrintFixture {
    void SetUp() override {
        LetterPrintFixture::SetUp();
        word.reset(); // the real document server from here on
    }
    // The welcome letter for the first three tenants, ticked in the grid and printed.
    void printThreeTenants() {
        run("QV", [&](letterprintform& w) {
            chooseLetter(w, "W");
            next(w);
            ASSERT_EQ(w.currentpage(), 2);
            for (int row : {0, 1, 2}) tick(w, row);
            ASSERT_EQ(ticks(w), "111000");
            QTest::mouseClick(w.cntLetterPrintPage2->cmdPrint, Qt::LeftButton);
        });
    }
};

const char* const kThreeTenants[] = {"Dear Maria Alvarez,", "1200 Lake Street Apt 101", "04 01 2019",
                                     "Dear Grace Okafor,",  "45 Maple Row",             "Dear Thomas Brennan,",
                                     "318 Third Street Room 12"};

TEST_F(LetterPrintOffice, TheTenantsTickedAreMergedIntoTheWelcomeLetter) {
    requireOffice();
    if (IsSkipped() || HasFatalFailure()) return;
    KeepingServer server(rt::office::documentServer(), tree->file("PRNLETT"));
    printThreeTenants();
    ASSERT_EQ(server.kept.size(), 1);
    const QString text = docxText(server.kept[0]);
    for (const char* value : kThreeTenants) EXPECT_TRUE(text.contains(QString::fromLatin1(value))) << value;
    EXPECT_FALSE(text.contains("Nguyen"));
    EXPECT_FALSE(text.contains(QString::fromUtf8("\u00abcfstname\u00bb")));

    const std::unique_ptr<rt::office::Document> merged = server.open(server.kept[0]);
    const QString pdf = tree->file("PRNLETT/printed1.pdf");
    server.exportPdf(*merged, pdf);
    QString error;
    const QString pdfText = testpdf::pdfText(pdf, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(testpdf::pdfPageCount(pdf), 3);
    for (const char* value : kThreeTenants) EXPECT_TRUE(pdfText.contains(QString::fromLatin1(value))) << value;
}

TEST_F(LetterPrintOffice, TheBatchOfTickedTenantsGoesToThePrintQueue) {
    printtest::CupsQueue queue;
    printtest::requireQueue(queue.start());
    if (IsSkipped() || HasFatalFailure()) return;
    requireOffice();
    if (IsSkipped() || HasFatalFailure()) return;
    printThreeTenants();
    const QString pdf = queue.waitForPdf(120);
    ASSERT_FALSE(pdf.isEmpty()) << queue.diagnosis().toStdString();
    const QString text = testpdf::pdfText(pdf);
    for (const char* value : {"Dear Maria Alvarez,", "Dear Grace Okafor,", "Dear Thomas Brennan,"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(value))) << value << " in " << text.toStdString();
    EXPECT_FALSE(text.contains("Nguyen"));
}

} // namespace
