#pragma once
// QueryBuilder: the dialog in which the user composes the filter condition of a letter query:
// a field, an operator and a value added in turn ("Add in Query"), joined with And or Or,
// negated with Not, compared in capitals while Case is ticked; the condition verified; and the
// sort order chosen. It works in the data of the form that opens it: its condition box edits
// that form's current letter query row (v_letquery.mquery) directly, so Cancel does not undo
// what was added there.
//
// In: goApp's aDataFields (the fields offered), adatasources (the opener's cursors the fields
// come from, the first the main one) and uparameter1 (the order text). Out, after Ok with a
// valid condition: uparameter1, the chosen order.
//
// Every value goes in as a value of the field's type and nothing else:
//   NAME, "=", O'Neil, Case          UPPER(NAME) = UPPER('O''NEIL')
//   NAME, "In", a, b                 NAME In ('a',' b')
//   MOVED, "Between", 1/2/26,2/2/26  MOVED Between {^2026/01/02} AND {^2026/02/02}
//   RENT, "In", (100,200)            RENT In (100,200)
// A value that is not one (a text where a number belongs, an invalid date, 1e999) adds nothing.
// The condition is verified by the procedure hs8hcustqueryverif1: it must be a condition over the
// data sources' fields (rt::expr), or it is "Invalid Query".
#include "forms/cmodalform.h"

class ccombobox;
class ctextbox;
class ceditbox;
class coptiongroup;
class cCheckBox;
class cCommandButton;
class ordermoverlist;
namespace rt {
class DataSession;
}
namespace rt::ui {
class SessionControlSources;
}

class QueryBuilder : public cModalForm {
    Q_OBJECT
public:
    explicit QueryBuilder(QWidget* parent = nullptr);
    ~QueryBuilder() override;

    bool Init(const std::optional<QVariant>& parameter) override;
    // True when the condition passes; the message boxes as the user sees them.
    bool verifyquery(bool tldontshow = false);
    // The type code of the field in the first data source that has it; "U" when none has it.
    QString getfieldtype(const QString& tcfield) const;
    void addclick();
    void clearclick();
    void okclick();
    // The condition text changed: Verify only while there is one.
    void conditionchanged();

    QString cdatasourcesstr;

    ccombobox* cboFields = nullptr;
    ccombobox* cboOperators = nullptr;
    ctextbox* txtValue = nullptr;
    coptiongroup* opgAndOr = nullptr;
    cCheckBox* chkNot = nullptr;
    cCheckBox* chkCase = nullptr;
    ceditbox* edtQuery = nullptr;
    cCommandButton* cmdAdd = nullptr;
    cCommandButton* cmdClear = nullptr;
    cCommandButton* cmdVerify = nullptr;
    cCommandButton* cmdOk = nullptr;
    cCommandButton* cmdCancel = nullptr;
    ordermoverlist* cntOrderMoverList = nullptr;

private:
    // The value text for the field's type and the operator; nothing when it is not a value.
    std::optional<QString> writtenvalue(const QString& type, const QString& op, const QString& value,
                                        bool upper) const;
    void setcondition(const QString& text);

    rt::DataSession* m_opener = nullptr;
    std::unique_ptr<rt::ui::SessionControlSources> m_openerSources;
};
