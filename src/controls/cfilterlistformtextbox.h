#pragma once
// CFilterListFormTextBox: the cell of the filter forms' list grid (cfilterform), named
// "ListText" in every column. It is a CListFormTextBox but for two things: only a digit or a
// letter starts the search ("+" and "-" are typed as any other key), and a right click keeps the
// framework text box's menu (the calculator on a numeric column).
#include "controls/clistformtextbox.h"

class CFilterListFormTextBox : public CListFormTextBox {
    Q_OBJECT
public:
    explicit CFilterListFormTextBox(QWidget* parent = nullptr) : CListFormTextBox(parent) {}

    void RightClick() override { ctextbox::RightClick(); }

protected:
    bool startssearch(int nKeyCode) const override;
};
