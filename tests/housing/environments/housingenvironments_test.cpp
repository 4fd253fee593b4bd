// The housing data environments, created by name through the data-environment loader as a form
// opens them, over a copy of the run tree's housing database: each opens its form's views under
// their names, the first selected and the form's saved views in its update list, and the views
// deliver the sample rows when the form requeries them with its parameters.
#include "core/data/cdeloader.h"
#include "housing/housingdatacopy.h"
#include "platform/data/datasession.h"
#include "platform/object/modulelist.h"
#include "support/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Googletest finds this printer by argument-dependent lookup, so it must stay in the global
// namespace with QString; inside the unnamed namespace below it would not be found. With it, a
// failed comparison shows both texts in quotes.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

using Row = CDataEnvironment::SaveListRow;

// One view an environment must open and the rows it must give. Both parameter names default to
// null, which means the requery is not given that parameter.
struct Opened {
    const char* alias;
    int rows;                        // after a requery with the parameters below
    const char* parameter = nullptr; // the view's parameter, with its value
    const char* value = nullptr;
    const char* parameter2 = nullptr;
    const char* value2 = nullptr;
};

// What one environment must give. `views` may not be empty, since the test takes its first entry
// as the selected alias.
struct Case {
    const char* environment;
    QList<Opened> views; // in the order opened; the first is selected
    // Compared whole with the environment's update list, so order, alias spelling and the flag
    // must all match.
    QList<Row> saveList;
};

// The row counts are those of the sample data, so a change to the sample rows must be followed
// here. Reading one case: ViolationEnvironment opens v_violmast with 5 rows and v_violdesc with 6,
// starts on v_violmast and saves both, the second with its flag true. A view that is opened but
// not in the save list, such as v_State, is there for lookup.
const QList<Case> kCases = {
    {"S8AgencyEnvironment", {{"v_Agency", 1}, {"v_State", 51}}, {{"v_Agency", false}}},
    {"AgentEnvironment", {{"v_s8agent", 3}, {"v_State", 51}}, {{"v_s8agent", false}}},
    {"OwnerEnvironment",
     {{"v_s8owner", 3}, {"v_s8agent", 3}, {"v_State", 51}},
     {{"v_s8owner", false}}},
    {"UnitEnvironment",
     {{"v_s8unit", 6}, {"v_s8owner", 3}, {"v_s8agent", 3}, {"v_State", 51}},
     {{"v_s8unit", false}}},
    {"TenantEnvironment",
     {{"v_tenant", 6}, {"v_s8unit", 6}, {"v_s8lease", 6}, {"v_State", 51}},
     {{"v_tenant", false}}},
    {"MemberEnvironment",
     {{"v_member", 19},
      {"v_mememploy", 1, "vp_cmemberid", "000008"},
      {"v_memasset", 2, "vp_cmemberid", "000005"},
      {"v_membeneft", 2, "vp_cmemberid", "000005"},
      {"v_memwelfar", 1, "vp_cmemberid", "000008"},
      {"v_memincome", 1, "vp_cmemberid", "000008"}},
     {{"v_member", false},
      {"v_mememploy", true},
      {"v_memasset", true},
      {"v_membeneft", true},
      {"v_memwelfar", true},
      {"v_memincome", true}}},
    {"LeaseEnvironment",
     {{"v_s8lease", 6}, {"v_tenant", 6}, {"v_s8unit", 6}},
     {{"v_s8lease", false}}},
    {"TransactionEnvironment",
     {{"v_payeetrans", 2, "vp_cpayeeid", "O000001"}, {"v_s8list", 40}},
     {{"v_payeetrans", false}}},
    {"ChecksEnvironment",
     {{"v_payeecheck", 1, "vp_cpayeeid", "A000001"}, {"v_payeetrans", 1, "vp_cpayeeid", "A000001"}},
     {{"v_payeecheck", false}}},
    {"InspectionEnvironment",
     {{"v_inspunit", 1, "vp_cid", "", "vp_cunitid", "000004"},
      {"v_inspection", 3, "vp_cinspectid", "000002"},
      {"v_inspectr", 2},
      {"v_s8unit", 6}},
     {{"v_inspunit", false}, {"v_inspection", true}}},
    {"InspectorEnvironment", {{"v_inspectr", 2}}, {{"v_inspectr", false}}},
    {"ViolationEnvironment",
     {{"v_violmast", 5}, {"v_violdesc", 6}},
     {{"v_violmast", false}, {"v_violdesc", true}}},
    {"CodeListEnvironment", {{"v_s8list", 40}}, {{"v_s8list", false}}},
    {"ControlValueEnvironment", {{"v_s8cont", 10}}, {{"v_s8cont", false}}},
    {"ProgramEnvironment",
     {{"v_s8prog", 3}, {"v_S8Ctrl", 1}},
     {{"v_s8prog", false}, {"v_S8Ctrl", false}}},
};

class HousingEnvironments : public HousingDataCopy {
protected:
    // Googletest runs this before each test of the fixture, so both tests ask for the same data
    // and the same two class libraries.
    void SetUp() override { useHousingData({"LIBS\\CORE.VCX", "LIBS\\ADMIN.VCX"}); }
};

// Counts by walking from the first record to the end, so the figure is what a reader of the cursor
// meets. An empty cursor gives 0. The walk leaves the cursor at its end, so position it again
// before reading values.
int rows(rt::Cursor& c) {
    int n = 0;
    for (c.goTop(); !c.eof(); c.skip(1))
        ++n;
    return n;
}

// A failed ASSERT leaves the whole test, so the environments after it are not tried; a failed
// EXPECT lets the loop go on. The two traces name the environment and the view in the failure
// message.
TEST_F(HousingEnvironments, EachOpensItsFormsViewsWithTheSampleRows) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.environment);
        // A new session for each case keeps aliases that several environments share, such as
        // v_State, apart. The order of declaration matters too: the activation ends first, then
        // the loader goes, and the session they work in goes last.
        rt::DataSession session;
        CDELoader loader;
        rt::DataSession::Activation current(session);
        // Both properties have to be set before Init, which is the call that makes
        // oDataEnvironment from them.
        loader.clogenvironment.clear();
        loader.cdataenvironment = QString::fromLatin1(c.environment);
        ASSERT_TRUE(loader.Init());
        ASSERT_NE(loader.oDataEnvironment, nullptr);
        EXPECT_EQ(loader.oDataEnvironment->InitialSelectedAlias,
                  QString::fromLatin1(c.views.first().alias));
        EXPECT_EQ(loader.oDataEnvironment->aUpdateCursors, c.saveList);
        // Both sides are put in upper case because only the name matters here, not the case in
        // which the session keeps the alias.
        EXPECT_EQ(session.selected().alias().toUpper(),
                  QString::fromLatin1(c.views.first().alias).toUpper());
        for (const Opened& v : c.views) {
            SCOPED_TRACE(v.alias);
            rt::Cursor* cursor = session.cursor(QString::fromLatin1(v.alias));
            ASSERT_NE(cursor, nullptr);
            // A view's cursor reads from a source named like the alias with an "l" in front:
            // v_State must come from lv_State.
            EXPECT_EQ(cursor->source(), "l" + QString::fromLatin1(v.alias));
            EXPECT_EQ(cursor->recCount(), 0); // the form's first requery brings the rows
            rt::Parameters p;
            // For v_mememploy this sets vp_cmemberid to 000008 and one row is expected; v_State
            // has no parameter and is requeried with an empty set.
            if (v.parameter)
                rt::setParameter(p, QString::fromLatin1(v.parameter),
                                 rt::Value(QString::fromLatin1(v.value)));
            if (v.parameter2)
                rt::setParameter(p, QString::fromLatin1(v.parameter2),
                                 rt::Value(QString::fromLatin1(v.value2)));
            cursor->requery(p);
            EXPECT_EQ(rows(*cursor), v.rows);
        }
        // Checked inside the loop, so that an error is reported under the trace of the environment
        // that was being tried.
        EXPECT_TRUE(host.errors.isEmpty()) << host.errors.join("; ").toStdString();
    }
}

// The agency record form's environment gives the fields the form edits and the state list.
TEST_F(HousingEnvironments, TheAgencyEnvironmentGivesTheAgencyRecordAndTheStates) {
    rt::DataSession session;
    CDELoader loader;
    rt::DataSession::Activation current(session);
    loader.clogenvironment.clear();
    loader.cdataenvironment = QStringLiteral("S8AgencyEnvironment");
    ASSERT_TRUE(loader.Init());
    rt::Cursor& agency = *session.cursor("v_Agency");
    // The views open without rows, so the values below can be read only after this requery.
    agency.requery();
    // A negative index means the view has no such field; the message then names the field.
    for (const char* f : {"cname", "caddress1", "caddress2", "ccity", "cstate", "czip", "cphoneno",
                          "cphanumber", "cmailboxid", "cfederalid"})
        EXPECT_GE(agency.fieldIndex(f), 0) << f;
    EXPECT_EQ(agency.value("cmailboxid").toString().trimmed(), "PHA0042117");
    rt::Cursor& states = *session.cursor("v_State");
    states.requery();
    // A successful locate leaves the cursor on the row it found, and the description below is read
    // from that row. Hence the ASSERT: without a match the next check would read some other row.
    ASSERT_TRUE(
        states.locate([](const rt::RowView& r) { return r.value("ccode").toString() == "MN"; }));
    EXPECT_EQ(states.value("cdesc").toString().trimmed(), "Minnesota");
}

} // namespace
