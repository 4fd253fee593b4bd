#pragma once
// cAskUserChoice: a modal question with up to four answers as buttons and no close box, opened
// as DoForm("cAskUserChoice", array) with the array {caption, message, option 1, ...}. The
// buttons in use are centred in one row, 10 pixels apart; the others are hidden. A click on
// button n closes it; afterwards goApp->uparameter1 holds n, or 0 when it ended otherwise (Esc,
// or the program closing its forms).
// More than four options: "Options can not exceed :          4" and the dialog does not open.
//
//   QVariantList a{"Bug List", "Report Option", "Print", "Preview"};
//   DoForm("cAskUserChoice", QVariant::fromValue(&a));   // user clicks Preview
//   goApp->uparameter1 == 2
#include "forms/cmodalform.h"

#include <QList>

class cCommandButton;
class cLabel;

class cAskUserChoice : public cModalForm {
    Q_OBJECT
public:
    explicit cAskUserChoice(QWidget* parent = nullptr);
    bool Init(const std::optional<QVariant>& parameter) override;
    void Destroy() override;

    int nmaxbuttons = 4;
    int nspacebetweenbuttons = 10;
    int nbuttoncount = 0;
    int nreturnvalue = 0;
    QList<cCommandButton*> buttons; // cmdOption1 to cmdOption4
    cLabel* lblMessage = nullptr;
};
