#pragma once
// cWizardForm: a modal form that shows one page at a time out of an ordered list of pages and
// walks them with four picture buttons: Cancel, Previous, Next and Finish.
//
// The model. apages holds the member names of the pages in page order; page n is apages[n - 1]
// (page numbers start at 1). The form keeps only the order, the number of the page shown
// (ncurrpage), the first page (nstartpage, 1) and the last page the user can reach (nmaxpage,
// the number of pages at Init; a page may lower or raise it while the wizard runs, never past
// the pages that exist). Each page decides for itself (cwizardpage): AllowNext and AllowPrior
// whether it may be left, AllowAccess whether it may be entered.
//
// The buttons follow the page numbers (refreshprevnext):
//   Previous  enabled unless ncurrpage is nstartpage
//   Next      enabled while ncurrpage is before nmaxpage
//   Finish    enabled only on nmaxpage (from the start in a wizard of one page)
//   Cancel    always enabled
//
// Page switching, each inside one click or one gopage() call, with the hourglass shown:
//   Next      current AllowNext, then page ncurrpage + 1's AllowAccess; both true: it is shown
//   Previous  current AllowPrior, then, unless lnoallowaccessonprevious, the previous page's
//             AllowAccess; both true: it is shown
//   gopage(n) current AllowNext, then page n's AllowAccess; n may be the page shown, which is
//             then entered again
//   Finish    current AllowNext, then save(); 0: exit()
//   Cancel    discard(), then exit(); no page is asked
// A refusal changes nothing (what a refusing target's predecessor stored in its AllowNext
// stays). A page number outside 1..nmaxpage, or an nmaxpage past the pages that exist, is a
// fault of the program: it is refused, written to the error log, and nothing moves.
//
// Life: Load fills apages (initializepagearray); Init sizes the form to its largest page plus
// the button row, runs the entry form's Init, sets nmaxpage, asks page 1's AllowAccess once (its
// answer does not stop the form) and shows it. While the wizard is active every toolbar of the
// application is off; they come on again when it goes. QueryUnload asks nothing. The record keys
// of the entry form do nothing here: Ctrl+S and Ctrl+D would save or delete a row of the data
// environment, which holds the views the pages read. Esc leaves through exit().
//
// Layout (refreshpage and every resize), with a spacing of 3 pixels: the page fills the form's
// width and its height less the button row; the four buttons, each as wide as Previous, end 3
// pixels from the right edge, 3 pixels below the page.
//
//   class TwoPageWizard : public cWizardForm {     // pages cntPage1, cntPage2 made as members
//       void initializepagearray() override { apages = {"cntPage1", "cntPage2"}; }
//   };
//   DoForm("TwoPageWizard");   // page 1: Previous off, Next on, Finish off
//   Next                       // cntPage1.AllowNext, cntPage2.AllowAccess: on page 2, the
//                              // last: Previous on, Next off, Finish on
//   Finish                     // cntPage2.AllowNext, save(), exit(): the wizard is gone
#include "controls/cwizardpage.h"
#include "forms/centryform.h"

#include <QStringList>

class cCommandButton;

class cWizardForm : public cEntryForm {
    Q_OBJECT
    Q_PROPERTY(int ncurrpage READ currentpage)
    Q_PROPERTY(int nstartpage MEMBER nstartpage)
    Q_PROPERTY(int nmaxpage READ nmaxpage WRITE setnmaxpage)
    Q_PROPERTY(bool lnoallowaccessonprevious MEMBER lnoallowaccessonprevious)
public:
    explicit cWizardForm(QWidget* parent = nullptr);

    void Load() override;
    bool Init(const std::optional<QVariant>& parameter) override;
    void Activate() override;
    void Destroy() override;
    bool QueryUnload() override { return true; }
    void KeyPress(int nKeyCode, int nShiftAltCtrl) override;

    // The hook that fills apages with the page member names in page order.
    virtual void initializepagearray() {}
    // Moves to page n by the page protocol; true when it moved.
    bool gopage(int n);
    virtual void refreshprevnext();
    virtual void refreshpage();
    void pagevisible(int n, bool visible);
    // The page's focus control (or the Next button) takes the focus, so that the control being
    // edited hands its value over, as the entry form's writebuffer does.
    bool writebuffer() override;
    // Reverts the buffered changes of the data environment's save list, without moving the focus
    // or the record pointer; nothing on a prototype form. Answers 0.
    int discard(bool tlallrows = false) override;

    // The button actions, as their clicks run them.
    virtual void nextclick();
    virtual void previousclick();
    virtual void finishclick();
    virtual void cancelclick();

    int currentpage() const { return ncurrpage; }
    int nmaxpage() const { return m_maxpage; }
    // Refused (logged, nothing changes) outside 1..the number of pages.
    bool setnmaxpage(int n);
    int pagecount() const { return int(apages.size()); }
    // Page n; null outside 1..pagecount() or for an element that names no page of the form.
    cwizardpage* page(int n) const;
    cwizardpage* currentpageobject() const { return page(ncurrpage); }
    // The number of the page with that member name; 0 when it is not in the order.
    int pagenumber(const QString& member) const;

    QStringList apages;
    int nstartpage = 1;
    bool lnoallowaccessonprevious = false;

    cCommandButton* cmdCancel = nullptr;
    cCommandButton* cmdPrevious = nullptr;
    cCommandButton* cmdNext = nullptr;
    cCommandButton* cmdFinish = nullptr;

    static constexpr int kSpacing = 3;

protected:
    // Lays the current page and the button row out (step 3 of refreshpage).
    virtual void layoutpage();
    void resizeEvent(QResizeEvent* event) override;
    // The members' Init, before the form's own: every page of the form (those of the order and
    // those held outside it) in the order they were made.
    virtual void initmembers();
    // Logs a fault of the program (a page number or maximum out of range) and answers false.
    bool programfault(const QString& what) const;
    int ncurrpage = 1;

private:
    // Hides the current page and shows page n as the current one.
    void switchto(int n);
    void sizetopages();
    int m_maxpage = 0;
};
