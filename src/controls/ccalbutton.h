#pragma once
// ccalbutton: the small picture button beside a date box that drops a month calendar under or
// over the box; the day chosen there goes back into the box and into dDate.
//
// cdatetextbox names the box as an object path. A path relative to the button is rewritten on
// the first click into the path from the form, so that it holds from anywhere on the form:
//
//   button in cntDates, cdatetextbox "this.Parent.txtValue1"
//   click -> cdatetextbox == "THISFORM.cntDates.txtValue1", the calendar opens on the box's date
//
// A box left empty is given today first. The calendar is the form's member oCalander
// (ccalander), or oCalanderSmall (csmallcalander) when lsmallcalander is set, made by the first
// button of the form that needs it and shared by all of them. It opens 2 pixels below the box
// (lupordown) or above it, with its left edge on the box's left edge (lalignment) or its right
// edge on the button's right edge, moved by nhorizontal and nvertical.
//
// A missing or wrong link is a fault of the form's design: the click says so in a wait window
// and does nothing else.
#include "core/basecontrols/ccommandbutton.h"

#include <QDate>
#include <QPointer>

class ccalander;
class ctextbox;

class ccalbutton : public cCommandButton {
    Q_OBJECT
    Q_PROPERTY(QString cdatetextbox MEMBER cdatetextbox)
    Q_PROPERTY(bool lsmallcalander MEMBER lsmallcalander)
    Q_PROPERTY(bool lupordown MEMBER lupordown)
    Q_PROPERTY(bool lalignment MEMBER lalignment)
    Q_PROPERTY(int nhorizontal MEMBER nhorizontal)
    Q_PROPERTY(int nvertical MEMBER nvertical)
    Q_PROPERTY(QDate dDate MEMBER dDate)
public:
    explicit ccalbutton(QWidget* parent = nullptr);

    void Click() override;
    // The button's own path from the form: "THISFORM", each container, the button.
    Q_INVOKABLE QString getpath() const;
    // Runs after the calendar has put the chosen date into dDate; for subclasses to fill.
    Q_INVOKABLE virtual void MyCode() {}

    QString cdatetextbox;
    bool lsmallcalander = false;
    bool lupordown = true;
    bool lalignment = true;
    int nhorizontal = 0;
    int nvertical = 0;
    // Where the calendar is added: the form, always (each click sets it back).
    QPointer<QWidget> caddwhere;
    QDate dDate;

private:
    ctextbox* linkedbox();
    ccalander* calendar();
    void place(ccalander* calendar, const ctextbox* box) const;
};
