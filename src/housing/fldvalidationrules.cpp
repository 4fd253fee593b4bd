/*
 * Builds one hash from table name to a list of field rules and hands out pointers into it. The
 * lists are put together by small factory functions, which take the field names and the message to
 * show. The position of a rule in its list matters: the first one broken supplies the message, so
 * rules that demand a value stand before rules that compare it. The hash is made on the first
 * lookup and does not change afterwards.
 */
#include "housing/fldvalidationrules.h"

#include <QHash>

namespace {

// Shared by the five tables of the first loop in makeRules. LRID has a wording of its own and does
// not use it.
const char* const kIdWidth = "Max length must be less than or equal to the size of the 'value' field.";

// Called once per control table, so LRCONT, S8CONT and WLCONT get equal but separate lists. A rule
// added here applies to the three of them.
QList<FieldRule> controlTable() {
    return {notEmpty("cvar", "Variable name cannot be empty."),
            notEmpty("ctype", "Variable type cannot be empty."),
            notEmpty("cvalue", "Variable value cannot be empty.")};
}

// Keys must be written in upper case, because the lookup turns the asked name into upper case
// before it searches; a key with a small letter would never be found. QHash::insert replaces an
// earlier entry of the same key, so the rules of a table have to stand together in one insert.
QHash<QString, QList<FieldRule>> makeRules() {
    QHash<QString, QList<FieldRule>> r;
    for (const char* id : {"FAID", "ID", "S8ID", "WLID", "WOID"})
        r.insert(QString::fromLatin1(id), {notAboveWidth("maxlength", "value", kIdWidth)});
    // The same test as for the five tables above, kept apart because its message differs. A change
    // to kIdWidth does not reach it.
    r.insert("LRID", {notAboveWidth("maxlength", "value",
                                    "Max length must be less than or equal to the size of field "
                                    "'value' field.")});
    // An amount of 0 is acceptable here, since the rule refuses just what is below zero. S8INSTAL
    // uses aboveZero instead, where 0 fails as well.
    r.insert("INCOME", {notEmpty("cdesc", "Income Code can not be empty!"),
                        notBelowZero("namt", "Amount Cannot Less Than Zero")});
    r.insert("INSPECTR", {notEmpty("clastname", "Inspector's last name cannot be empty."),
                          notEmpty("cfirstname", "Inspector's first name cannot be empty.")});
    r.insert("LETTERS", {notEmpty("cname", "Letter name can not be empty")});
    for (const char* control : {"LRCONT", "S8CONT", "WLCONT"})
        r.insert(QString::fromLatin1(control), controlTable());
    r.insert("LRINSPUT", {notEmpty("cinspid", "Inspector Name cannot be empty."),
                          notEmpty("cinsptype", "Inspection Type cannot be empty.")});
    r.insert("LRINST", {notEmpty("ctypecode", "Type Code field cannot be empty."),
                        notEmpty("nmonthamt", "Monthly Amount cannot be empty.")});
    r.insert("LRUNIT", {notEmpty("cwoprojid", "Project Number cannot be blank."),
                        notEmpty("cunitnum", "Unit Number cannot be empty."),
                        notEmpty("cseqno", "Sequence Number cannot be empty.")});
    // A social security number may hold its separators and nothing else. The dashes count as
    // blanks here, so a value such as "   -  -    " is treated as empty, which a plain notEmpty
    // would not catch.
    r.insert("MEMBER", {notEmptyDashesBlank("csocseqno", "Member SS# cannot be empty."),
                        notEmpty("cfstname", "Member first name cannot be empty"),
                        notEmpty("clstname", "Member last name cannot be empty"),
                        notEmpty("crelation", "Relation cannot be empty")});
    // The first name is asked for just when cagtype is "P". With another type the agent may be an
    // organization, whose name goes into caglstnm, and the record passes without a first name.
    r.insert("S8AGENT",
             {notEmpty("cagcode", "Agent code cannot be empty."),
              notEmpty("caglstnm", "Last Name/Organization cannot be empty."),
              notEmptyWhenOtherIs("cagfstnm", "cagtype", "P", "First Name cannot be empty."),
              notEmpty("cagaddr1", "Address Line 1 cannot be empty."),
              notEmpty("cagtaxid", "Tax id cannot be empty.")});
    // dcntrctstr is required before laterThan uses it, so a missing date gets its own message and
    // not the one about the order of the two dates.
    r.insert("S8FSS",
             {notEmpty("nselectpre", "Preference can not be empty"),
              notBelowZero("ntotyrssch", "Years of School Completed can not be less than zero"),
              notEmpty("dcntrctstr", "Initail Contract Date can not be empty"),
              laterThan("dinitcntrc", "dcntrctstr",
                        "Contract End Date must be greater than Contract Start Date")});
    // The second rule depends on the disk as well as on the record: a record that passed once can
    // fail later when the folder in ccomppath is gone or cannot be reached from the machine in
    // use.
    r.insert("S8GLSET", {notEmpty("ccompno", "Company Number should not be empty"),
                         folderExists("ccomppath", "Invalid Directory ")});
    r.insert("S8INSTAL",
             {notEmpty("deffdate", "Effective Date can not be empty"),
              aboveZero("nbegbal", "Begining Balance can not be less than or equal to zero"),
              aboveZero("ninstdurat", "Number of monthly installment can not be zero or negative"),
              aboveZero("ninstamt", "Monthly installment amount can not be zero or negative"),
              notEmpty("cleaseid", "Contract No. can not be empty")});
    r.insert("S8OWNER", {notEmpty("cowncode", "Owner code cannot be empty."),
                         notEmpty("cownlstnm", "Last Name/Organization cannot be empty."),
                         notEmpty("cownaddr1", "Address Line 1 cannot be empty."),
                         notEmpty("cowntaxid", "Tax id cannot be empty.")});
    r.insert("S8PROG", {notEmpty("ctype", "Program Type cannot be empty."),
                        notEmpty("cdesc", "Program description cannot be empty.")});
    // The order carries meaning. The type must be C, D or N before the last rule looks for D, and
    // the length must be filled before the decimals are compared with it. With nfldlen 8, an
    // nflddec of 7 passes and 8 fails. The date format is demanded for type D alone.
    r.insert("S8RECSET",
             {notEmpty("crectype", "Record Type for field cannot be empty"),
              notEmpty("nfldno", "Field Number cannot be empty"),
              notEmpty("cfldname", "Field name cannot be empty"),
              oneOf("cfldtype", "CDN", "Invalid field type selected"),
              notEmpty("nfldlen", "Field length cannot be empty"),
              below("nflddec", "nfldlen", "Invalid decimal length selected"),
              notEmptyWhenOtherIs("cdtformat", "cfldtype", "D",
                                  "Date format can not be empty for date field")});
    // The due date comes first because both later dates are measured against it. Those two may
    // stay empty; when filled, the due date itself is the earliest they accept. With a due date of
    // 10 May, a completion on 10 May passes and one on 9 May fails.
    r.insert("S8STAFSC",
             {notEmpty("cactsbacid", "Action Sub Action not Selected"),
              notEmpty("dduedt", "Due Date can not be Empty"),
              emptyOrNotEarlier("dcompdt", "dduedt", "Completion Date can not be less than Due Date"),
              emptyOrNotEarlier("dfurdt", "dduedt",
                                "Followup Action Date can not be less than Due Date")});
    r.insert("S8TENNED", {notEmpty("cneedid", "Tenant Special need can not be empty")});
    r.insert("S8TRANS", {notEmpty("dtrandate", "Date can not be empty")});
    r.insert("S8UNIT", {notEmpty("cownerid", "Owner cannot be empty."),
                        notEmpty("cadd1", "Unit address line 1 cannot be empty."),
                        notEmpty("cprogtype", "Program Type cannot be empty for a unit.")});
    r.insert("S8UTILAL", {notEmpty("cservcd", "Service not selected"),
                          notEmpty("cfuelcd", "Fuel Type not selected"),
                          notEmpty("cpayeetype", "Payee Type not selected")});
    r.insert("SETUTIL", {notEmpty("cunittype", "Unit Type can not be empty")});
    r.insert("STAFFTYP", {notEmpty("cstaftype", "Staff Type can not be empty"),
                          notEmpty("cstafdesc", "Staff Description can not be empty")});
    // The last rule looks at two status fields together, and it is reached when the number and
    // both names are filled. One active status passes; two active ones fail.
    r.insert("TENANT",
             {notEmpty("ctentno", "Tenant Social Security Number can not be empty"),
              notEmpty("clstname", "Applicant last name cannot be empty."),
              notEmpty("cfstname", "Applicant first name cannot be empty."),
              notBothActive("clrstatus", "cs8status",
                            "Tenant cannot be active in Section 8 and Low Rent program at a time")});
    r.insert("VIOLDESC", {notEmpty("cviolmstid", "Violation code should not be empty."),
                          notEmpty("cdesc", "Violation description cannot be empty.")});
    r.insert("VIOLMAST", {notEmpty("ccode", "Violation code cannot be empty.")});
    r.insert("WLCERTI",
             {notEmpty("ccertno", "Certificate #  cannot be empty & must be unique.")});
    r.insert("WLINCOME", {notEmpty("ccode", "Income level code can not be empty.")});
    // A new record with the three keys blank reports the missing program first. The other messages
    // appear one at a time, as the user fills in the fields and saves again.
    r.insert("WLPREF", {notEmpty("cprogid", "Program not spcified for this preference!"),
                        notEmpty("cprefid", "Preference not found!"),
                        notEmpty("cappid", "Applicant not Specified !")});
    r.insert("WLPREFMS", {notEmpty("cprogid", "Program not  specified for this preference!"),
                          notEmpty("cprefdesc", "Preference cannot be empty")});
    r.insert("WLPROG", {notEmpty("cwlprogid", "Program cannot be empty!"),
                        notEmpty("cappid", "Applicant cannot  be empty for program!"),
                        notEmpty("ddate", "Program date need not be empty!")});
    r.insert("WLPROGMS", {notEmpty("ctype", "Program Type cannot be empty"),
                          notEmpty("cdesc", "Program Description cannot be empty")});
    r.insert("WLREFUS", {notEmpty("ddate", "Refusal date cannot be empty.")});
    // Uses the same dash handling as MEMBER, for the same kind of number.
    r.insert("WLTENHIS",
             {notEmptyDashesBlank("cssn", "Social Security No.  cannot be empty for Tenant."),
              notEmpty("clastname", "Last Name can not be empty."),
              notEmpty("cfirstname", "First Name can not be empty.")});
    r.insert("WOAREA", {notEmpty("cwacode", "Area Code cannot be empty."),
                        notEmpty("cwadesc", "Description cannot be empty.")});
    r.insert("WOCODE", {notEmpty("cwocode", "Work Code cannot be empty.")});
    r.insert("WOEMPL", {notEmpty("nenumber", "Employee Number cannot be empty.")});
    r.insert("WOMAIN", {notEmpty("cwopriorid", "Priority can not be empty.")});
    r.insert("WOPRIOR", {notEmpty("cpriorcode", "Priority Code cannot be empty.")});
    r.insert("WOPROJ", {notEmpty("cprojno", "Project No. cannot be empty.")});
    r.insert("WOSCHDET", {notEmpty("cwocodeid", "Work Code can not be empty."),
                          notEmpty("cwoempid", "Employee can not be empty."),
                          notEmpty("cwopriorid", "Priority can not be empty.")});
    r.insert("WOVEHMN", {notEmpty("cidnum", "Regestration ID cannot be empty."),
                         notEmpty("clicense", "License No. cannot be empty.")});
    return r;
}

} // namespace

// The name is changed to upper case but not trimmed, so "tenant" finds its rules while "tenant "
// with a trailing blank gives nullptr. The caller must test for nullptr and must not delete the
// result, which belongs to the static hash.
const QList<FieldRule>* fldvalidationrules(const QString& table) {
    // Initialised once, on the first call, and const from then on. No insert can move the entries,
    // so the pointers handed out stay valid for the rest of the program.
    static const QHash<QString, QList<FieldRule>> rules = makeRules();
    const auto it = rules.constFind(table.toUpper());
    // The address is taken from the iterator, which refers to the stored list. QHash::value would
    // return a copy, and a pointer to that would dangle.
    return it == rules.constEnd() ? nullptr : &it.value();
}
