// The printed 50058 report as it comes out on paper: laid out from the data set and the
// calculator's figures of a sample household, written as a PDF file and read back.
#include "housing/a50058/samplehouseholds.h"

#include "platform/report/reportprinter.h"
#include "support/pdftext.h"

#include <QFontMetricsF>
#include <QPdfWriter>

using namespace households;

namespace {

class Report50058 : public SampleHouseholds {
protected:
    // The report of the household on the tenant data's current row, as its text.
    QString printed() {
        const QString pdf = dir.filePath(QStringLiteral("50058.pdf"));
        rt::ReportPrinter::toPdf(calc->report50058(), pdf);
        QString error;
        const QString text = testpdf::pdfText(pdf, &error);
        return text.isEmpty() ? error : text;
    }
    void work(const char* key) {
        calc->Init();
        household(key);
        lease(key);
        calc->ctenantid = QString::fromLatin1(key);
        calc->dataset.emplace();
        calc->hudcalc();
        rt::Decimal income;
        for (int r = 1; r <= calc->dataset->lamemberdetails.rows(); ++r)
            income = income + calc->dataset->lamemberdetails(r, 9).number();
        calc->n3f = income;
        calc->ntotalmembers = calc->neligiblemembers = int(calc->dataset->lattpdetails(1).number().units() / 10000);
        calc->additionalassetcalc();
        calc->calcttp();
        calc->getcontractrent();
        calc->gethapuap();
    }
};

TEST_F(Report50058, TheHouseholdsFiguresMembersAndIncomeLines) {
    calc->nelderlyallowance = d("400");
    work("000003");
    const QString text = printed();
    for (const char* expected : {
             "HUD-50058 Family Report", "Household: 000003", "Program Type: M", "Members: 1", "Name: Thomas Brennan",
             "HUD Effective Date: 01/01/26", "Annual income 10,800.00", "Total annual income 10,800.00",
             "Elderly allowance 400.00", "Adjusted annual income 10,400.00",
             "30% of adjusted monthly income 260.00", "10% of monthly income 90.00", "Minimum rent 25.00",
             "Total tenant payment 260.00", "Contract rent 505.00", "Utility allowance 35.00",
             "Gross rent 540.00", "Tenant rent 225.00", "Housing assistance payment 280.00",
             "Household Members", "BRENNAN THOMAS 08/25/69 M H Y 012-34-5678 57 10,800.00",
             "Expected Income", "9,600.00 1 SI", "1,200.00 1 G"}) {
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << " not in: " << text.toStdString();
    }
    const QString certified = QStringLiteral("Certification Date: ") + QDate::currentDate().toString(QStringLiteral("MM/dd/yy"));
    EXPECT_TRUE(text.contains(certified)) << certified.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Assets Cash Value"))) << "the household has no assets";
}

TEST_F(Report50058, EveryMemberOfALargeHouseholdAndItsAssets) {
    work("000004");
    const QString text = printed();
    for (const char* expected : {
             "Members: 8", "NGUYEN LINH 01/17/84 F H N 601-58-2290 42 30,000.00",
             "NGUYEN KIM 02/27/19 F D N 601-58-3314 7 0.00 Expected Income", "TRAN HOA 10/10/49 F E Y 601-12-0044 77 8,400.00",
             "3,600.00 1 T", "2,400.00 1 C", "24,000.00 1 W", "45.00 2 AI", "8,400.00 3 SS",
             "Assets Cash Value Yearly Income Description", "3,000.00 45.00 Certificate of deposit"}) {
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << " not in: " << text.toStdString();
    }
    // An's job is a reserved row without a member number: no line of its own.
    EXPECT_FALSE(text.contains(QStringLiteral("2,800.00"))) << text.toStdString();
    for (const char* first : {"LINH", "MINH", "HOA", "AN", "BAO", "CHI", "DUNG", "KIM"})
        EXPECT_TRUE(text.contains(QStringLiteral(" %1 ").arg(QString::fromLatin1(first)))) << first;
}

// Where a text of the report reaches on its line, in mm: from its box's edge by its alignment,
// as wide as its font draws it on a PDF page.
struct Extent {
    double left, right;
};
Extent extentOf(const rt::ReportItem& item, QPdfWriter& page) {
    const double width = QFontMetricsF(item.font, &page).horizontalAdvance(item.text) / page.resolution() * 25.4;
    if (item.align & Qt::AlignRight) return {item.rect.right() - width, item.rect.right()};
    if (item.align & Qt::AlignHCenter) return {item.rect.center().x() - width / 2, item.rect.center().x() + width / 2};
    return {item.rect.left(), item.rect.left() + width};
}

// Names as long as the member table holds, in the title and in the member lines: every text
// stays clear of its neighbours on the line.
TEST_F(Report50058, LongNamesOverlapNoOtherText) {
    household("000004");
    cursor("v_tenant").setValue(QStringLiteral("cfstname"), rt::Value(QStringLiteral("Maximiliano Gustavo")));
    cursor("v_tenant").setValue(QStringLiteral("clstname"), rt::Value(QStringLiteral("Washington-Whitmore")));
    work("000004");
    calc->dataset->lamemberdetails(1, 1) = QStringLiteral("WASHINGTON-WHITMORE");
    calc->dataset->lamemberdetails(1, 2) = QStringLiteral("MAXIMILIANO GUSTAVO");
    const rt::ReportDocument report = calc->report50058();
    ASSERT_FALSE(report.pages.isEmpty());
    EXPECT_TRUE(printed().contains(QStringLiteral("Maximiliano Gustavo Washington-Whitmore")));
    QPdfWriter page(dir.filePath(QStringLiteral("metrics.pdf")));
    QList<rt::ReportItem> texts;
    for (const rt::ReportItem& item : report.pages.first().items)
        if (item.kind == rt::ReportItem::Kind::Text && !item.text.trimmed().isEmpty()) texts.append(item);
    for (qsizetype a = 0; a < texts.size(); ++a)
        for (qsizetype b = a + 1; b < texts.size(); ++b) {
            if (qAbs(texts[a].rect.top() - texts[b].rect.top()) >= 1) continue;
            const Extent x = extentOf(texts[a], page), y = extentOf(texts[b], page);
            EXPECT_FALSE(x.right > y.left + 0.2 && y.right > x.left + 0.2)
                << texts[a].text.toStdString() << " overlaps " << texts[b].text.toStdString();
        }
}

} // namespace
