#pragma once
// csearchpopup: the pick list that a popup button drops beside its text box: a read-only grid
// Grid1 over the lookup cursor, the buttons Exit, Search, Edit, Select and New, and the search
// box txtSearch, hidden until Search (or a letter typed in the grid) opens it. It lives on the
// form as the member oPopupList, added by the first popup button clicked and reused by every
// popup button of the form; everything it writes goes through the button that opened it, which
// it knows by its path from the form (cpopupbutton), as it knows the linked box (ctextbox).
//
//   Select, Enter or a double click in the grid: LostFocus(1): hidden, the chosen value into the
//     button's creturnvalue (getdata), the button's AfterClose(1) writes it into the record.
//   Exit, or Esc through the record form: LostFocus(): hidden, AfterClose(0), nothing written.
//   Search box, left with Enter or Tab: the first row (in the cursor's order) whose field begins
//     with the typed text, in capitals and without surrounding blanks ("mar" finds "Maryland"),
//     or, for a numeric field, whose value is the typed number; nothing found leaves the cursor
//     past its last row. Left in any other way, or while the form discards (Esc), no search.
#include "core/basecontrols/ccontainerwidget.h"
#include "platform/value/value.h"

class cCommandButton;
class ccursormodel;
class cgrid;
class ctextbox;
namespace rt {
class Cursor;
class DataSession;
} // namespace rt

class csearchpopup : public ccontainerwidget {
    Q_OBJECT
    Q_PROPERTY(QString ctextbox MEMBER ctextbox)
    Q_PROPERTY(QString cpopupbutton MEMBER cpopupbutton)
    Q_PROPERTY(int nboundcolumn MEMBER nboundcolumn)
    Q_PROPERTY(QString csearchfield MEMBER csearchfield)
    Q_PROPERTY(bool lsetfocustogrid MEMBER lsetfocustogrid)
public:
    explicit csearchpopup(QWidget* parent = nullptr);

    bool Init() override;
    // The popup's own sizes: 320 x 177, the grid 314 x 147, the command buttons at top 151.
    Q_INVOKABLE void getdefault();
    // The chosen row's value into the button's creturnvalue.
    Q_INVOKABLE virtual void getdata();
    // Refreshes the linked box, then closes without a choice.
    void close();
    // Hides the popup; with tnCall 1 the chosen value goes to the button first; then the
    // button's AfterClose(tnCall).
    Q_INVOKABLE void LostFocus(int tnCall = 0);
    // The enable notice of a page that is activated or deactivated: a shown popup hides, without
    // calling the button back.
    Q_INVOKABLE void UIEnable(bool lEnable);
    // Shows the lookup cursor's rows again, its current row as the grid's current row.
    Q_INVOKABLE void Refresh();

    // The rows of the grid's record source, in the form's data session.
    ccursormodel* rows() const { return m_rows; }
    rt::Cursor* lookup() const;
    rt::DataSession* session() const;
    // The button that opened the popup and the linked box, found by their paths; null when none.
    QObject* popupbutton() const;
    QObject* textbox() const;

    QString ctextbox;
    QString cpopupbutton;
    int nboundcolumn = 0;
    QString csearchfield;
    bool lsetfocustogrid = false;

    cgrid* Grid1 = nullptr;
    cCommandButton* cmdExit = nullptr;
    cCommandButton* cmdSearch = nullptr;
    ::ctextbox* txtSearch = nullptr;
    cCommandButton* cmdEdit = nullptr;
    cCommandButton* cmdSelect = nullptr;
    cCommandButton* cmdNew = nullptr;

    // Puts a cpopupgridtextbox into every column of the grid that has another cell.
    void setupcells();
    // What the grid's cells do (they turn keys and double clicks into the popup's buttons).
    void cellChosen();
    void cellTyped(int nKeyCode);
    void gridMoved(int row);

protected:
    // Moves the lookup cursor to the first visible row, in its order, that matches the typed
    // text; past its last row when none does.
    virtual void runsearch(const QString& typed);
    // Whether a field's value matches the typed text: a number equals the typed number, any
    // other value's text begins with the typed text (both trimmed, in capitals).
    static bool matches(const rt::Value& value, const QString& typed);
    // The leading number of a text, as the run time reads "25 km" (25) or "x" (0).
    static double leadingnumber(const QString& text);
    // Whether a search box left without a field to search keeps its text and searches nothing.
    virtual bool keepswithoutfield() const { return true; }
    // Hides and empties the search box.
    void closesearch();
    // The field part of csearchfield (after the dot).
    QString searchfieldname() const;

private:
    void editclick();
    void newclick();
    void searchclick();
    void searchgotfocus();
    void searchkey(int nKeyCode);
    void searchlostfocus();
    void placebuttons(int top);
    void bringtofront();
    void callbutton(const char* method, int argument = -1);

    ccursormodel* m_rows = nullptr;
    bool m_syncing = false;
    friend class PopupSearchBox;
    friend class PopupGrid;
};
