#pragma once
// cpopupbuttonold: the earlier form of cpopupbutton, kept for forms made with it. It differs in
// that: the popup member is named after cpopup and caddwhere holds the form; a click makes no
// prototype-form test, shows the headers white on navy, always searches the linked box's
// display field and always puts the alias before a column's field; after a change of nheight
// the command buttons go to the grid's height; right alignment uses the button's left within
// its own container; New and Edit follow the properties alone (no access check), New never
// asks for a new record, and Edit hands the key over itself; and closing acts only after a
// choice and only for a box of class csearchtextbox itself: it shows the display field, writes
// the choice into the bound field without comparing (unless display-only) and focuses the box.
#include "controls/cpopupbutton.h"

class cpopupbuttonold : public cpopupbutton {
    Q_OBJECT
    Q_PROPERTY(QObject* caddwhere MEMBER caddwhere)
    Q_PROPERTY(QString cpopup MEMBER cpopup)
public:
    explicit cpopupbuttonold(QWidget* parent = nullptr) : cpopupbutton(parent) {}

    void Click() override;
    void AfterClose(int tnReplace = 0) override;
    bool New(bool tlEditMode = false) override;
    void Edit() override;

    QObject* caddwhere = nullptr;
    QString cpopup = QStringLiteral("oPopupList");

protected:
    QString popupname() const override { return cpopup.trimmed(); }
    bool checksaccess() const override { return false; }
    int buttonstop(const QWidget* grid) const override;
    void styleheaders(QWidget* grid) const override;
    bool searchesdisplayfield(const QString& boxClass) const override;
    int alignmentleft() const override { return x(); }
    QString columnsource(const QString& column) const override;
};
