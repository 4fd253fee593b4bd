#pragma once
// Small housing forms of the tests' own over the sample housing database (a copy of DATA\TARVO.DBC
// in a temporary folder), to drive the housing list, filter and entry bases the way the housing
// product's forms use them:
// - HousingList: a filtered list (cTarvoListForm) of one housing table, registered under the
//   class names the bases tell apart (TenantListForm, UnitListForm, OwnerListForm, MemberListForm)
//   with the related-record buttons each offers, and the entry form it opens;
// - HousingEntry: an entry form (cTarvoEntryForm) over one view, walking a key list, so that a
//   jump's handed key shows exactly that record (TenantEntryForm, UnitEntryForm);
// - PaymentsForm: TransactionEntryForm and ChecksEntryForm, which keep the payee key they were
//   opened with and close.
// The fixture starts the program's application object in module "S8" on a settings file that
// finds the copies, with the class libraries and procedure files the forms need.
#include "forms/ctoolbarbutton.h"
#include "core/app/doform.h"
#include "forms/formsapp.h"
#include "housing/ctarvoentryform.h"
#include "housing/ctarvolistform.h"
#include "platform/ui/scriptedui.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

class atextbox;

namespace housingtest {

class HousingList : public cTarvoListForm {
public:
    struct Column {
        const char* field;
        const char* caption;
    };
    HousingList(const char* caption, const char* table, const char* environment, QList<Column> columns,
                const char* entryform);
    // The list also reads the active lease of each row (the tenants' list), so that a filter may
    // name the lease's fields.
    void withactivelease() { m_lease = true; }

protected:
    bool runsql(const ListQuery& query, const QString& tcnewfile, bool tluselocaldata) override;
    rt::expr::Schema listschema() override;

private:
    QString m_table;
    QList<Column> m_columns;
    bool m_lease = false;
};

class HousingEntry : public cTarvoEntryForm {
public:
    HousingEntry(const char* caption, const char* environment, const char* view, const char* table,
                 QList<HousingList::Column> fields);
    void requery1tomany() override;
    atextbox* box(const char* field) const;

private:
    QString m_view;
};

// The payee keys the payment forms were opened with, in order.
QStringList& payeesopened();

class HousingForms : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a form through DoForm, as the menu does; the form now active.
    template <class T = CBaseForm> T* open(const char* className) {
        EXPECT_EQ(DoForm(QString::fromLatin1(className)), QVariant(true)) << className;
        auto* f = dynamic_cast<T*>(CBaseForm::activeform());
        if (f) activate(f);
        return f;
    }
    static void activate(QWidget* w);
    static void closeAll();
    // Clicks a button of the form's toolbar with the mouse.
    static void press(CBaseForm* f, const char* button);
    static bool hasbutton(CBaseForm* f, const char* button);
    // Runs `script` on the form a click opens modally, then closes that form if still open.
    static void whileopen(const std::function<void(CBaseForm*)>& script, bool& ran);
    // The list's keys (cid) as shown, and the key of its current row.
    static QStringList keys(clistform* f);
    static QString currentkey(clistform* f);
    // Puts the list on the row of that key, as a click on its row does.
    static void gotorow(clistform* f, const QString& key);
    QStringList boxes() const;
    QStringList notices() const;
    void forgetshown();
    // A value of a row of the copied database, read through its own connection.
    QString stored(const char* table, const char* field, const QString& where, const QString& key) const;
    int count(const char* table, const QString& where, const QString& key) const;

    QTemporaryDir dir;
    QString tarvo; // the copy's file
    rt::ui::ScriptedUi ui;
    std::unique_ptr<FormsApp> app;
};

} // namespace housingtest
