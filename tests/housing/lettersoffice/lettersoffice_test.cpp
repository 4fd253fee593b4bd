// The sample welcome letter merged for tenants of the sample housing database by the mail-merge
// engine over the real document server: the merged .docx turned into PDF by LibreOffice and read
// back, and a merge print to the tests' CUPS PDF queue. Without LibreOffice (or the queue) the
// tests are skipped with the reason, except under CI=true, where that is a failure.
#include "core/app/happlication.h"
#include "housing/holeword.h"
#include "platform/data/datasession.h"
#include "platform/fs/paths.h"
#include "platform/office/documentserver.h"
#include "support/appfixture.h"
#include "support/cupsqueue.h"
#include "support/pdftext.h"
#include "support/qt_print.h"

#include <QFile>

namespace {

using rt::Value;

// The skip and failure macros return from this function alone, so a test must check IsSkipped and
// HasFatalFailure right after the call, or it would run on without an office.
void requireOffice() {
    const QString reason = rt::office::documentServer().unavailable();
    if (reason.isEmpty()) return;
    if (qEnvironmentVariable("CI") == QLatin1String("true"))
        GTEST_FAIL() << "CI=true but the letters cannot be made: " << reason.toStdString();
    else
        GTEST_SKIP() << "LibreOffice is not there: " << reason.toStdString();
}

// Gives the engine what the program would have ready: the sample database, the letter type with
// its merge fields, and tenants with a tick column.
struct LettersOffice : AppFixture {
    // Not owned here; it is good until TearDown closes the session.
    rt::Database* db = nullptr;

    void SetUp() override {
        AppFixture::SetUp();
        // The letter folders are relative paths, so the current folder has to be the copied tree
        // before the engine is used.
        ASSERT_TRUE(rt::fs::setCurrentFolder(tree->path()));
        goApp->cmastlettdirwithpath = QStringLiteral("MASTLETT\\");
        rt::DataSession& s = rt::DataSession::current();
        db = &s.openDatabase(tree->file("DATA/TARVO.DBC"));
        rt::Parameters module;
        rt::setParameter(module, "vp_cmodule", Value("QV"));
        s.open(rt::Cursor::view(*db, "lv_letttype", module), "v_LettType");
        // The letter type is put on its first row before fillfieldarray fills the emptied field
        // list from this session.
        s.cursor("v_LettType")->goTop(); // the Tenant Letter
        goApp->aDataFields.clear();
        qobject_cast<happlication*>(goApp)->fillfieldarray(&s);
    }
    void TearDown() override {
        // The engine goes first, since it points at the session closed on the next line.
        delete goWordObj;
        rt::DataSession::current().closeAll();
        AppFixture::TearDown();
    }

    // The tenants as the letter type's get-data operation leaves them: with a tick column, the
    // first `ticked` tenants ticked.
    void tickTenants(int ticked) {
        rt::DataSession& s = rt::DataSession::current();
        const std::unique_ptr<rt::Cursor> tenants = rt::Cursor::view(*db, "lv_tenant");
        QList<rt::FieldInfo> fields = tenants->fields();
        // The tick column is appended last, so the view's field numbers hold in the copy too and
        // values can be copied by index.
        fields.append({"lselected", rt::Type::Logical});
        for (const char* alias : {"cFirst", "cMerge"}) {
            auto c = rt::Cursor::create(fields);
            int n = 0;
            for (int recNo : tenants->visibleRecNos()) {
                c->appendBlank();
                for (int f = 0; f < tenants->fields().size(); ++f) c->setValue(f, tenants->valueAt(recNo, f));
                // With 3 asked for, rows 0, 1 and 2 are ticked and the later ones are not.
                c->setValue("lselected", Value(n++ < ticked));
            }
            c->goTop();
            s.open(std::move(c), alias);
        }
        goApp->adatasources = {"cFirst"};
    }
    holeword& engine() {
        getmsword();
        EXPECT_NE(goWordObj, nullptr);
        // Ties the engine to the session in which the fixture opened its cursors.
        goWordObj->ndatasession = &rt::DataSession::current();
        return *goWordObj;
    }
};

// Takes the merge apart into its steps: working copy, header and data files, merge, save, PDF.
// openfile comes before createheaderdatafiles, and both use the stem WELCTEST.
TEST_F(LettersOffice, TheWelcomeLetterMergedForThreeTenantsReadsBackFromItsPdf) {
    requireOffice();
    if (IsSkipped() || HasFatalFailure()) return;
    tickTenants(3);
    holeword& e = engine();
    ASSERT_TRUE(e.apprunning());
    ASSERT_TRUE(e.openfile("WELCOME1", true, "WELCTEST"));
    ASSERT_TRUE(e.createheaderdatafiles("WELCTEST"));
    EXPECT_EQ(e.ntotdatarec, 3);
    const QString folder = tree->file("PRNLETT/");
    // The record range ends at the count of ticked tenants, here 3, which keeps the blank row at
    // the end of the data file from becoming a fourth letter.
    rt::office::MergeResult merged =
        e.activeDocument()->merge({folder + "WELCTEST.HED", folder + "WELCTEST.DTA", u'\t', 1, e.ntotdatarec, false});
    EXPECT_EQ(merged.records, 3);
    EXPECT_TRUE(merged.unknownFields.isEmpty()) << merged.unknownFields.join(", ").toStdString();
    merged.document->saveAs(folder + "WELCOME3.docx");
    ASSERT_TRUE(QFile::exists(folder + "WELCOME3.docx"));
    // Read back from disk, so the PDF shows what was saved and not what was still in memory.
    const std::unique_ptr<rt::office::Document> reopened = rt::office::documentServer().open(folder + "WELCOME3.docx");
    rt::office::documentServer().exportPdf(*reopened, folder + "WELCOME3.pdf");
    QString error;
    const QString text = testpdf::pdfText(folder + "WELCOME3.pdf", &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // One page for each ticked tenant.
    EXPECT_EQ(testpdf::pdfPageCount(folder + "WELCOME3.pdf"), 3);
    for (const char* value : {"Dear Maria Alvarez,", "1200 Lake Street Apt 101", "Riverton, MN 55102 0000", "04 01 19",
                              "Dear Grace Okafor,", "45 Maple Row", "09 01 16", "Dear Thomas Brennan,",
                              "St Cloud, MN 56301 0000", "01 15 22"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(value))) << value << " in " << text.toStdString();
    // A field that was not filled would leave its name in guillemets in the text.
    EXPECT_FALSE(text.contains(QString::fromUtf8("\u00abcfstname\u00bb")));
    EXPECT_FALSE(text.contains("Nguyen"));
}

// Here mergeprint does all the steps in one call, and the outcome is judged by what the print
// queue delivers.
TEST_F(LettersOffice, AMergePrintOfTheTickedTenantsGoesToThePrintQueue) {
    printtest::CupsQueue queue;
    printtest::requireQueue(queue.start());
    // Checked after each requirement, because a skip inside a helper doesn't end the test.
    if (IsSkipped() || HasFatalFailure()) return;
    requireOffice();
    if (IsSkipped() || HasFatalFailure()) return;
    tickTenants(2);
    holeword& e = engine();
    ASSERT_TRUE(e.mergeprint("WELCOME1"));
    EXPECT_EQ(e.ntotdatarec, 2);
    // Printing goes on outside this process, so the PDF has to be waited for; an empty path means
    // that none came.
    const QString pdf = queue.waitForPdf(120);
    ASSERT_FALSE(pdf.isEmpty()) << queue.diagnosis().toStdString();
    const QString text = testpdf::pdfText(pdf);
    EXPECT_TRUE(text.contains("Dear Maria Alvarez,")) << text.toStdString();
    EXPECT_TRUE(text.contains("Dear Grace Okafor,")) << text.toStdString();
    EXPECT_FALSE(text.contains("Brennan"));
    // The working copy and the merge files are gone.
    for (const QString& f : QDir(tree->file("PRNLETT")).entryList(QDir::Files)) EXPECT_EQ(f, "FOLDER.txt");
    // The pattern catches a working copy left among the masters; the master itself, WELCOME1,
    // doesn't match it.
    for (const QString& f : QDir(tree->file("MASTLETT")).entryList({"F*.docx"}, QDir::Files)) ADD_FAILURE() << f.toStdString();
}

} // namespace
