#pragma once
// cfiltercontainer: one row of the filter set-up form's Filter page: the caption of a field of the
// list, an operator, the "Case" and "NOT" toggles and one or two value controls. It writes its row
// as one condition of the filter string format and reads such a condition back into its controls.
// The typed containers (ctextboxfiltercontainer and the others) give it its value controls; a
// concrete container of a list form names the field, its type and its caption.
//
// The condition, in the SQL form (every value a literal of the field's type):
//   owner.ccity, LIKE, Bos%                     ( OWNER.CCITY LIKE 'Bos%' )
//   the same with NOT and Case                  (! UPPER(OWNER.CCITY) LIKE 'BOS%' )
//   nrent BETWEEN 900 and 500                   ( NRENT BETWEEN 500.00 AND 900.00 )
//   IS NULL                                     ( FIELD IS NULL )
//   a date / an empty date                      ( DMOVEIN = {^2026/12/27} ) / {/}
//   a date with SQL Server data                 CONVERT(datetime, '2026/12/27', 120)
//   a logical                                   ( LFLAG = .T. )
//   ALL                                         the empty text: no condition
// and, while the form's lFilterForView is set, BETWEEN and LIKE as calls:
//   ( BETWEEN(NRENT, 500.00, 900.00 )  )        (! LIKE('BOS*', UPPER(OWNER.CCITY) )  )
// where a closing "%" of the typed value becomes "*" and a value without it is the pattern as
// typed: Boston gives ( LIKE('Boston', OWNER.CCITY )  ).
// A text is trimmed (the unfilled tail of its mask cut first), upper-cased under Case and written
// between single quotes, a quote inside it doubled; a number with two decimals. A number that is
// not finite (1e999 typed) is no value: building the condition throws rt::Error NumericOverflow
// and nothing is written.
//
// Reading back (setfiltervalues) takes a piece as the collection hands it over, without its outer
// parentheses ("! UPPER(ALIAS.FIELD) = 'ABC'"): NOT, Case, the operator and the values.
#include "core/basecontrols/ccontainerwidget.h"
#include "platform/value/value.h"

class QHBoxLayout;
class ccombobox;
class cCheckBox;
class cLabel;

class cfiltercontainer : public ccontainerwidget {
    Q_OBJECT
    Q_PROPERTY(QString cfieldname MEMBER cfieldname)
    Q_PROPERTY(QString cfieldtype MEMBER cfieldtype)
    Q_PROPERTY(QString cobjectname1 MEMBER cobjectname1)
    Q_PROPERTY(QString cobjectname2 MEMBER cobjectname2)
    Q_PROPERTY(QString cvalue1popupobject MEMBER cvalue1popupobject)
    Q_PROPERTY(QString cvalue2popupobject MEMBER cvalue2popupobject)
    Q_PROPERTY(QString cfilterstring MEMBER cfilterstring)
    Q_PROPERTY(QString cordercaption MEMBER cordercaption)
    Q_PROPERTY(bool lallowordering MEMBER lallowordering)
    Q_PROPERTY(bool laccessmatchcasebutton MEMBER laccessmatchcasebutton)
    Q_PROPERTY(bool lcalculatedfield MEMBER lcalculatedfield)
    Q_PROPERTY(bool lgeneratecursorfilter MEMBER lgeneratecursorfilter)
public:
    explicit cfiltercontainer(QWidget* parent = nullptr);

    Q_INVOKABLE bool Init() override;
    Q_INVOKABLE void buildfilterstring(bool tldontaddalias = false);
    Q_INVOKABLE void setfiltervalues();
    Q_INVOKABLE void refreshfilterobjects();
    QString getvalue(const QString& tcobject, bool tlcase, bool tlemptydatewarning);
    void initializeobjectdefaults();
    void splitfilterstring();
    void setvalue(const QString& tcobject, const QString& tcvalue);

    // The operator chosen ("ALL", "=", ... "BETWEEN"), and choosing one from code.
    QString chosenoperator() const;
    void chooseoperator(const QString& op);
    // The operators the list offers, in order.
    QStringList operators() const;
    // Whether the Case toggle takes effect now: offered (visible) and enabled.
    bool caseapplies() const;
    // The value control of that name; null when the container has none.
    QWidget* valuecontrol(const QString& name) const;
    // The value a value control holds, as the control holds it (a combo box: its shown text).
    rt::Value rawvalue(const QString& name) const;

    QString cfieldname;
    QString cfieldtype = QStringLiteral("C");
    QString cobjectname1, cobjectname2;
    QString cvalue1popupobject, cvalue2popupobject;
    QString cfilterstring;
    QString cordercaption;
    bool lallowordering = true;
    bool laccessmatchcasebutton = true;
    bool lcalculatedfield = false;
    bool lgeneratecursorfilter = false;

    cLabel* lblFldCaption = nullptr;
    ccombobox* cboOperator = nullptr;
    cCheckBox* chkMatchCase = nullptr;
    cCheckBox* chkNot = nullptr;
    cLabel* lblAnd = nullptr;

protected:
    // Places the value controls and their popups in the row; the typed containers call it.
    void addvaluecontrols(QWidget* value1, QWidget* popup1, QWidget* value2, QWidget* popup2);

private:
    void filloperators();
    void setcontrolvalue(QWidget* control, const rt::Value& value);
    bool sqlserver() const;
    QString expressionfield(bool tldontaddalias) const;

    QHBoxLayout* m_row = nullptr;
    bool m_filled = false;
    QString m_setasidemask; // the first value box's mask, set aside while LIKE is chosen
    bool m_maskaside = false;
    // What splitfilterstring read: the operator and the value texts.
    QString m_readoperator, m_readvalue1, m_readvalue2;
};
