#pragma once
// aqvwizardform: the wizard form of the three analysis wizards. To the wizard base
// (controls/cwizardform.h) it adds the user's selections across all pages, one close rule, the
// page caption and page help, and the Save Screen, Print Screen and Directions buttons.
//
// Selections: saveformselectionsdata(group), restoreformselectionsdata(group),
// clearformselectionsdata(group) and setformdefaults() run the page operation of the same name
// (aqvwizardpage) on every page of apages, in page order; pages outside apages are never touched.
//
// The close rule, for Finish, Cancel and Esc alike (Finish asks no page): "Do you want to save
// current selections?" with Yes, No and Cancel.
//   Yes     the selections of the state shown are stored first (its name as the group in a run
//           over several states, the group "" with one state or none), then the selections
//           file is written (csavefileext: "dt1", "dt2" in the crash-cost wizard) to the file
//           the user names; the wizard closes once it is written. A cancelled or failed save
//           keeps the wizard open, with everything the user typed.
//   No      the wizard closes, nothing is written.
//   Cancel  the wizard stays on its page, nothing changed.
// The program's wizards write nothing to a database: their data environment holds the
// reference views, and no view is ever on their save list.
//
// The pages: after a page is shown the form takes its caption (cpagecaption) and, for a page
// with lallowpagehelp, shows its help button with the page's help id and topic. Next shows the
// start picture on the first page and the next picture on the others. Previous never asks the
// previous page's AllowAccess.
//
//   DoForm("VelkarForm");   // "Welcome to VELKAR"; Esc: the question; No: closed
#include "analysis/aqvcontrols.h"
#include "controls/awizardform.h"

class acalcmain;
class aqvwizardpage;

class aqvwizardform : public aWizardForm {
    Q_OBJECT
    Q_PROPERTY(QString csavefileext MEMBER csavefileext)
public:
    explicit aqvwizardform(QWidget* parent = nullptr);

    void Load() override;
    bool Init(const std::optional<QVariant>& parameter) override;
    void Destroy() override;
    void KeyPress(int nKeyCode, int nShiftAltCtrl) override;

    void saveformselectionsdata(const QString& group);
    void restoreformselectionsdata(const QString& group);
    void clearformselectionsdata(const QString& group);
    void setformdefaults();
    // The close question; answers 6 (Yes, and the file written), 7 (No) or 2 (Cancel, or a
    // save that did not happen).
    int saveuserselections();

    void refreshprevnext() override;
    void refreshpage() override;
    void finishclick() override;
    void cancelclick() override;
    QList<UpdateCursor> updatecursors() override { return {}; }

    // The wizard's calculator; null in a wizard without one.
    virtual acalcmain* calculator() const { return nullptr; }
    // Several states are analysed (the calculator's lmultistateselected).
    bool multistate() const;
    // The state whose pages are shown (the calculator's cselectedstate); empty before one is.
    QString selectedstate() const;
    // Page n as a page of the program's layer; null for another kind of page.
    aqvwizardpage* qvpage(int n) const;

    QString csavefileext = QStringLiteral("dt1");

    aqvhelpbutton* cmdPageHelp = nullptr;
    aqvcommandbutton* cmdSaveImage = nullptr;
    aqvcommandbutton* cmdPrintScreen = nullptr;
    aqvcommandbutton* cmdDirections = nullptr;

protected:
    void layoutpage() override;
    virtual void directionsclick() {}
    // Finish, Cancel and Esc.
    void closerule();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeextras();
    QString m_confirm; // SET CONFIRM as it was before the wizard
};
