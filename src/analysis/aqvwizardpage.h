#pragma once
// aqvwizardpage: the base of every page of the analysis wizards. Besides the page protocol
// (cwizardpage) it keeps the user's choices on the page per group, so that a run over several
// states keeps each state's inputs apart.
//
// The page selections cursor "c" + member name + "Cur" (cGroup C(30), mObjName M, mValue M)
// holds one row per saveable control (SelectionsControl with lallowsave) and group: the state's
// name in a run over several states, "" otherwise. A page that keeps its own data instead
// (lallowsavespecialdata, the state selection page) creates its special data cursor
// "cSpecial" + member name + "Cur" in createspecialdatacursor. Both are made at Init in the
// form's data session and go with the form.
//
//   page->savepageselectionsdata("Ohio");      // Ohio's old rows go, one row per control added
//   ...the user changes the page for Iowa...
//   page->restorepageselectionsdata("Ohio");   // every control back to what Ohio had; a control
//                                              // without a row takes its "not found" value
//   page->clearpageselectionsdata("Virginia"); // West Virginia's rows stay
//   page->setpagedefaults();                   // controls with defaults take their udefault
//
// The page text block (savevalue, for the selections file): the rows of the page's cursor in
// order, each field converted by convtypelentostr and trimmed, followed by a TAB, every row
// followed by CR LF. restorevalue empties the cursor and reads such a block back.
#include "analysis/aqvcontrols.h"
#include "controls/awizardpage.h"

namespace rt {
class Cursor;
class DataSession;
} // namespace rt

class acalcmain;

class aqvwizardpage : public awizardpage, public SelectionsControl {
    Q_OBJECT
    Q_PROPERTY(QString cpagecaption MEMBER cpagecaption)
    Q_PROPERTY(bool lallowpagehelp MEMBER lallowpagehelp)
public:
    explicit aqvwizardpage(QWidget* parent = nullptr);

    // The cursors, as the flags say, and the page's controls' own Init.
    bool Init() override;
    void initcontrol() override { Init(); }

    void savepageselectionsdata(const QString& group);
    void restorepageselectionsdata(const QString& group);
    void clearpageselectionsdata(const QString& group);
    void setpagedefaults();
    QString savevalue() const override;
    void restorevalue(const std::optional<QString>& stored) override;
    // A block whose numeric fields all hold numbers (isselectionnumber).
    bool acceptsvalue(const QString& stored) const override;
    void createpageselectionscursor(const QString& name);
    virtual void createspecialdatacursor(const QString& name) { (void)name; }
    void setformcaption();
    // The wizard's calculator, the one carrier of data between the pages; null on a wizard
    // without one.
    acalcmain* calculator() const;

    // The cursor the page text block is made of: the page selections cursor, else the special
    // data cursor; null when the page keeps neither.
    rt::Cursor* blockcursor() const;
    rt::Cursor* pageselectionscursor() const;

    bool lallowsavepageselections = true;
    bool lallowsavespecialdata = false;
    QString cpageselectionscursor;
    QString cspecialdatacur;
    QString cpagecaption;
    bool lallowpagehelp = true;
    aqvhelpbutton* cmdPageHelp = nullptr;

private:
    rt::DataSession* session() const;
};
