#pragma once
// csqlpopupbutton: the popup button of the query-based search boxes. It drops a csqlsearchpopup
// (or reuses whatever pick list the form already has) and differs from cpopupbutton in that:
// its path may be given in cfullpath; right alignment lines the popup up with the button's left
// within its own container; a chosen value is not written when the bound field begins with it
// (the ordinary comparison); after a choice it sets the linked box's ldatachange, so that the
// box stores its display text too when it is left; the popup is not refreshed on closing.
//
//   bound "Velkar", chosen "Vel": nothing written, ldatachange true
#include "controls/cpopupbutton.h"

class csqlpopupbutton : public cpopupbutton {
    Q_OBJECT
    Q_PROPERTY(QString cfullpath MEMBER cfullpath)
public:
    explicit csqlpopupbutton(QWidget* parent = nullptr) : cpopupbutton(parent) {}

    bool Init() override;
    void Click() override;
    // Builds, sizes, places and shows the popup.
    Q_INVOKABLE void lovdefine() { showpopup(); }

    QString cfullpath;

protected:
    csearchpopup* createpopup(QWidget* form) const override;
    bool searchesdisplayfield(const QString& boxClass) const override;
    int alignmentleft() const override { return x(); }
    bool holds(const rt::Value& bound, const rt::Value& chosen) const override;
    void afterchoice(QObject* box) override;
    bool refreshesonclose() const override { return false; }
};
