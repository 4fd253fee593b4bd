// The housing toolbar's related-record buttons on the sample households, clicked the way the user
// clicks them: from a unit to its tenant and from a tenant to its unit, members and transactions;
// from an owner to its units; what a jump finds nothing for; and a button whose form is not
// installed or not allowed, which says so and leaves the list as it was.
#include "housing/forms/housingforms.h"

#include "core/app/doform.h"
#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/cgridcolumn.h"
#include "platform/data/database.h"
#include "core/app/happlication.h"
#include "core/data/sampledataenvironment.h"
#include "core/data/sampleviewcursor.h"
#include "forms/cmodalform.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/object/modulelist.h"
#include "platform/object/procedureregistry.h"
#include "platform/ui/form.h"
#include "platform/value/textcompare.h"

#include <QPointer>
#include <QTimer>

using namespace housingtest;

namespace {

// The lease history list: it keeps the filter it was handed and is not made.
QStringList& historyfilters() {
    static QStringList filters;
    return filters;
}
class LeaseHistoryListForm : public cTarvoListForm {
public:
    bool Init(const std::optional<QVariant>&) override {
        historyfilters() << goApp->cFilterString;
        return false;
    }
};
const rt::ClassRegistration history("", "LeaseHistoryListForm", "cTarvoListForm",
                                    [] { return new LeaseHistoryListForm; });

// The record check: it is handed an environment and a view parameter, leaves the key of the
// first unit of that owner (none for an owner without units) and closes.
struct CheckRecord {
    QString environment, parameter, value;
};
QList<CheckRecord>& checksrun() {
    static QList<CheckRecord> runs;
    return runs;
}
class CheckRecordForm : public cModalForm {
public:
    bool Init(const std::optional<QVariant>& parameter) override {
        if (!cModalForm::Init(parameter)) return false;
        auto* app = qobject_cast<happlication*>(goApp);
        checksrun() << CheckRecord{app->cListEnvironment, app->cvpname, app->uvpvalue.toString()};
        app->cKeyFieldValue = app->uvpvalue.toString() == "000001" ? QStringLiteral("000002") : QString();
        QTimer::singleShot(0, this, [this] { release(); });
        return true;
    }
};
const rt::ClassRegistration check("", "CheckRecordForm", "cModalForm", [] { return new CheckRecordForm; });

// A plain list of the units of the owner a view parameter names.
class OwnerUnitsListForm : public cTarvoListForm {
public:
    OwnerUnitsListForm() {
        setcaption("Units of the owner");
        ckeyfieldname = "v_ownerunits.cid";
        grdList->RecordSource = "v_ownerunits";
        grdList->setColumnCount(1);
        grdList->column(1)->ControlSource = "v_ownerunits.cid";
        grdList->column(1)->Caption = "Unit";
    }
};
// The same list with a lookup of one tenant, selected by the lookups' parameter vp_ctenid.
class TenantLookupListForm : public OwnerUnitsListForm {
public:
    TenantLookupListForm() { apopups = {{"v_tenpop", "TENANT", true}}; }
};
const rt::ClassRegistration ownerunits[] = {
    {"", "TenantLookupListForm", "cTarvoListForm", [] { return new TenantLookupListForm; }},
    {"", "v_tenpop", "CDynamicViewCursor", [] { return new SampleViewCursor("v_tenpop"); }},
    {"", "TstLookupEnvironment", "CDataEnvironment",
     [] { return new SampleDataEnvironment("TARVO", {"v_ownerunits", "v_tenpop"}, {}); }},
    {"", "OwnerUnitsListForm", "cTarvoListForm", [] { return new OwnerUnitsListForm; }},
    {"", "v_ownerunits", "CDynamicViewCursor", [] { return new SampleViewCursor("v_ownerunits"); }},
    {"", "TstOwnerUnitsEnvironment", "CDataEnvironment",
     [] { return new SampleDataEnvironment("TARVO", {"v_ownerunits"}, {}); }},
};

class Navigation : public HousingForms {
protected:
    // The views of the lists that take a handed view parameter: an owner's units, one tenant.
    void defineviews() {
        auto db = rt::Database::open(tarvo);
        const struct {
            const char* name;
            const char* sql;
            const char* table;
        } views[] = {
            {"lv_ownerunits", "SELECT cid, cownerid FROM S8UNIT WHERE cownerid = ?vp_cownerid ORDER BY cid", "S8UNIT"},
            {"lv_tenpop", "SELECT cid, clstname FROM TENANT WHERE cid = ?vp_ctenid ORDER BY cid", "TENANT"},
        };
        for (const auto& view : views) {
            rt::ViewDefinition v;
            v.name = view.name;
            v.sql = view.sql;
            v.tables = QStringList{view.table};
            v.keyFields = QStringList{"cid"};
            v.sendUpdates = false;
            db->catalog().defineView(v);
        }
    }
    // The key of the record the entry form a jump opened stands on, and whether it ran modal
    // with the application's toolbars off.
    struct Opened {
        QString form, key;
        bool modal = false;
    };
    Opened jump(clistform* from, const char* button) {
        Opened o;
        bool ran = false;
        whileopen(
            [&](CBaseForm* f) {
                o.form = rt::className(f);
                o.modal = f->ismodal();
                const rt::Cursor* c = f->datasession().cursor(f->getalias());
                o.key = c && c->hasCurrentRow() ? rt::trimBlanks(c->value("cid").toString()) : QString();
            },
            ran);
        press(from, button);
        if (!ran) o.form = QStringLiteral("<none>");
        return o;
    }
};

TEST_F(Navigation, FromAUnitToItsTenantAndFromTheTenantToItsUnit) {
    auto* units = open<cTarvoListForm>("UnitListForm");
    ASSERT_TRUE(units);
    gotorow(units, "000001");
    const Opened tenant = jump(units, "cmdTenant");
    EXPECT_EQ(tenant.form, "TenantEntryForm");
    EXPECT_EQ(tenant.key, "000001"); // Alvarez, the tenant of the unit's active lease
    // Reached by navigation in module S8, the entry form runs modal.
    EXPECT_TRUE(tenant.modal);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("|").toStdString();
    EXPECT_TRUE(app->app.cKeyFieldValue.isEmpty()); // the hand-over was taken
    EXPECT_FALSE(app->app.lnavigationflag);
    EXPECT_TRUE(app->app.lisfrommenu);

    auto* tenants = open<cTarvoListForm>("TenantListForm");
    ASSERT_TRUE(tenants);
    gotorow(tenants, "000004");
    const Opened unit = jump(tenants, "cmdUnit");
    EXPECT_EQ(unit.form, "UnitEntryForm");
    EXPECT_EQ(unit.key, "000004");
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("|").toStdString();
}

TEST_F(Navigation, AnEntryFormReachedByAJumpStaysOnItsRecordAfterASave) {
    app->setup.lNewOnSave = true; // "New record on Save" in the Data Entry Options
    // An application toolbar, to see whether a form switches it off.
    ASSERT_TRUE(app->app.oToolbars()->add(QStringLiteral("oAppBar"), QStringLiteral("SecurityToolbar")));
    QPointer<ctoolbar> appbar = qobject_cast<ctoolbar*>(app->app.oToolbars()->member(1));
    ASSERT_TRUE(appbar);
    const auto appbaron = [appbar] { return appbar && appbar->button("cmdSave")->isEnabled(); };
    const struct {
        const char* module;
        bool modal;
    } cases[] = {{"S8", true}, {"LR", true}, {"QV", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        app->app.cmodule = QString::fromLatin1(c.module);
        auto* units = open<cTarvoListForm>("UnitListForm");
        ASSERT_TRUE(units);
        gotorow(units, "000002");
        bool ran = false, modal = false, aftersavenew = true, baron = true;
        QString after;
        const auto check = [&](CBaseForm* f) {
            modal = f->ismodal();
            baron = appbaron();
            aftersavenew = rt::readProperty(f, "laftersavenew").toBool();
            rt::Cursor* t = f->datasession().cursor("v_tenant");
            t->setValue("cmi", rt::Value(QStringLiteral("Q")));
            press(f, "cmdSave");
            after = rt::trimBlanks(t->value("cid").toString());
        };
        if (c.modal) {
            whileopen(check, ran);
            press(units, "cmdTenant");
        } else {
            press(units, "cmdTenant");
            ran = CBaseForm::activeform() != units;
            if (ran) check(CBaseForm::activeform());
        }
        ASSERT_TRUE(ran);
        EXPECT_EQ(modal, c.modal);
        EXPECT_EQ(baron, !c.modal); // off while the modal form is open
        EXPECT_FALSE(aftersavenew);
        EXPECT_EQ(after, "000002"); // still Okafor's record, no new one started
        EXPECT_EQ(stored("TENANT", "cmi", "cid", "000002"), "Q");
        closeAll();
        EXPECT_TRUE(appbaron()); // and on again once it has closed
    }
}

TEST_F(Navigation, AJumpWithoutARelatedRecordSaysSoAndOpensNothing) {
    const struct {
        const char* list;
        const char* row;
        const char* button;
    } cases[] = {
        {"UnitListForm", "000006", "cmdTenant"},   // a vacant unit has no tenant
        {"TenantListForm", "000006", "cmdUnit"},   // a tenant who is not active has no unit
        {"TenantListForm", "000006", "cmdAgent"},  // nor an agent
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.row + " " + c.button);
        auto* list = open<cTarvoListForm>(c.list);
        ASSERT_TRUE(list);
        gotorow(list, c.row);
        forgetshown();
        const int formsbefore = int(rt::ui::Form::openForms().size());
        press(list, c.button);
        EXPECT_EQ(boxes(), QStringList{"Not found any record"});
        EXPECT_EQ(ui.messageBox.last().style, 16);
        EXPECT_EQ(int(rt::ui::Form::openForms().size()), formsbefore);
        EXPECT_EQ(CBaseForm::activeform(), list);
        EXPECT_EQ(currentkey(list), c.row);
        EXPECT_TRUE(app->app.lisfrommenu);
        closeAll();
    }
    // The tenants of an owner whose leases are all closed: the record check counts none.
    {
        auto db = rt::Database::open(tarvo);
        db->connection().execute("UPDATE S8LEASE SET cleasestat = 'C' WHERE cownerid = '000003'");
    }
    auto* owners = open<cTarvoListForm>("OwnerListForm");
    ASSERT_TRUE(owners);
    gotorow(owners, "000003");
    forgetshown();
    press(owners, "cmdTenant");
    EXPECT_EQ(boxes(), QStringList{"Not found any record"});
    EXPECT_EQ(CBaseForm::activeform(), owners);
    closeAll();
    // A list of another kind names no related record of its rows.
    auto* members = open<cTarvoListForm>("MemberListForm");
    ASSERT_TRUE(members);
    forgetshown();
    members->showunit();
    EXPECT_EQ(boxes(), QStringList{"Not found any record"});
}

TEST_F(Navigation, FromATenantToItsMembersAndItsTransactions) {
    auto* tenants = open<cTarvoListForm>("TenantListForm");
    ASSERT_TRUE(tenants);
    gotorow(tenants, "000001");
    press(tenants, "cmdMembers");
    auto* members = dynamic_cast<clistform*>(CBaseForm::activeform());
    ASSERT_TRUE(members);
    EXPECT_EQ(rt::className(members), "MemberListForm");
    EXPECT_EQ(keys(members), (QStringList{"000001", "000002", "000003", "000004"}));
    EXPECT_EQ(members->cnavigationfilterstring, "( MEMBER.ctenantid = '000001' )");
    EXPECT_TRUE(app->app.cFilterString.isEmpty());

    members->release(); // closed: back in the tenants' list
    ASSERT_EQ(CBaseForm::activeform(), tenants);
    gotorow(tenants, "000002");
    press(tenants, "cmdTrans");
    press(tenants, "cmdChecks");
    EXPECT_EQ(payeesopened(), (QStringList{"T000002", "T000002"})) << boxes().join("|").toStdString();
}

TEST_F(Navigation, FromAnOwnerToTheTenantsOfItsActiveLeases) {
    auto* owners = open<cTarvoListForm>("OwnerListForm");
    ASSERT_TRUE(owners);
    gotorow(owners, "000002");
    press(owners, "cmdTenant");
    auto* tenants = dynamic_cast<clistform*>(CBaseForm::activeform());
    ASSERT_TRUE(tenants);
    ASSERT_EQ(rt::className(tenants), "TenantListForm");
    EXPECT_EQ(keys(tenants), (QStringList{"000003", "000005"})) << boxes().join("|").toStdString();
    EXPECT_EQ(tenants->cnavigationfilterstring,
              "( s8lease.cownerid = '000002' ) AND ( s8lease.cleasestat = 'A' )");
}

TEST_F(Navigation, FromAnOwnerToTheUnitsItOwns) {
    auto* owners = open<cTarvoListForm>("OwnerListForm");
    ASSERT_TRUE(owners);
    gotorow(owners, "000001");
    press(owners, "cmdUnit");
    auto* units = dynamic_cast<clistform*>(CBaseForm::activeform());
    ASSERT_TRUE(units);
    ASSERT_EQ(rt::className(units), "UnitListForm");
    EXPECT_EQ(keys(units), (QStringList{"000001", "000002", "000006"}));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("|").toStdString();
    // Opened by navigation, the list passes it on: its records open modal.
    gotorow(units, "000002");
    bool ran = false;
    bool modal = false;
    whileopen([&](CBaseForm* f) { modal = f->ismodal(); }, ran);
    press(units, "cmdEdit");
    EXPECT_TRUE(ran);
    EXPECT_TRUE(modal);
}

TEST_F(Navigation, AButtonWhoseFormIsNotInstalledOrNotAllowedLeavesTheListAsItWas) {
    auto* tenants = open<cTarvoListForm>("TenantListForm");
    ASSERT_TRUE(tenants);
    gotorow(tenants, "000001");
    const QStringList shown = keys(tenants);
    // No agent entry form is installed.
    press(tenants, "cmdAgent");
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().first(), "The form AgentEntryForm is not installed: it cannot be opened.");
    // The members' list is not allowed to this user.
    forgetshown();
    app->app.lmasteruser = false;
    app->app.aForms = {{QStringLiteral("MEMBERLISTFORM"), false}};
    press(tenants, "cmdMembers");
    EXPECT_EQ(boxes(), QStringList{"Security restriction !"});
    for (const char* button : {"cmdAgent", "cmdMembers"}) {
        SCOPED_TRACE(button);
        EXPECT_EQ(CBaseForm::activeform(), tenants);
        EXPECT_EQ(keys(tenants), shown);
        EXPECT_EQ(currentkey(tenants), "000001");
    }
    // Nothing of the jumps waits for the next form opened.
    EXPECT_TRUE(app->app.cFilterString.isEmpty());
    EXPECT_TRUE(app->app.cKeyFieldValue.isEmpty());
    EXPECT_FALSE(app->app.lnavigationflag);
    EXPECT_TRUE(app->app.lisfrommenu);
}

TEST_F(Navigation, TheUnitInspectionButtonWithoutItsProcedureSaysSo) {
    auto* units = open<cTarvoListForm>("UnitListForm");
    ASSERT_TRUE(units);
    // Without the housing procedure file that holds it (as in an installation that lacks it).
    rt::loadedModules(rt::ModuleKind::ProcedureFile).release(QStringLiteral("progs\\hincprog.prg"));
    const bool there = rt::ProcedureRegistry::instance().exists("commcallinspectionentry");
    auto* bar = units->toolbar();
    ASSERT_TRUE(bar);
    QTest::mouseClick(bar->button("cmdUnitInsp"), Qt::LeftButton);
    rt::loadedModules(rt::ModuleKind::ProcedureFile).load(QStringLiteral("progs\\hincprog.prg"));
    ASSERT_FALSE(there);
    EXPECT_EQ(boxes(), QStringList{"The unit inspection is not installed: it cannot be opened."});
    EXPECT_EQ(CBaseForm::activeform(), units);
}

TEST_F(Navigation, TheLeaseHistoryIsFilteredOnTheUnitsKeyWrittenAsALiteral) {
    auto* units = open<cTarvoListForm>("UnitListForm");
    ASSERT_TRUE(units);
    gotorow(units, "000004");
    ctoolbarbutton* lease = units->toolbar()->button("cmdLease");
    ASSERT_TRUE(lease);
    historyfilters().clear();
    lease->clickcode(); // the button is kept hidden; its bar on the Toolbar pad runs this
    // A key holding a quote stays one value of the condition.
    rt::Cursor* list = units->datasession().cursor(units->cfilteredlistcursor);
    list->setValue("cid", rt::Value(QStringLiteral("4' OR")));
    lease->clickcode();
    EXPECT_EQ(historyfilters(), (QStringList{"( cunitid = '000004' )", "( cunitid = '4'' OR' )"}));
    EXPECT_TRUE(app->app.cFilterString.isEmpty());
}

TEST_F(Navigation, TheEarlierJumpGoesThroughTheRecordCheck) {
    app->app.cmodule = QStringLiteral("QV"); // the entry form opens as a window of its own
    auto* owners = open<cTarvoListForm>("OwnerListForm");
    ASSERT_TRUE(owners);
    checksrun().clear();
    EXPECT_TRUE(owners->oldrunform("UnitEntryForm", QLatin1Char('E'), "UnitEnvironment", "vp_cownerid",
                                   rt::Value(QStringLiteral("000001"))));
    ASSERT_EQ(checksrun().size(), 1);
    EXPECT_EQ(checksrun()[0].environment, "UnitEnvironment");
    EXPECT_EQ(checksrun()[0].parameter, "vp_cownerid");
    EXPECT_EQ(checksrun()[0].value, "000001");
    CBaseForm* unit = CBaseForm::activeform();
    ASSERT_TRUE(unit);
    EXPECT_EQ(rt::className(unit), "UnitEntryForm");
    const rt::Cursor* c = unit->datasession().cursor("v_s8unit");
    EXPECT_EQ(rt::trimBlanks(c->value("cid").toString()), "000002");
    unit->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The check finds nothing: the message, and no form.
    ASSERT_EQ(CBaseForm::activeform(), owners);
    forgetshown();
    EXPECT_FALSE(owners->oldrunform("UnitEntryForm", QLatin1Char('E'), "UnitEnvironment", "vp_cownerid",
                                    rt::Value(QStringLiteral("000003"))));
    EXPECT_EQ(boxes(), QStringList{"Not found any record"});
    EXPECT_EQ(CBaseForm::activeform(), owners);
    EXPECT_TRUE(app->app.cvpname.isEmpty());
    EXPECT_TRUE(app->app.cListEnvironment.isEmpty());
}

TEST_F(Navigation, AListOpenedWithAViewParameterShowsItsRowsForDisplayOnly) {
    // A plain list over the units, its rows selected by a view parameter the opener hands over.
    defineviews();
    auto* app8 = &app->app;
    app8->cListEnvironment = QStringLiteral("TstOwnerUnitsEnvironment");
    app8->cvpname = QStringLiteral("vp_cownerid");
    app8->uvpvalue = rt::Value(QStringLiteral("000002"));
    bool ran = false, modal = false, canadd = true, displayonly = false;
    QStringList shown;
    whileopen(
        [&](CBaseForm* f) {
            auto* list = dynamic_cast<cTarvoListForm*>(f);
            modal = f->ismodal();
            canadd = list->lallownew;
            displayonly = list->ldisplayonly;
            shown = keys(list);
        },
        ran);
    DoForm("OwnerUnitsListForm");
    EXPECT_TRUE(ran) << boxes().join("|").toStdString();
    EXPECT_TRUE(modal);
    EXPECT_FALSE(canadd);
    EXPECT_TRUE(displayonly);
    EXPECT_EQ(shown, (QStringList{"000003", "000005"})); // Delgado's units
    EXPECT_TRUE(app8->cvpname.isEmpty());
    EXPECT_TRUE(app8->cListEnvironment.isEmpty());
}

TEST_F(Navigation, TheLookupsOfAListOpenedWithAViewParameterTakeItToo) {
    defineviews();
    const struct {
        const char* module;
        const char* value;
        QStringList rows;
    } cases[] = {
        {"S8", "000004", {"Nguyen"}}, // the lookup of the handed tenant
        {"QV", "000002", {"Okafor"}}, // elsewhere too, for a parameter the lookups take
        {"QV", "", {}},               // but not an empty one: the lookup takes nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.module) + " " + c.value);
        app->app.cmodule = QString::fromLatin1(c.module);
        app->app.cListEnvironment = QStringLiteral("TstLookupEnvironment");
        app->app.cvpname = QStringLiteral("vp_ctenid");
        app->app.uvpvalue = rt::Value(QString::fromLatin1(c.value));
        bool ran = false;
        QStringList rows;
        whileopen(
            [&](CBaseForm* f) {
                rt::Cursor* lookup = f->datasession().cursor("v_tenpop");
                for (int recNo : lookup->visibleRecNos())
                    rows << rt::trimBlanks(lookup->valueAt(recNo, lookup->fieldIndex("clstname")).toString());
            },
            ran);
        DoForm("TenantLookupListForm");
        ASSERT_TRUE(ran);
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(Navigation, AListKeepsOnlyTheRelatedRecordButtonsItOffers) {
    const struct {
        const char* list;
        QStringList kept, removed;
    } cases[] = {
        {"TenantListForm",
         {"cmdAgent", "cmdOwner", "cmdUnit", "cmdMembers", "cmdTrans", "cmdChecks"},
         {"cmdTenant"}},
        {"UnitListForm", {"cmdAgent", "cmdOwner", "cmdTenant", "cmdTrans"}, {"cmdUnit", "cmdMembers", "cmdChecks"}},
        {"MemberListForm",
         {},
         {"cmdAgent", "cmdOwner", "cmdUnit", "cmdTenant", "cmdMembers", "cmdTrans", "cmdChecks"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        auto* list = open<cTarvoListForm>(c.list);
        ASSERT_TRUE(list);
        for (const QString& b : c.kept) EXPECT_TRUE(hasbutton(list, qPrintable(b))) << b.toStdString();
        for (const QString& b : c.removed) EXPECT_FALSE(list->toolbar()->button(b)) << b.toStdString();
        closeAll();
    }
}

} // namespace
