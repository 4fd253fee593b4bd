// The household's 50058 report printed as the 50058 form prints it: straight to the current
// printer (the tests' print queue, whose PDF is read back), or, with no printer ready, the
// program's printer message; either way the tenant data is back on its row without a
// restriction and the data set is gone. And the hand-over of a household to the full 50058
// program.
#include "housing/a50058/samplehouseholds.h"

#include "platform/object/procedureregistry.h"
#include "platform/report/reportprinter.h"
#include "support/appfixture.h"
#include "support/cupsqueue.h"
#include "support/pdftext.h"

using namespace households;

namespace {

// Prints one household's report with print50058 and hands one over with calcnew50058, then checks
// the outcome and the state of the cursors. Two fixtures share the steps of Print50058 and differ
// in the print system, which each sets up before the sample data: a queue whose PDF is read back,
// or none. onHousehold has to run before expectTenantDataBack, which compares with the row it
// noted. HandOver50058 builds a session of its own instead, and a procedure registered by the test
// notes in handedOver() what it receives.
class Print50058 : public SampleHouseholds {
protected:
    void TearDown() override {
        // The printer name is static state that outlasts the fixture, so it is cleared before the
        // next test.
        rt::ReportPrinter::setCurrentPrinterName(QString());
        SampleHouseholds::TearDown();
    }
    // The tenant data on the household, with a restriction of the user's own (the voucher
    // households), as the list leaves it.
    void onHousehold(const char* key) {
        // This restriction is here to be lifted: expectTenantDataBack expects no filter at all
        // after the run, not the user's own back.
        cursor("v_tenant").setFilter([](const rt::RowView& r) {
            return r.value(QStringLiteral("cprogtype")).toString().trimmed() == QLatin1String("V");
        });
        household(key);
        // Noted only after household(key) has placed the cursor, since this is the row the run
        // must come back to.
        row = cursor("v_tenant").recNo();
        calc->Init();
    }
    // The tenant data as print50058 leaves it: on its row, every household there again.
    void expectTenantDataBack() {
        rt::Cursor& tenants = cursor("v_tenant");
        EXPECT_EQ(tenants.recNo(), row);
        EXPECT_FALSE(tenants.hasFilter());
        // A restriction to the printed household alone, left in force, would give 1 here instead
        // of 6.
        EXPECT_EQ(tenants.visibleRecNos().size(), 6);
        EXPECT_FALSE(calc->dataset.has_value());
        EXPECT_EQ(session.selected().alias(), "v_tenant");
    }

    int row = 0;
};

class Print50058ToQueue : public Print50058 {
protected:
    void SetUp() override {
        // Before anything asks CUPS about printers.
        printtest::requireQueue(queue.start());
        // A skip or a fatal failure inside requireQueue ends only that function, so SetUp has to
        // ask before it builds the sample data.
        if (IsSkipped() || HasFatalFailure()) return;
        Print50058::SetUp();
    }
    printtest::CupsQueue queue;
};

TEST_F(Print50058ToQueue, TheReportOfTheHouseholdGoesToTheCurrentPrinter) {
    onHousehold("000004");
    lease("000004");
    calc->ntotalmembers = calc->neligiblemembers = 8;
    calc->n3f = d("64945");
    // Emptied so that the 000004 expected below can only come from the run itself.
    calc->ctenantid.clear();
    calc->additionalassetcalc();
    calc->calcttp();
    calc->getcontractrent();
    calc->gethapuap();
    calc->print50058(QStringLiteral("P"));
    // The text after << is evaluated only when the expectation fails, so last() is not called
    // while no message has been shown.
    EXPECT_TRUE(ui.messageBox.shown().isEmpty()) << ui.messageBox.last().text.toStdString();
    // hudcalc saw the household alone, on its row.
    EXPECT_EQ(calc->hudcalls, 1);
    EXPECT_TRUE(calc->filtered);
    EXPECT_EQ(calc->rowsseen, 1);
    EXPECT_EQ(calc->ctenantid, "000004");
    expectTenantDataBack();

    // The job passes through the print queue, so the PDF can turn up after print50058 has
    // returned; an empty path means none came.
    const QString pdf = queue.waitForPdf(60);
    ASSERT_FALSE(pdf.isEmpty()) << queue.diagnosis().toStdString();
    QString error;
    const QString text = testpdf::pdfText(pdf, &error);
    // Stops here on empty text; otherwise every string below would be reported missing, one by
    // one, without the reader's error.
    ASSERT_FALSE(text.isEmpty()) << error.toStdString();
    for (const char* expected : {"HUD-50058 Family Report", "Household: 000004", "Program Type: V", "Members: 8",
                                 "Total tenant payment 1,624.00", "Welfare rent 300.00", "Gross rent 2,040.00",
                                 "NGUYEN LINH 01/17/84 F H N 601-58-2290 42 30,000.00",
                                 "NGUYEN KIM 02/27/19 F D N 601-58-3314 7 0.00", "8,400.00 3 SS",
                                 "3,000.00 45.00 Certificate of deposit"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << " not in: " << text.toStdString();
}

class Print50058WithoutPrinter : public Print50058 {
protected:
    void SetUp() override {
        printtest::useNoPrintSystem();
        Print50058::SetUp();
    }
};

TEST_F(Print50058WithoutPrinter, PrinterNotReadySaysSoAndLeavesTheTenantDataAsItWas) {
    onHousehold("000002");
    calc->print50058();
    ASSERT_EQ(ui.messageBox.shown().size(), 1);
    EXPECT_EQ(ui.messageBox.last().text, GetString(QStringLiteral("PRINTERNOTREADY_LOC")));
    // If the PRINTERNOTREADY_LOC text were empty, an empty message would still pass the comparison
    // above.
    EXPECT_FALSE(ui.messageBox.last().text.isEmpty());
    EXPECT_EQ(ui.messageBox.last().style, 48);
    // The calculation has run even though nothing is printed, so its filter and data set have to
    // be cleared away on this path too.
    EXPECT_EQ(calc->hudcalls, 1);
    EXPECT_TRUE(calc->filtered);
    EXPECT_EQ(calc->rowsseen, 1);
    expectTenantDataBack();
}

TEST_F(Print50058WithoutPrinter, ATenantDataNotOpenIsSaidAndNothingRuns) {
    calc->ctenant = QStringLiteral("v_notopen");
    calc->print50058();
    // The missing alias is noticed before the calculation starts: one message, no call of hudcalc
    // and no data set left.
    EXPECT_EQ(calc->hudcalls, 0);
    EXPECT_EQ(ui.messageBox.shown().size(), 1);
    EXPECT_FALSE(calc->dataset.has_value());
}

// The full 50058 program as the housing product would register it: it records what it was
// handed.
struct HandedOver {
    int calls = 0;
    QString argument;
    QString tenant; // cTencursor's cid when it ran
};
// The registered procedure captures nothing, so it shares its record with the test through this
// one static object.
HandedOver& handedOver() {
    static HandedOver h;
    return h;
}

class HandOver50058 : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        if (HasFatalFailure()) return;
        // The record lives as long as the process, so each test starts by emptying it.
        handedOver() = HandedOver();
        tarvo = &session.openDatabase(tree->file(QStringLiteral("DATA/TARVO.DBC")));
        // The view takes the household's key as a parameter, so v_s8singletenant holds the rows of
        // 000002 alone.
        session.open(rt::Cursor::view(*tarvo, QStringLiteral("lv_s8singletenant"),
                                      parameter("vp_cid", QStringLiteral("000002"))),
                     QStringLiteral("v_s8singletenant"));
        // Created without rows: the one record the test later finds here must have been put in by
        // calcnew50058.
        session.open(rt::Cursor::create({{"cid", rt::Type::Character, 6},
                                         {"clstname", rt::Type::Character, 20},
                                         {"nwlfrent", rt::Type::Numeric, 8, 2},
                                         {"cnote", rt::Type::Character, 10}}),
                     QStringLiteral("cTencursor"));
        session.select(QStringLiteral("v_s8singletenant"));
        housing = std::make_unique<a50058database>(*tarvo);
        calc = std::make_unique<SampleCalculator>(*housing);
    }
    void TearDown() override {
        // Taken down in the reverse of the order of creation, because the calculator was built on
        // housing and housing on the database.
        calc.reset();
        housing.reset();
        AppFixture::TearDown();
    }

    rt::DataSession session;
    rt::DataSession::Activation active{session};
    rt::Database* tarvo = nullptr;
    std::unique_ptr<a50058database> housing;
    std::unique_ptr<SampleCalculator> calc;
};

TEST_F(HandOver50058, TheHouseholdGoesToTheFull50058Program) {
    // The housing product's procedures, loaded for this test alone.
    rt::ProcedureRegistry::instance().add(QStringLiteral("hs50058"), QStringLiteral("50058main"),
                                          [](const QList<rt::Value>& args) {
        HandedOver& h = handedOver();
        ++h.calls;
        h.argument = args.value(0).toString();
        // Read through the current session at the moment of the call, which shows that cTencursor
        // was filled before the program started.
        h.tenant = rt::DataSession::current().cursor(QStringLiteral("cTencursor"))->value("cid").toString().trimmed();
        return rt::Value(true);
    });
    rt::ModuleList& procedures = rt::loadedModules(rt::ModuleKind::ProcedureFile);
    procedures.load(QStringLiteral("progs\\hs50058.prg"));
    ASSERT_TRUE(rt::ProcedureRegistry::instance().exists(QStringLiteral("50058main")));
    // Checked beforehand, so that the true expected after the call is known to come from
    // calcnew50058.
    ASSERT_FALSE(goApp->l58useviewdata);
    calc->calcnew50058();
    EXPECT_EQ(handedOver().calls, 1);
    EXPECT_EQ(handedOver().argument, "0");
    EXPECT_EQ(handedOver().tenant, "000002");
    EXPECT_TRUE(calc->lprinted50058);
    EXPECT_TRUE(goApp->l58useviewdata);
    const rt::Cursor& copy = *session.cursor(QStringLiteral("cTencursor"));
    EXPECT_EQ(copy.recCount(), 1);
    EXPECT_EQ(copy.value("clstname").toString().trimmed(), "Okafor");
    EXPECT_EQ(rt::decimalOf(copy.value("nwlfrent")), rt::Decimal());
    EXPECT_EQ(session.selected().alias(), "v_s8singletenant");
    EXPECT_TRUE(ui.messageBox.shown().isEmpty()) << ui.messageBox.last().text.toStdString();
    // Undoes the load, because the next test requires that 50058main does not exist.
    procedures.release(QStringLiteral("progs\\hs50058.prg"));
}

TEST_F(HandOver50058, WithoutTheFull50058ProgramAMessageSaysSo) {
    ASSERT_FALSE(rt::ProcedureRegistry::instance().exists(QStringLiteral("50058main")));
    calc->calcnew50058();
    ASSERT_EQ(ui.messageBox.shown().size(), 1);
    EXPECT_EQ(ui.messageBox.last().text, "The 50058 program is not available.");
    // The flag is set with or without the program, so it does not tell whether 50058main ran.
    EXPECT_TRUE(calc->lprinted50058);
}

} // namespace
