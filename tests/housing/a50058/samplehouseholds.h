#pragma once
// The sample households of the housing database, open as a household's 50058 form opens them: a
// copy of the run tree's TARVO database in a data session of the test's own, the tenants
// (v_tenant), one household's members (v_tenmember) and one member's employment, assets,
// benefits and welfare (v_mememploy, v_memasset, v_membeneft, v_memwelfar), the units, leases
// and programs. The current folder is the run tree's, where the program finds its string tables
// and report layouts.
//
// SampleCalculator is a form's own calculator over that data: its hudcalc fills the data set as
// the contract asks, member by member with fillmemberdetail and getexpincomelines, each member's
// other income (notheramt) passed as one line of code "C".
#include "housing/a50058.h"
#include "housing/a50058database.h"

#include "core/strings/stringtables.h"
#include "platform/data/datasession.h"
#include "platform/fs/paths.h"
#include "platform/ui/scriptedui.h"
#include "platform/value/decimalvalue.h"
#include "support/paths.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace households {

inline rt::Decimal d(const char* text) { return rt::Decimal::parse(QString::fromLatin1(text)); }

inline rt::Parameters parameter(const char* name, const QString& value) {
    rt::Parameters p;
    rt::setParameter(p, QString::fromLatin1(name), rt::Value(value));
    return p;
}

class SampleCalculator : public a50058 {
public:
    using a50058::a50058;

    void hudcalc() override {
        rt::DataSession& s = rt::DataSession::current();
        const rt::Cursor& tenant = *s.cursor(ctenant);
        rt::Cursor& members = *s.cursor(cmember);
        members.requery(parameter("vp_ctenantid", tenant.value("cid").toString().trimmed()));
        a50058dataset& data = *dataset;
        data.lcprogtype = cprogramtype;
        data.ldhudeffectivedate = tenant.value("dhudeffdt").toDate();
        int row = 0, lines = 0;
        pntotassetadjline = 0;
        for (members.goTop(); !members.eof(); members.skip()) {
            fillmemberdetail(++row);
            lines += getexpincomelines(lines, members.value("cid").toString().trimmed(), row,
                                       rt::decimalOf(members.value("notheramt")), QStringLiteral("C"),
                                       members.value("crelation").toString());
        }
        data.lattpdetails(1) = row;
        ++hudcalls;
        tenantrow = tenant.recNo();
        filtered = tenant.hasFilter();
        rowsseen = int(tenant.visibleRecNos().size());
    }

    int hudcalls = 0;
    // What hudcalc saw of the tenant data.
    int tenantrow = 0, rowsseen = 0;
    bool filtered = false;
};

class SampleHouseholds : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("TARVO.DBC"));
        ASSERT_TRUE(QFile::copy(testpaths::runDir() + QStringLiteral("/DATA/TARVO.DBC"), file));
        folder = rt::fs::currentFolder();
        rt::fs::setCurrentFolder(testpaths::runDir());
        tarvo = &session.openDatabase(file);
        openView("v_tenant");
        openView("v_tenmember", parameter("vp_ctenantid", QString()));
        for (const char* view : {"v_mememploy", "v_memasset", "v_membeneft", "v_memwelfar"})
            openView(view, parameter("vp_cmemberid", QString()));
        openView("v_s8unit");
        openView("v_s8lease");
        openView("v_s8prog");
        session.select(QStringLiteral("v_tenant"));
        housing = std::make_unique<a50058database>(*tarvo);
        calc = std::make_unique<SampleCalculator>(*housing);
        calc->ctenant = QStringLiteral("v_tenant");
        calc->cmember = QStringLiteral("v_tenmember");
        calc->cemployetable = QStringLiteral("v_mememploy");
        calc->cassettable = QStringLiteral("v_memasset");
        calc->cbenefittable = QStringLiteral("v_membeneft");
        calc->cwelfartable = QStringLiteral("v_memwelfar");
        calc->cunit = QStringLiteral("v_s8unit");
        calc->clease = QStringLiteral("v_s8lease");
        calc->dagecaldt = QDate(2026, 12, 1);
    }
    void TearDown() override {
        calc.reset();
        housing.reset();
        releaseStringTables();
        rt::fs::setCurrentFolder(folder);
    }

    void openView(const char* alias, const rt::Parameters& params = {}) {
        session.open(rt::Cursor::view(*tarvo, QStringLiteral("l") + QString::fromLatin1(alias), params),
                     QString::fromLatin1(alias));
    }
    rt::Cursor& cursor(const char* alias) { return *session.cursor(QString::fromLatin1(alias)); }
    // Puts the tenant data on the household of that key, as the user picks it in the list.
    void household(const char* key) {
        rt::Cursor& tenants = cursor("v_tenant");
        ASSERT_TRUE(tenants.locate([key](const rt::RowView& r) {
            return r.value(QStringLiteral("cid")).toString().trimmed() == QLatin1String(key);
        })) << key;
        calc->cprogramtype = tenants.value("cprogtype").toString().trimmed();
        calc->cunitid = tenants.value("cunitid").toString().trimmed();
    }
    // Puts the lease data on the household's lease (the sample's lease keys are the tenants').
    void lease(const char* key) {
        ASSERT_TRUE(cursor("v_s8lease").locate([key](const rt::RowView& r) {
            return r.value(QStringLiteral("cid")).toString().trimmed() == QLatin1String(key);
        })) << key;
    }
    // Adds a row to a table of the database copy, its values bound.
    void insert(const char* table, const QStringList& fields, const QList<rt::Value>& values) {
        QStringList marks;
        for (int i = 0; i < fields.size(); ++i) marks << QStringLiteral("?");
        auto st = tarvo->connection().prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                  .arg(QString::fromLatin1(table), fields.join(QLatin1Char(',')),
                                                       marks.join(QLatin1Char(','))));
        for (int i = 0; i < values.size(); ++i) st->bind(i + 1, values[i]);
        st->execute();
    }

    QTemporaryDir dir;
    QString folder;
    rt::DataSession session;
    rt::DataSession::Activation active{session};
    rt::ui::ScriptedUi ui;
    rt::Database* tarvo = nullptr;
    std::unique_ptr<a50058database> housing;
    std::unique_ptr<SampleCalculator> calc;
};

} // namespace households
