// The housing database of the run tree (DATA/TARVO.DBC, built from data/databases/TARVO): the
// housing tables with their views hold the sample households, and every sample row passes the
// field rules of its table, asked as an entry form's save asks them, so that each row could have
// been saved through a form.
#include "housing/fldvalidationrules.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"
#include "support/paths.h"

#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

const char* const kHousingProcedures = "progs\\hincprog.prg";

struct ViewCase {
    const char* view;
    const char* table;                // the view's base table
    const char* parameter;            // the one view parameter it takes, or nullptr
    const char* value;                // the parameter's value
    int rows;                         // the sample rows it then delivers
    const char* parameter2 = nullptr; // a second parameter, with its value
    const char* value2 = nullptr;
};

// The views of the housing tables, with the sample rows each delivers.
const ViewCase kViews[] = {
    {"v_Agency", "Agency", nullptr, nullptr, 1},
    {"v_State", "State", nullptr, nullptr, 51},
    {"v_s8agent", "S8AGENT", nullptr, nullptr, 3},
    {"v_s8owner", "S8OWNER", nullptr, nullptr, 3},
    {"v_s8unit", "S8UNIT", nullptr, nullptr, 6},
    {"v_tenant", "TENANT", nullptr, nullptr, 6},
    {"v_member", "MEMBER", nullptr, nullptr, 19},
    {"v_s8lease", "S8LEASE", nullptr, nullptr, 6},
    {"v_s8employ", "S8EMPLOY", nullptr, nullptr, 8},
    {"v_s8asset", "S8ASSET", nullptr, nullptr, 5},
    {"v_s8beneft", "S8BENEFT", nullptr, nullptr, 4},
    {"v_s8welfar", "S8WELFAR", nullptr, nullptr, 2},
    {"v_income", "INCOME", nullptr, nullptr, 2},
    {"v_s8trans", "S8TRANS", nullptr, nullptr, 7},
    {"v_s8check", "S8CHECK", nullptr, nullptr, 4},
    {"v_inspectr", "INSPECTR", nullptr, nullptr, 2},
    {"v_lrinsput", "LRINSPUT", nullptr, nullptr, 4},
    {"v_inspviol", "INSPVIOL", nullptr, nullptr, 4},
    {"v_violmast", "VIOLMAST", nullptr, nullptr, 5},
    {"v_violdesc", "VIOLDESC", nullptr, nullptr, 6},
    {"v_s8list", "S8LIST", nullptr, nullptr, 40},
    {"v_s8cont", "S8CONT", nullptr, nullptr, 10},
    {"v_s8prog", "S8PROG", nullptr, nullptr, 3},
    {"v_S8Ctrl", "S8CTRL", nullptr, nullptr, 1},
    {"v_s8update", "S8UPDATE", nullptr, nullptr, 2},
    {"v_wlApplic", "WLAPPLIC", nullptr, nullptr, 2},
    // The views of one household, member, payee, type or inspection.
    {"v_list", "S8LIST", "vp_ctype", "minimum_rent ", 4},
    {"v_s8singletenant", "TENANT", "vp_cid", "000004", 1},
    {"v_tenmember", "MEMBER", "vp_ctenantid", "000004", 8},
    {"v_mememploy", "S8EMPLOY", "vp_cmemberid", "000001", 1},
    {"v_memasset", "S8ASSET", "vp_cmemberid", "000005", 2},
    {"v_membeneft", "S8BENEFT", "vp_cmemberid", "000005", 2},
    {"v_memwelfar", "S8WELFAR", "vp_cmemberid", "000008", 1},
    {"v_memincome", "INCOME", "vp_cmemberid", "000008", 1},
    {"v_payeetrans", "S8TRANS", "vp_cpayeeid", "O000001", 2},
    {"v_payeecheck", "S8CHECK", "vp_cpayeeid", "O000001", 1},
    {"v_inspunit", "LRINSPUT", "vp_cid", "000002", 1, "vp_cunitid", ""},
    {"v_inspunit", "LRINSPUT", "vp_cid", "", 1, "vp_cunitid", "000006"},
    {"v_inspunit", "LRINSPUT", "vp_cid", "", 4, "vp_cunitid", ""},
    {"v_inspection", "INSPVIOL", "vp_cinspectid", "000002", 3},
    // A view parameter is a value: quotes and SQL text select nothing.
    {"v_s8singletenant", "TENANT", "vp_cid", "' OR '1'='1", 0},
    {"v_list", "S8LIST", "vp_ctype", "%", 0},
};

class HousingDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString copy = dir.filePath("TARVO.DBC");
        ASSERT_TRUE(QFile::copy(testpaths::runDir() + "/DATA/TARVO.DBC", copy));
        db = &session.openDatabase(copy);
        modules().load(QString::fromLatin1(kHousingProcedures));
    }
    void TearDown() override { modules().release(QString::fromLatin1(kHousingProcedures)); }
    static rt::ModuleList& modules() { return rt::loadedModules(rt::ModuleKind::ProcedureFile); }

    // Opens the view as the data environments do (the local view "l" + name under the view's
    // name), buffered so that nothing a test changes is written.
    rt::Cursor& open(const ViewCase& v) {
        rt::Parameters p;
        if (v.parameter)
            rt::setParameter(p, QString::fromLatin1(v.parameter),
                             rt::Value(QString::fromUtf8(v.value)));
        if (v.parameter2)
            rt::setParameter(p, QString::fromLatin1(v.parameter2),
                             rt::Value(QString::fromUtf8(v.value2)));
        const QString alias = QString::fromLatin1(v.view);
        if (session.cursor(alias)) session.close(alias);
        session.open(rt::Cursor::view(*db, "l" + alias, p), alias);
        rt::Cursor& c = *session.cursor(alias);
        c.setBuffering(rt::Buffering::OptimisticTable);
        c.goTop();
        return c;
    }

    QString baseTable(const rt::Cursor& c) {
        const std::optional<rt::ViewDefinition> view = db->catalog().view(c.source());
        return view && !view->tables.isEmpty() ? view->tables.first() : QString();
    }

    // What the validation method named after the view's first base table answers for the
    // current row, found as the save finds it; "<no method>" when there is none.
    QString validate(const rt::Cursor& c) {
        rt::DataSession::Activation active(session);
        session.select(c.alias());
        std::unique_ptr<QObject> validation = rt::ClassRegistry::instance().create("FldValidation");
        const QMetaObject* meta = validation->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod m = meta->method(i);
            if (QString::fromLatin1(m.name()).compare(baseTable(c), Qt::CaseInsensitive) != 0)
                continue;
            QString message;
            EXPECT_TRUE(m.invoke(validation.get(), Qt::DirectConnection,
                                 Q_RETURN_ARG(QString, message), Q_ARG(QString, c.alias())));
            return message;
        }
        return QStringLiteral("<no method>");
    }

    QTemporaryDir dir;
    rt::DataSession session;
    rt::Database* db = nullptr;
};

int rowCount(rt::Cursor& c) {
    int n = 0;
    for (c.goTop(); !c.eof(); c.skip(1))
        ++n;
    c.goTop();
    return n;
}

TEST_F(HousingDatabase, EveryHousingViewOpensOnItsTableWithTheSampleRows) {
    for (const ViewCase& v : kViews) {
        SCOPED_TRACE(std::string(v.view) + " " + (v.value ? v.value : ""));
        rt::Cursor& c = open(v);
        EXPECT_EQ(baseTable(c).toUpper(), QString::fromLatin1(v.table).toUpper());
        EXPECT_EQ(rowCount(c), v.rows);
        EXPECT_GE(c.fieldIndex("cid"), 0);
    }
}

TEST_F(HousingDatabase, EverySampleRowPassesTheFieldRulesOfItsTable) {
    for (const ViewCase& v : kViews) {
        if (v.parameter) continue;
        SCOPED_TRACE(v.view);
        rt::Cursor& c = open(v);
        for (c.goTop(); !c.eof(); c.skip(1)) {
            const QString message = validate(c);
            EXPECT_TRUE(message.isEmpty() || message == "<no method>")
                << "row " << c.value("cid").toString().toStdString() << ": "
                << message.toStdString();
        }
    }
}

// A table named otherwise than its validation method, or a field spelt otherwise than its rule,
// would let every row through untested: the first rule of each ruled table must bite on its view.
TEST_F(HousingDatabase, TheRulesOfEachRuledTableRunOnItsView) {
    const struct {
        const char* view;
        const char* field; // a field the table's rules require
        const char* message;
    } ruled[] = {
        {"v_s8agent", "caglstnm", "Last Name/Organization cannot be empty."},
        {"v_s8owner", "cowntaxid", "Tax id cannot be empty."},
        {"v_s8unit", "cprogtype", "Program Type cannot be empty for a unit."},
        {"v_tenant", "ctentno", "Tenant Social Security Number can not be empty"},
        {"v_member", "csocseqno", "Member SS# cannot be empty."},
        {"v_s8trans", "dtrandate", "Date can not be empty"},
        {"v_income", "cdesc", "Income Code can not be empty!"},
        {"v_inspectr", "cfirstname", "Inspector's first name cannot be empty."},
        {"v_lrinsput", "cinsptype", "Inspection Type cannot be empty."},
        {"v_violmast", "ccode", "Violation code cannot be empty."},
        {"v_violdesc", "cdesc", "Violation description cannot be empty."},
        {"v_s8prog", "cdesc", "Program description cannot be empty."},
    };
    for (const auto& r : ruled) {
        SCOPED_TRACE(r.view);
        rt::Cursor* c = nullptr;
        for (const ViewCase& v : kViews)
            if (QString::fromLatin1(v.view) == QLatin1String(r.view)) c = &open(v);
        ASSERT_NE(c, nullptr);
        const int field = c->fieldIndex(r.field);
        ASSERT_GE(field, 0);
        c->setValue(field, c->fields().at(field).blank());
        EXPECT_EQ(validate(*c), QString::fromLatin1(r.message));
    }
    // The control values' rules carry no message of their own, yet they refuse an empty value.
    const ViewCase controls{"v_s8cont", "S8CONT", nullptr, nullptr, 10};
    rt::Cursor& c = open(controls);
    c.setValue(c.fieldIndex("cvalue"), rt::Value(QString()));
    EXPECT_FALSE(validate(c).isEmpty());
    EXPECT_NE(fldvalidationrules("S8CONT"), nullptr);
}

// The switches the 50058 calculator reads are stored exactly as ".T." or ".F.", and the code list
// holds a minimum rent for each program.
TEST_F(HousingDatabase, TheControlValuesAndMinimumRentsAreThere) {
    const ViewCase controls{"v_s8cont", "S8CONT", nullptr, nullptr, 10};
    rt::Cursor& c = open(controls);
    QHash<QString, QString> values;
    for (c.goTop(); !c.eof(); c.skip(1))
        values.insert(c.value("cvar").toString().trimmed(), c.value("cvalue").toString().trimmed());
    for (const char* key :
         {"MONTHLY_INCOME_ROUND", "IMPUTED_INCOME_ROUNDING", "MEDI_COST_STD_ROUNDING",
          "MONLY_ADJ_INC_ROUND_FLAG", "30_PERCENT_INCOME_ROUND", "10_PERCENT_INCOME_ROUND",
          "TTP_ROUND_FLAG", "PRORATED_HAP_ROUNDING"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(values.contains(key));
        EXPECT_TRUE(values[key] == ".T." || values[key] == ".F.") << values[key].toStdString();
    }
    EXPECT_EQ(values.value("PASSBOOK_RATE"), "3.25");

    const ViewCase minimum{"v_list", "S8LIST", "vp_ctype", "MINIMUM_RENT", 4};
    rt::Cursor& list = open(minimum);
    QStringList codes;
    for (list.goTop(); !list.eof(); list.skip(1)) {
        codes << list.value("ccode").toString().trimmed();
        EXPECT_GT(list.value("ndesc").toDouble(), 0);
    }
    EXPECT_EQ(codes, (QStringList{"E", "V", "M", "LR"}));
}

} // namespace
