#pragma once
// clistentryform: a record form with two pages in one window: a List page with a read-only grid
// of the records (cOptionPage.Page1.grdList, cells CListFormTextBox) and its type-ahead search
// box, and an Entry page with the fields of the current record. The record operations are the
// entry form's, on two named cursors: the moves move clistcursor (the grid's), the record edited
// is cmaincursor's; there is no key list. Its save is the entry form's, field rules and change
// log included, and a failed one answers -6 or the error's number (no "NOT SAVED" after the
// error's own message). Its toolbar cfiltnavtoolbar keeps the moves, New, Discard, Delete, Save,
// List and Exit; Find, which has nothing to find here, is not on it.
//
// List (the List button, or the List page chosen) hides Top, Prior, Next and Bottom; the Entry
// page shows them again; either way the form is refreshed for the current row.
//
//   class Bugs : public clistentryform { cmaincursor = clistcursor = "v_Bugs"; ... };
//   next();   // the grid and the Entry page move to the next bug together
#include "forms/centryform.h"

class TypeAheadBox;
class cgrid;
class cpageframe;
class cLabel;

class clistentryform : public cEntryForm {
    Q_OBJECT
    Q_PROPERTY(int ncolumn MEMBER ncolumn)
    Q_PROPERTY(int ncurrentrec MEMBER ncurrentrec)
    Q_PROPERTY(bool labouttoleavegrid MEMBER labouttoleavegrid)
    Q_PROPERTY(bool lallowedit MEMBER lallowedit)
    Q_PROPERTY(int nrecordno MEMBER nrecordno)
public:
    explicit clistentryform(QWidget* parent = nullptr);

    bool Init(const std::optional<QVariant>& parameter) override;
    void Activate() override;
    void requiredbuttons() override;

    Q_INVOKABLE void list();
    Q_INVOKABLE void entry();
    Q_INVOKABLE void search();
    // Shows the Entry page for the current row while lallowedit is set; nothing otherwise.
    Q_INVOKABLE void edit(const QString& tcformname = QString());

    // The record operations where this form differs from the entry form.
    Q_INVOKABLE int discard(bool tlallrows = false) override;
    Q_INVOKABLE int save(bool tlallrows = false, bool tlforce = false) override;
    Q_INVOKABLE int delete_() override;
    Q_INVOKABLE int exit() override;
    void afternew() override;
    bool writebuffer() override { return true; }
    bool ischanged(const QString& tcalias) override;
    void erroruniqueindexviolated(bool tlskipmessage = false) override;
    QString getmaindatasourcealias() override;
    QString getalias() override;
    int requery() override { return CBaseForm::requery(); }

    cLabel* cSetFocus = nullptr;
    cpageframe* cOptionPage = nullptr;
    cgrid* grdList = nullptr;          // on Page1
    TypeAheadBox* txtSearch = nullptr; // on Page1; it keeps the field searched and the last value

    QString cmaincursor;
    QString clistcursor;
    QString ckeyfieldname;
    bool lallowedit = false;
    int ncolumn = 1;
    int ncurrentrec = 0;
    bool labouttoleavegrid = false;
    int nrecordno = 0;
    int nstoreamount = 0;

protected:
    QWidget* page(int number) const;

private:
    void movingbuttons(bool shown);
    void placeonhandedkey(rt::Cursor* cursor, bool displayOnly);
    // While set, the form's alias is cmaincursor (delete, save and exit work on it).
    bool m_onmain = false;
    bool m_switching = false;
};
