#pragma once
// FldValidation: the field rules of the housing tables, which an entry form's save asks before
// it writes anything. It has one method per table, named after the table; each takes the alias
// of a view over that table, reads the view's current record in the current data session and
// answers "" when the record passes every rule that applies, else the message of the first rule
// it breaks. The rules themselves are in fldvalidationrules.cpp. The object keeps nothing between
// calls; the save creates it by name ("FldValidation", procedure file HINCPROG) for each
// validation.
//
//   FldValidation v;
//   v.TENANT("v_tenant")   // "Applicant last name cannot be empty." for a tenant with no last name
#include "core/app/ccustom.h"

#include <QString>

class FldValidation : public ccustom {
    Q_OBJECT
public:
    using ccustom::ccustom;

    Q_INVOKABLE QString FAID(const QString& alias) { return check(alias, "FAID"); }
    Q_INVOKABLE QString ID(const QString& alias) { return check(alias, "ID"); }
    Q_INVOKABLE QString INCOME(const QString& alias) { return check(alias, "INCOME"); }
    Q_INVOKABLE QString INSPECTR(const QString& alias) { return check(alias, "INSPECTR"); }
    Q_INVOKABLE QString LETTERS(const QString& alias) { return check(alias, "LETTERS"); }
    Q_INVOKABLE QString LRCONT(const QString& alias) { return check(alias, "LRCONT"); }
    Q_INVOKABLE QString LRID(const QString& alias) { return check(alias, "LRID"); }
    Q_INVOKABLE QString LRINSPUT(const QString& alias) { return check(alias, "LRINSPUT"); }
    Q_INVOKABLE QString LRINST(const QString& alias) { return check(alias, "LRINST"); }
    Q_INVOKABLE QString LRUNIT(const QString& alias) { return check(alias, "LRUNIT"); }
    Q_INVOKABLE QString MEMBER(const QString& alias) { return check(alias, "MEMBER"); }
    Q_INVOKABLE QString S8AGENT(const QString& alias) { return check(alias, "S8AGENT"); }
    Q_INVOKABLE QString S8CONT(const QString& alias) { return check(alias, "S8CONT"); }
    Q_INVOKABLE QString S8FSS(const QString& alias) { return check(alias, "S8FSS"); }
    Q_INVOKABLE QString S8GLSET(const QString& alias) { return check(alias, "S8GLSET"); }
    Q_INVOKABLE QString S8ID(const QString& alias) { return check(alias, "S8ID"); }
    Q_INVOKABLE QString S8INSTAL(const QString& alias) { return check(alias, "S8INSTAL"); }
    Q_INVOKABLE QString S8OWNER(const QString& alias) { return check(alias, "S8OWNER"); }
    Q_INVOKABLE QString S8PROG(const QString& alias) { return check(alias, "S8PROG"); }
    Q_INVOKABLE QString S8RECSET(const QString& alias) { return check(alias, "S8RECSET"); }
    Q_INVOKABLE QString S8STAFSC(const QString& alias) { return check(alias, "S8STAFSC"); }
    Q_INVOKABLE QString S8TENNED(const QString& alias) { return check(alias, "S8TENNED"); }
    Q_INVOKABLE QString S8TRANS(const QString& alias) { return check(alias, "S8TRANS"); }
    Q_INVOKABLE QString S8UNIT(const QString& alias) { return check(alias, "S8UNIT"); }
    Q_INVOKABLE QString S8UTILAL(const QString& alias) { return check(alias, "S8UTILAL"); }
    Q_INVOKABLE QString SETUTIL(const QString& alias) { return check(alias, "SETUTIL"); }
    Q_INVOKABLE QString STAFFTYP(const QString& alias) { return check(alias, "STAFFTYP"); }
    Q_INVOKABLE QString TENANT(const QString& alias) { return check(alias, "TENANT"); }
    Q_INVOKABLE QString VIOLDESC(const QString& alias) { return check(alias, "VIOLDESC"); }
    Q_INVOKABLE QString VIOLMAST(const QString& alias) { return check(alias, "VIOLMAST"); }
    Q_INVOKABLE QString WLCERTI(const QString& alias) { return check(alias, "WLCERTI"); }
    Q_INVOKABLE QString WLCONT(const QString& alias) { return check(alias, "WLCONT"); }
    Q_INVOKABLE QString WLID(const QString& alias) { return check(alias, "WLID"); }
    Q_INVOKABLE QString WLINCOME(const QString& alias) { return check(alias, "WLINCOME"); }
    Q_INVOKABLE QString WLPREF(const QString& alias) { return check(alias, "WLPREF"); }
    Q_INVOKABLE QString WLPREFMS(const QString& alias) { return check(alias, "WLPREFMS"); }
    Q_INVOKABLE QString WLPROG(const QString& alias) { return check(alias, "WLPROG"); }
    Q_INVOKABLE QString WLPROGMS(const QString& alias) { return check(alias, "WLPROGMS"); }
    Q_INVOKABLE QString WLREFUS(const QString& alias) { return check(alias, "WLREFUS"); }
    Q_INVOKABLE QString WLTENHIS(const QString& alias) { return check(alias, "WLTENHIS"); }
    Q_INVOKABLE QString WOAREA(const QString& alias) { return check(alias, "WOAREA"); }
    Q_INVOKABLE QString WOCODE(const QString& alias) { return check(alias, "WOCODE"); }
    Q_INVOKABLE QString WOEMPL(const QString& alias) { return check(alias, "WOEMPL"); }
    Q_INVOKABLE QString WOID(const QString& alias) { return check(alias, "WOID"); }
    Q_INVOKABLE QString WOMAIN(const QString& alias) { return check(alias, "WOMAIN"); }
    Q_INVOKABLE QString WOPRIOR(const QString& alias) { return check(alias, "WOPRIOR"); }
    Q_INVOKABLE QString WOPROJ(const QString& alias) { return check(alias, "WOPROJ"); }
    Q_INVOKABLE QString WOSCHDET(const QString& alias) { return check(alias, "WOSCHDET"); }
    Q_INVOKABLE QString WOVEHMN(const QString& alias) { return check(alias, "WOVEHMN"); }

private:
    // The first failure of the table's rules on the current record of the alias.
    static QString check(const QString& alias, const char* table);
};
