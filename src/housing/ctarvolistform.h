#pragma once
// cTarvoListForm: the housing layer's list of one kind of housing record (agents, owners, units,
// tenants, ...), with the record toolbar cTarvoListToolBar, whose related-record buttons call the
// operations of their names on this form:
//
//   cmdAgent showagent()   cmdOwner showowner()   cmdUnit showunit()   cmdTenant showtenant()
//   cmdMembers showmembers()   cmdTrans showtransactions()   cmdChecks showchecks()
//
// A concrete list keeps the buttons it offers (lallowagent ... lallowchecks); requiredbuttons()
// removes the others. A jump reads the current row of the list and either opens a list filtered
// to the related records (its filter built as a condition tree, the row's key a literal of its
// type, and handed over in goApp->cFilterString once the record check finds at least one), or
// the entry form of the one related record (its key in goApp->cKeyFieldValue with
// goApp->lnavigationflag). The forms are told apart by class name, upper-cased:
//
//   from             showagent             showowner             showunit              showtenant
//   AgentListForm    AgentEntryForm, none  OwnerListForm by      UnitListForm by       TenantListForm by the
//                                          s8unit.cagentid       s8unit.cagentid       active leases' cagentid
//   OwnerListForm    AgentListForm by      OwnerEntryForm, none  UnitListForm by       TenantListForm by the
//                    s8unit.cownerid                             s8unit.cownerid       active leases' cownerid
//   TenantListForm   the active tenant's   the active tenant's   the active tenant's   TenantEntryForm, none
//                    agent                 owner                 unit
//   UnitListForm     the row's cagentid    the row's cownerid    UnitEntryForm, none   the tenant of an
//                                                                                      occupied unit
//
// "none" (and every other class) ends in "Not found any record", as does a jump with no related
// record; a form that is not installed or not allowed gives its message: the list stays as it
// was. The opened form is told it was not opened from the menu (goApp->lisfrommenu false).
//
//   TenantListForm on tenant T00001 (active): showunit() -> UnitEntryForm on the unit of its lease
//   showmembers() -> MemberListForm with "( MEMBER.ctenantid = 'T00001' )"
//   showtransactions() -> TransactionEntryForm with the payee key "TT00001"
#include "forms/clistform.h"
#include "housing/tarvoformmode.h"

class cTarvoListForm : public clistform {
    Q_OBJECT
    Q_PROPERTY(bool lisfrommenu MEMBER lisfrommenu)
    Q_PROPERTY(QString cvpname MEMBER cvpname)
    Q_PROPERTY(bool ldisplayonly MEMBER ldisplayonly)
    Q_PROPERTY(bool lallowagent MEMBER lallowagent)
    Q_PROPERTY(bool lallowowner MEMBER lallowowner)
    Q_PROPERTY(bool lallowtenant MEMBER lallowtenant)
    Q_PROPERTY(bool lallowunit MEMBER lallowunit)
    Q_PROPERTY(bool lallowmembers MEMBER lallowmembers)
    Q_PROPERTY(bool lallowtransactions MEMBER lallowtransactions)
    Q_PROPERTY(bool lallowchecks MEMBER lallowchecks)
public:
    explicit cTarvoListForm(QWidget* parent = nullptr);

    void Load() override;
    bool Init(const std::optional<QVariant>& parameter) override;
    void Activate() override;
    void Destroy() override;
    void requiredbuttons() override;
    int requery() override;
    // The lookups of the list (its popups) are run with the handed view parameter too.
    void requerypopups() override;
    // The alias the buttons' own data environment selects first; empty without one.
    QString getbuttonalias() const;

    Q_INVOKABLE void showagent();
    Q_INVOKABLE void showowner();
    Q_INVOKABLE void showunit();
    Q_INVOKABLE void showtenant();
    Q_INVOKABLE void showmembers();
    Q_INVOKABLE void showtransactions();
    Q_INVOKABLE void showchecks();
    Q_INVOKABLE void edit(const QString& tcformname = QString());
    Q_INVOKABLE void display();

    // Opens `form` for a jump. Type 'L': the query procedure (filter, having, cursor) must find
    // a record (its cursor's ncount), and the strings go to the next list; type 'E': the key
    // must not be empty, and goes to the next entry form. Nothing found: "Not found any record".
    // True when the form opened.
    bool runform(const QString& form, QChar type, const QString& queryprocedure, const QString& filter,
                 const QString& having, const QString& order, const QString& cursor, const QString& key);
    // The earlier jump through the record check form CheckRecordForm: it is handed the data
    // environment, the view parameter's name and value, and leaves the found key.
    bool oldrunform(const QString& form, QChar type, const QString& environment, const QString& parametername,
                    const rt::Value& value);

    bool lisfrommenu = true;
    QString cvpname;
    rt::Value cvpvalue;
    bool ldisplayonly = false;
    bool lallowagent = false, lallowowner = false, lallowtenant = false, lallowunit = false;
    bool lallowmembers = false, lallowtransactions = false, lallowchecks = false;
    // The optional data environment of the navigation buttons.
    std::shared_ptr<CDataEnvironment> oButtonEnvironment;

protected:
    // The list's cursor and its current row's key (ckeyfieldname evaluated); empty without a row.
    rt::Cursor* rowcursor() const;
    rt::Value rowkey() const;
    QString rowtext(const QString& field) const;

private:
    enum class Related { Agent, Owner, Unit, Tenant };
    void show(Related related);
    // The condition "( field = key )" of the row's key, as the list filters write it.
    QString keyfilter(const QString& field) const;
    QString listclass() const;
    QString payeekey() const;
    void openpayments(const QString& form);

    TarvoFormMode m_mode;
};
