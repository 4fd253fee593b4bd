#pragma once
// printmemocommandbutton: "Print Note", the button that prints one note of a record: an
// identifier (a tenant's name, a unit's address) and the note itself, under a report header.
// The holder sets the three captions and two expressions over the form's views, which are
// evaluated when the button is pressed:
//
//   button.creportheader = "Tenant Notes";   button.cidentifiercaption = "Tenant";
//   button.cnotecaption = "Note";            button.cidentifiervalue = "v_tenant.cname";
//   button.cnotevalue = "v_tenant.mnote";
//   Click   // cursor cPrnNote (midentif, mnote) of the current tenant, printed through the
//           // layout cPrnNote of the housing common folder to the current printer, no dialog
//
// The layout reads the report variables pcreportheader, pcidentifiercaption and pcnotecaption.
// The work area selected before is selected again afterwards. A missing or unready printer gives
// the program's printer message; a layout that is not in the common folder is named in a message.
#include "controls/housingcontrols.h"

class printmemocommandbutton : public acommandbutton {
    Q_OBJECT
    Q_PROPERTY(QString creportheader MEMBER creportheader)
    Q_PROPERTY(QString cidentifiercaption MEMBER cidentifiercaption)
    Q_PROPERTY(QString cnotecaption MEMBER cnotecaption)
    Q_PROPERTY(QString cidentifiervalue MEMBER cidentifiervalue)
    Q_PROPERTY(QString cnotevalue MEMBER cnotevalue)
public:
    explicit printmemocommandbutton(QWidget* parent = nullptr);
    void Click() override;

    QString creportheader;
    QString cidentifiercaption;
    QString cnotecaption;
    QString cidentifiervalue;
    QString cnotevalue;

private:
    // The value of an expression over the current rows of the form's views; the empty text for
    // none (a fault of the expression goes to the program's error handler).
    QString evaluated(const QString& expression) const;
};
