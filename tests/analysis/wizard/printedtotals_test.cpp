// The printed results carry the totals their page shows: the belt-use and helmet-use results
// their non-fatal injuries prevented and their whole saving, the crash costs their total
// economic cost in dollars in every unit the print is made in. Each report is laid out as its
// Print button lays it out, written to a PDF file and read back.
#include "drumseyfixture.h"

#include "analysis/crashsummaryrepopage.h"
#include "analysis/helmetratespage.h"
#include "platform/report/reportprinter.h"
#include "support/pdftext.h"

#include <QTemporaryDir>

using namespace wizardtest;

namespace {

struct PrintedTotals : DrumseyFixture {
    void SetUp() override {
        DrumseyFixture::SetUp();
        QVMENU();
        ASSERT_TRUE(dir.isValid());
    }
    // The text of the report as a PDF file, whitespace folded.
    QString printed(const rt::ReportDocument& doc) {
        const QString pdf = dir.filePath(QStringLiteral("report%1.pdf").arg(++m_count));
        rt::ReportPrinter::toPdf(doc, pdf);
        QString error;
        const QString text = testpdf::pdfText(pdf, &error);
        EXPECT_FALSE(text.isEmpty()) << error.toStdString();
        return text;
    }
    // What a box shows, without the blanks its mask pads it with.
    static QString shownof(const QLineEdit& box) { return box.text().remove(QLatin1Char(' ')); }
    static void expectIn(const QString& text, const QStringList& expected) {
        for (const QString& e : expected) EXPECT_TRUE(text.contains(e)) << e.toStdString() << " not in: " << text.toStdString();
    }
    QTemporaryDir dir;
    int m_count = 0;
};

TEST_F(PrintedTotals, TheResultsOfBothUsageWizardsCarryTheirTotals) {
    for (const bool helmet : {false, true}) {
        SCOPED_TRACE(helmet ? "helmet use" : "belt use");
        const auto script = [&](analysiswizardform& w) {
            if (helmet) {
                pick(*on<stateselectionpage>(w).cntSingleStateMoverList, {"Ohio"});
                next(w);
                fatalitiespage& f = on<helmetfatalitiespage>(w);
                type(*f.txtTotFatalities, "150");
                type(*f.txtDistYear, "2001");
                next(w);
                next(w);
                helmetratespage& h = on<helmetratespage>(w);
                for (int r = 1; r <= 3; ++r) type(*h.box(r, 3), "90");
                next(w);
                next(w);
                next(w);
            } else {
                next(w);
                pick(*on<stateselectionpage>(w).cntSingleStateMoverList, {"Ohio"});
                beltstate(w, "70", "85");
            }
            summaryrepopage& r = on<summaryrepopage>(w);
            ASSERT_GT(number(*r.txt41), 0);
            ASSERT_GT(number(*r.txtTotCol2), number(*r.txt12));
            expectIn(printed(r.report()), {"Total Non-Fatal Injuries " + shownof(*r.txt41),
                                           "Total " + shownof(*r.txtTotCol2),
                                           "MAIS 1 Injuries " + shownof(*r.txt31) + " " + shownof(*r.txt32)});
            closeAll(w);
        };
        if (helmet) openhelmet(script);
        else openvelkar(script);
    }
}

TEST_F(PrintedTotals, TheCrashCostsCarryTheTotalEconomicCostInEveryUnit) {
    opendrumsey([&](analysiswizardform& w) {
        choosestate(w, "Ohio");
        crashsummaryrepopage* page = go<crashsummaryrepopage>(w);
        ASSERT_TRUE(page);
        ASSERT_GT(number(*page->txtGTot), 1e6);
        const QString total = shownof(*page->txtGTot);
        const struct {
            int option;
            const char* subtitle;
        } units[] = {{1, "Millions of "}, {2, "Thousands of "}, {3, " Dollars"}};
        for (const auto& unit : units) {
            SCOPED_TRACE(unit.option);
            choose(*page->opgRepoOpt, unit.option);
            ASSERT_EQ(page->opgRepoOpt->value().toInt(), unit.option);
            expectIn(printed(page->report()), {QString::fromLatin1(unit.subtitle), "TOTAL Eco. Cost " + total});
        }
        closeAll(w);
    });
}

} // namespace
