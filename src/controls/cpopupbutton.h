#pragma once
// cpopupbutton: the picture button beside a lookup text box on a record form. A click drops the
// form's pick list (the member oPopupList, a csearchpopup added by the first popup button
// clicked and reused by every other) just under (lupordown) or over the linked box, showing
// columncount columns ccolumn1.. of the lookup cursor calias. Choosing a row shows the row's
// display value (the box's cdisplayfield) in the box and writes the chosen value into the
// record's field the box stands for (its cboundfield) unless the box is display-only; closing
// without a choice writes nothing; the box gets the focus back either way.
//
// Column widths: a column is as wide as its field's declared width in average characters of the
// button's font, at least 50 pixels. When they fit beside nscrollbarwidth in the popup (320),
// the grid shows only its vertical scroll bar and each column gets an equal share of what is
// left of the grid's 314 pixels (a share that may be a few pixels negative); otherwise both scroll
// bars show and the widths stay.
//
//   columns of 2 and 20 characters, 6 pixels a character, nscrollbarwidth 36:
//   widths 50 and 120, 170 + 36 <= 320, each column gains (314 - 206) / 2: 104 and 174
//
// New and Edit of the popup open cformtorun through DoForm: New on a new record
// (goApp->lopenforminnewmode), Edit on the row whose ckeyfieldname the popup handed over in
// goApp->cKeyFieldName and cKeyFieldValue. A form the user may not open hides both.
#include "core/basecontrols/ccommandbutton.h"
#include "platform/value/value.h"

class csearchpopup;
class CBaseForm;

class cpopupbutton : public cCommandButton {
    Q_OBJECT
    Q_PROPERTY(QString calias MEMBER calias)
    Q_PROPERTY(int columncount MEMBER columncount)
    Q_PROPERTY(QString ccolumn1 MEMBER ccolumn1)
    Q_PROPERTY(QString ccolumn2 MEMBER ccolumn2)
    Q_PROPERTY(QString ccolumn3 MEMBER ccolumn3)
    Q_PROPERTY(QString ccolumn4 MEMBER ccolumn4)
    Q_PROPERTY(QString cheader1 MEMBER cheader1)
    Q_PROPERTY(QString cheader2 MEMBER cheader2)
    Q_PROPERTY(QString cheader3 MEMBER cheader3)
    Q_PROPERTY(QString cheader4 MEMBER cheader4)
    Q_PROPERTY(bool ldisplayheaders MEMBER ldisplayheaders)
    Q_PROPERTY(int nboundcolumn MEMBER nboundcolumn)
    Q_PROPERTY(QString clinkedobj MEMBER clinkedobj)
    Q_PROPERTY(bool lupordown MEMBER lupordown)
    Q_PROPERTY(bool lalignment MEMBER lalignment)
    Q_PROPERTY(int nheight MEMBER nheight)
    Q_PROPERTY(QVariant creturnvalue READ returnvariant WRITE setreturnvariant)
    Q_PROPERTY(int nscrollbarwidth MEMBER nscrollbarwidth)
    Q_PROPERTY(bool lnewbutton MEMBER lnewbutton)
    Q_PROPERTY(bool leditbutton MEMBER leditbutton)
    Q_PROPERTY(bool lsearchbutton MEMBER lsearchbutton)
    Q_PROPERTY(QString cformtorun MEMBER cformtorun)
    Q_PROPERTY(QString ckeyfieldname MEMBER ckeyfieldname)
    Q_PROPERTY(QString cversion MEMBER cversion)
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    explicit cpopupbutton(QWidget* parent = nullptr);

    bool Init() override;
    void Click() override;
    // The button's path from its form: "THISFORM.cntLookup.cmdPopup".
    Q_INVOKABLE QString getpath() const;
    // Called by the popup once it has hidden itself: 1 after a choice, 0 without one.
    Q_INVOKABLE virtual void AfterClose(int tnReplace = 0);
    // Opens cformtorun; false when there is none or it did not run (the rights or its Init
    // refused it), and then the new-record hand-over is withdrawn.
    Q_INVOKABLE virtual bool New(bool tlEditMode = false);
    Q_INVOKABLE virtual void Edit();

    // The pick list of the button's form; null before the first click of a popup button there.
    csearchpopup* popup() const;
    QObject* linkedbox() const;

    QString calias;
    int columncount = 1;
    QString ccolumn1, ccolumn2, ccolumn3, ccolumn4;
    QString cheader1, cheader2, cheader3, cheader4;
    bool ldisplayheaders = true;
    int nboundcolumn = 1;
    QString clinkedobj;
    bool lupordown = true;
    bool lalignment = true;
    int nheight = 0;
    rt::Value creturnvalue;
    int nscrollbarwidth = 0;
    bool lnewbutton = true;
    bool leditbutton = true;
    bool lsearchbutton = true;
    QString cformtorun;
    QString ckeyfieldname;
    QString cversion = QStringLiteral("1.02");
    QString Tag;

protected:
    CBaseForm* form() const;
    // Builds, sizes, places and shows the popup.
    void showpopup();
    // The popup added to a form that has none yet, and the name of the form's member.
    virtual csearchpopup* createpopup(QWidget* form) const;
    virtual QString popupname() const { return QStringLiteral("oPopupList"); }
    // Whether a form the user may not open hides New and Edit.
    virtual bool checksaccess() const { return true; }
    // The top of the popup's command buttons once the grid's height has changed.
    virtual int buttonstop(const QWidget* grid) const;
    // The look of the grid's headers.
    virtual void styleheaders(QWidget* grid) const { (void)grid; }
    // Whether the linked box's class makes its display field the popup's searched field.
    virtual bool searchesdisplayfield(const QString& boxClass) const;
    // The left of the button that right alignment lines the popup's right edge up with.
    virtual int alignmentleft() const;
    // Whether a chosen value that the bound field already holds is written again.
    virtual bool holds(const rt::Value& bound, const rt::Value& chosen) const;
    // After a choice has been written (or found already there).
    virtual void afterchoice(QObject* box) { (void)box; }
    virtual bool refreshesonclose() const { return true; }
    // The text of a column's control source: the field, with the alias in front when it has none.
    virtual QString columnsource(const QString& column) const;

private:
    QVariant returnvariant() const { return creturnvalue.toVariant(); }
    void setreturnvariant(const QVariant& v);
    void sizecolumns(csearchpopup* popup);
    void place(csearchpopup* popup);
    QString column(int n) const;
    QString header(int n) const;
};
