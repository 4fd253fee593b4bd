// A tenant added, saved with a field rule broken (its message shown, nothing saved) and then
// corrected, edited and deleted, through the housing tenant list and entry form, the way the user
// works them: the toolbar buttons, typing into the boxes. The key check of a typed key on the
// entry form and on the tenants' filter form (Search, List, Entry), which runs modal when
// reached by navigation.
#include "housing/forms/housingforms.h"

#include "controls/housingcontrols.h"
#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/cgridcolumn.h"
#include "core/basecontrols/cpageframe.h"
#include "core/basecontrols/ctextbox.h"
#include "core/data/queryregistry.h"
#include "core/data/sampledataenvironment.h"
#include "core/data/sampleviewcursor.h"
#include "housing/ctarvofilterform.h"
#include "platform/data/database.h"
#include "platform/data/datasession.h"
#include "platform/data/statement.h"
#include "platform/object/classregistry.h"
#include "platform/ui/messageboxstyle.h"
#include "platform/value/textcompare.h"

#include <QApplication>

using namespace housingtest;

namespace {

// The tenants whose last name begins with the parameter, in key order; the name is a bound value.
const QueryRegistration tenantsByName("TenantsByName", [](rt::DataSession& s, const rt::Parameters& p) {
    rt::Database* db = s.database("TARVO");
    if (!db) throw rt::Error(rt::errc::FileNotFound, "TARVO");
    auto st = db->connection().prepare(
        "SELECT cid, clstname, cfstname FROM TENANT WHERE UPPER(clstname) LIKE ? ORDER BY cid");
    st->bind(1, rt::Value(rt::trimBlanks(p.value("vp_clstname").toString()).toUpper() + "%"));
    auto found = rt::Cursor::create({{"cid", rt::Type::Character, 6, 0},
                                     {"clstname", rt::Type::Character, 20, 0},
                                     {"cfstname", rt::Type::Character, 20, 0}});
    while (st->next()) {
        found->appendBlank();
        int i = 0;
        for (const char* f : {"cid", "clstname", "cfstname"})
            found->setValue(f, st->value(i++, rt::FieldInfo{f, rt::Type::Character, 20, 0}));
    }
    found->goTop();
    return found;
});

// The tenants' filter form: the Search page's last name, the List of the tenants found, the
// Entry page over the one tenant of the row (v_s8singletenant, run for its key).
class TenantFilterForm : public cTarvoFilterForm {
public:
    TenantFilterForm() {
        setcaption("Tenant Finder");
        cdataenvironment = "TstSingleTenantEnvironment";
        sqlfunction = "TenantsByName";
        ccursorname = "c_found";
        laviewpara = {{"vp_clstname", rt::Value(QString()), "txtName", {}}};
        lalistpara = {{"clstname", "v_s8singletenant.clstname", {}}};
        grdList->setColumnCount(2);
        grdList->column(1)->ControlSource = "c_found.clstname";
        grdList->column(1)->Caption = "Last name";
        grdList->column(2)->ControlSource = "c_found.cfstname";
        grdList->column(2)->Caption = "First name";
        txtName = new ctextbox(page(3));
        txtName->setObjectName("txtName");
        txtName->setGeometry(10, 10, 150, 22);
        auto* label = new aLabel(page(2));
        label->setGeometry(10, 10, 60, 22);
        label->setText("SSN ");
        txtSsn = new atextbox(page(2));
        txtSsn->setObjectName("txtctentno");
        txtSsn->setControlSource("v_s8singletenant.ctentno");
        txtSsn->setGeometry(80, 10, 150, 22);
        csetfocusobject = "txtctentno";
    }
    ctextbox* txtName = nullptr;
    atextbox* txtSsn = nullptr;
};

const rt::ClassRegistration registrations[] = {
    {"", "v_s8singletenant", "CDynamicViewCursor", [] { return new SampleViewCursor("v_s8singletenant"); }},
    {"", "TstSingleTenantEnvironment", "CDataEnvironment",
     [] {
         return new SampleDataEnvironment("TARVO", {"v_s8singletenant"}, {{"v_s8singletenant", false}});
     }},
    {"", "TenantFilterForm", "cTarvoFilterForm", [] { return new TenantFilterForm; }},
};

class Records : public HousingForms {
protected:
    HousingEntry* entryform() {
        auto* f = dynamic_cast<HousingEntry*>(CBaseForm::activeform());
        if (f) activate(f);
        return f;
    }
    // The user clicks into the box, selects what it shows, types and leaves it with Tab.
    static void typeinto(QWidget* box, const QString& text, bool leave = true) {
        QTest::mouseClick(box, Qt::LeftButton);
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        if (leave) QTest::keyClick(box, Qt::Key_Tab);
    }
    QString tenantwith(const char* ssn) const { return stored("TENANT", "cid", "ctentno", QString::fromLatin1(ssn)); }
};

} // namespace

TEST_F(Records, ATenantIsAddedRefusedByAFieldRuleCorrectedEditedAndDeleted) {
    auto* list = open<cTarvoListForm>("TenantListForm");
    ASSERT_TRUE(list);
    ASSERT_EQ(keys(list).size(), 6);

    // New: the entry form on a new record; the last name is left out.
    press(list, "cmdNew");
    HousingEntry* entry = entryform();
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->ismodal()); // opened from the menu's list: a window like the others
    typeinto(entry->box("ctentno"), "777-12-3456");
    typeinto(entry->box("cfstname"), "Rosa");
    press(entry, "cmdSave");
    EXPECT_EQ(boxes(), QStringList{"Applicant last name cannot be empty."});
    EXPECT_EQ(ui.messageBox.last().style, 16);
    EXPECT_TRUE(notices().contains("NOT SAVED")) << notices().join("|").toStdString();
    EXPECT_EQ(tenantwith("777-12-3456"), "<none>");

    // Corrected: the typed values are still there, and the record is saved.
    forgetshown();
    EXPECT_EQ(entry->box("cfstname")->text().trimmed(), "Rosa");
    typeinto(entry->box("clstname"), "Diaz");
    press(entry, "cmdSave");
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("|").toStdString();
    const QString added = tenantwith("777-12-3456");
    ASSERT_NE(added, "<none>");
    EXPECT_EQ(stored("TENANT", "clstname", "cid", added), "Diaz");
    EXPECT_EQ(stored("TENANT", "cfstname", "cid", added), "Rosa");
    entry->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Back in the list, the new tenant is listed; Edit opens it, a change is saved.
    ASSERT_EQ(CBaseForm::activeform(), list);
    ASSERT_TRUE(keys(list).contains(added)) << keys(list).join(",").toStdString();
    gotorow(list, added);
    press(list, "cmdEdit");
    entry = entryform();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->box("clstname")->text().trimmed(), "Diaz");
    typeinto(entry->box("cfstname"), "Rosalind");
    press(entry, "cmdSave");
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join("|").toStdString();
    EXPECT_EQ(stored("TENANT", "cfstname", "cid", added), "Rosalind");
    entry->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Delete, answered Yes: the tenant is gone from the table and from the list.
    ASSERT_EQ(CBaseForm::activeform(), list);
    gotorow(list, added);
    ui.messageBox.queueAnswer(rt::ui::answer::Yes);
    press(list, "cmdDelete");
    EXPECT_EQ(count("TENANT", "cid", added), 0);
    EXPECT_FALSE(keys(list).contains(added));
    EXPECT_EQ(count("TENANT", "cid", "000001"), 1); // the others stay
}

TEST_F(Records, TheEntryFormRefusesAKeyAnotherTenantHas) {
    auto* list = open<cTarvoListForm>("TenantListForm");
    ASSERT_TRUE(list);
    gotorow(list, "000002");
    press(list, "cmdEdit");
    HousingEntry* entry = entryform();
    ASSERT_TRUE(entry);
    atextbox* ssn = entry->box("ctentno");
    // Not changed: not checked (the tenant's own number is no other tenant's).
    EXPECT_FALSE(entry->iskeyvaluefound("txtctentno"));
    // Maria Alvarez's number, typed in: refused, the box shows the tenant's own again.
    typeinto(ssn, "512-44-7781", false);
    EXPECT_TRUE(entry->iskeyvaluefound("txtctentno"));
    EXPECT_EQ(ssn->text().trimmed(), "398221046");
    EXPECT_EQ(entry->focusWidget(), ssn);
    // A number no tenant has passes; a quote in it is only a value.
    for (const char* free : {"555-00-1111", "1' OR '1'='1"}) {
        SCOPED_TRACE(free);
        typeinto(ssn, QString::fromLatin1(free), false);
        EXPECT_FALSE(entry->iskeyvaluefound("txtctentno"));
    }
    // A control that is not there is no key.
    EXPECT_FALSE(entry->iskeyvaluefound("txtNoSuchBox"));
}

TEST_F(Records, TheTenantFilterFormFindsChecksKeysAndRunsModalWhenReachedByNavigation) {
    auto* f = open<TenantFilterForm>("TenantFilterForm");
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->ismodal());
    EXPECT_TRUE(f->lisfrommenu);
    press(f, "cmdFind");
    f->txtName->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(f->txtName, "ok");
    QTest::mouseClick(f->cmdExecute, Qt::LeftButton);
    rt::Cursor* found = f->datasession().cursor("c_found");
    ASSERT_TRUE(found);
    ASSERT_EQ(found->recCount(), 1);
    EXPECT_EQ(rt::trimBlanks(found->value("cid").toString()), "000002");
    press(f, "cmdEdit");
    EXPECT_EQ(f->cOptionPage->currentIndex(), 1); // the Entry page
    typeinto(f->txtSsn, "601-58-2290", false);    // Linh Nguyen's
    EXPECT_TRUE(f->iskeyvaluefound("txtctentno"));
    EXPECT_EQ(f->txtSsn->text().trimmed(), "398221046");
    typeinto(f->txtSsn, "398-22-1046", false);
    EXPECT_FALSE(f->iskeyvaluefound("txtctentno"));
    closeAll();

    // In module S8, reached by a jump (not from the menu): modal, and it knows it.
    app->app.lisfrommenu = false;
    bool ran = false, modal = false, frommenu = true;
    whileopen(
        [&](CBaseForm* opened) {
            modal = opened->ismodal();
            frommenu = dynamic_cast<TenantFilterForm*>(opened)->lisfrommenu;
        },
        ran);
    DoForm("TenantFilterForm");
    EXPECT_TRUE(ran);
    EXPECT_TRUE(modal);
    EXPECT_FALSE(frommenu);
    EXPECT_TRUE(app->app.lisfrommenu); // taken once
}

TEST_F(Records, ARecordShownForDisplayOnlyOpensModalWithItsLabelsReadable) {
    auto* list = open<cTarvoListForm>("TenantListForm");
    ASSERT_TRUE(list);
    gotorow(list, "000003");
    bool ran = false, modal = false, boxesoff = false, labelson = false;
    QString shown;
    whileopen(
        [&](CBaseForm* f) {
            auto* entry = dynamic_cast<HousingEntry*>(f);
            modal = f->ismodal();
            shown = entry->box("clstname")->text().trimmed();
            boxesoff = !entry->box("clstname")->isEnabled();
            const QList<aLabel*> labels = f->findChildren<aLabel*>();
            labelson = !labels.isEmpty();
            for (aLabel* l : labels) labelson = labelson && l->isEnabled();
        },
        ran);
    press(list, "cmdDisplay");
    ASSERT_TRUE(ran);
    EXPECT_TRUE(modal);
    EXPECT_EQ(shown, "Brennan");
    EXPECT_TRUE(boxesoff);
    EXPECT_TRUE(labelson);
}
