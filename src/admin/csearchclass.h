#pragma once
// csearchclass: the two-condition query builder. Each of its two rows is a field, an operator
// and a value; "And" or "Or" joins them and "Case Sensitive" applies to both. searchexpr() gives
// the filter as a condition text of the expression language, written through rt::expr's Builder
// and Printer (the compact style: no blanks inside a condition), for the work area that was
// selected when the builder was made.
//
// The fields offered are the cursor's fields that its base table has and that the database
// gives a caption; the base table is found through the catalogue, from the view the cursor was
// opened on down through every source whose name contains "V_" (a view) to the table below.
// Without a base table Init shows "Filter not allowed" until a key is pressed and refuses.
//
// A typed value is only ever a literal of its field's type:
//   NAME C, "equals", smith, case cleared     UPPER(ALLT(NAME))=UPPER([smith])
//   NAME C, "in", a, b, case ticked           INLIST(NAME,[a],[ b])
//   RENT N, "between", 500,900                BETWEEN(RENT,500.0000,900.0000)
//   RENT N, "equals", 9,99                    RENT=999.0000
//   LFLAG L, "equals", n / yes / .F.          !LFLAG / LFLAG / LFLAG=.F.
//   LFLAG L, "not equals", yes / 0            LFLAG<>.T. / LFLAG<>.F.
//   LFLAG L, "equals", maybe                  refused: an rt::Error the search form shows
//   NOTES M, "contains", abc, case cleared    AT(UPPER([abc]),UPPER(ALLT(NOTES)))>0
//   BORN D, "more than", 12/27/2026           BORN>{12/27/2026}
// Two conditions: first AND second (OR when "Or" is chosen), without parentheses.
#include "platform/expr/node.h"

#include <QFrame>
#include <QList>
#include <memory>

class ccombobox;
class ctextbox;
class coptiongroup;
class cCheckBox;
class cLabel;

namespace rt {
class DataSession;
}

class csearchclass : public QFrame {
    Q_OBJECT
    Q_PROPERTY(bool remotedelimeter MEMBER remotedelimeter)
public:
    // One offered field: caption, field name (as the run time reports it, in capitals) and the
    // run time's type letter.
    struct Caption {
        QString caption;
        QString field;
        QString type;
    };

    explicit csearchclass(QWidget* parent = nullptr);

    virtual bool Init();
    Q_INVOKABLE QString searchexpr() const;
    QString searchitem(const ccombobox* fields, const ccombobox* operators, const ctextbox* value) const;
    QString dataexpr(const QString& type, const QString& value) const;

    QList<Caption> acaptions;
    // Character literals between double quotes in place of square brackets.
    bool remotedelimeter = false;

    ccombobox* cboFields1 = nullptr;
    ccombobox* cboFields2 = nullptr;
    ccombobox* cboOperators1 = nullptr;
    ccombobox* cboOperators2 = nullptr;
    ctextbox* txtExpr1 = nullptr;
    ctextbox* txtExpr2 = nullptr;
    coptiongroup* optgrpAndOr = nullptr;
    cCheckBox* chkCaseSensitive = nullptr;
    QList<cLabel*> labels; // label1 ... label6

private:
    using NodePtr = std::unique_ptr<rt::expr::Node>;
    NodePtr item(const ccombobox* fields, const ccombobox* operators, const ctextbox* value) const;
    NodePtr written(const QString& type, const QString& value) const;
    NodePtr logicalItem(const QString& field, int op, const QString& value) const;
    bool caseSensitive() const;
    void operatorChosen(const ccombobox* operators, ctextbox* value);

    rt::DataSession* m_session = nullptr;
};
