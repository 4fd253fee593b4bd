// The printed 50058 report as it comes out on paper: laid out from the data set and the
// calculator's figures of a sample household, written as a PDF file and read back.
#include "housing/a50058/samplehouseholds.h"

#include "platform/report/reportprinter.h"
#include "support/pdftext.h"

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

} // namespace
