#pragma once
// csqlsearchpopup: the pick list of csqlpopupbutton, a csearchpopup that differs in three ways:
// the chosen value is always the lookup's field at nboundcolumn, whatever the linked box names;
// the search box looks rows up by a query that takes the typed text as a value (the first row
// by record number whose field begins with the text, in capitals and trimmed, or, for a number,
// whose value is at least the typed number), leaving the cursor where it was when none matches;
// and a record form's Esc does not treat it as its pick list, so Esc in it closes the form.
//
//   amounts 10, 20, 30: "25" finds the row of 30; "35" leaves the cursor where it was
#include "controls/csearchpopup.h"

class csqlsearchpopup : public csearchpopup {
    Q_OBJECT
public:
    explicit csqlsearchpopup(QWidget* parent = nullptr) : csearchpopup(parent) {}

    void getdata() override;

protected:
    void runsearch(const QString& typed) override;
    bool keepswithoutfield() const override { return false; }
};
