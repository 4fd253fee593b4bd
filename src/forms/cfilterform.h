#pragma once
// cfilterform: the three-page record form over a query. The Search page holds the controls of the
// query's parameters and Execute; the List page a read-only grid over the list cursor the query
// procedure leaves (ccursorname, with the record key cid); the Entry page the controls of the
// record of the current list row, bound to the entry view (the data environment's first cursor,
// run with vp_cid for that row). The toolbar cfiltnavtoolbar shows each page's own buttons; List
// and Find switch pages.
//
// The query is a procedure of the query registry (core/data/queryregistry.h) named by
// sqlfunction, run with the parameter table laviewpara: per row the parameter's name, its
// default, the Search page control that holds the user's value, and the value passed last. At
// load the defaults are passed; Execute passes the controls' values (an empty one as the empty
// text). The result is the list cursor, writable: a saved record's values are written back into
// its list row (lalistpara: per row a field of the list cursor and where its value comes from, a
// field of the entry view or a function of the form), a new record's row appended, but only
// after the save went through.
//
// The record operations are the entry form's (forms/recordoperations.h) made for a form whose
// rows are chosen in a list: the moves move the list cursor and bring the entry view to its row;
// new appends to the entry view and shows the Entry page; delete deletes the entry view's record
// and its list row; a failed save answers -6 or the error's number and shows no "NOT SAVED";
// exit on the Entry page goes back to the List page, elsewhere it closes the form. New mode (the
// opener's lopenforminnewmode, or a mode argument beginning with a capital "N") opens on a new
// record and never shows the List or Search page; there Exit and Esc ask, as every entry form
// does, before they drop what was typed. Display only shows the handed record with only Exit.
//
//   class BugFinder : public cfilterform { sqlfunction = "BugsOfProject"; ccursorname = "c_found";
//       laviewpara = {{"vp_project", "", "txtProject"}}; ... };
//   Execute with "Velkar" typed: the List page shows the Velkar bugs; Edit: the Entry page on the
//   current one; Save: its list row shows the change.
#include "forms/centryform.h"

#include <functional>

class TypeAheadBox;
class cgrid;
class cpageframe;
class ctextbox;
class cCommandButton;

class cfilterform : public cEntryForm {
    Q_OBJECT
    Q_PROPERTY(int ncolumn MEMBER ncolumn)
    Q_PROPERTY(int ncurrentrec MEMBER ncurrentrec)
    Q_PROPERTY(bool labouttoleavegrid MEMBER labouttoleavegrid)
    Q_PROPERTY(bool llistpage MEMBER llistpage)
    Q_PROPERTY(bool newrecord MEMBER newrecord)
    Q_PROPERTY(bool lallowedit MEMBER lallowedit)
    Q_PROPERTY(bool lallowdisplay MEMBER lallowdisplay)
    Q_PROPERTY(bool lallowsearch MEMBER lallowsearch)
public:
    // A query parameter: its name, its default, the Search page control of the user's value,
    // and the value passed last.
    struct ViewParameter {
        QString name;
        rt::Value defaultValue;
        QString control;
        rt::Value last;
    };
    // A field of the list cursor written after a save: from a field of the entry view
    // (alias.field), or from a function of the form.
    struct ListField {
        QString field;
        QString source;
        std::function<rt::Value(cfilterform&)> compute;
    };
    // One column of the saved grid definition.
    struct ColumnDefinition {
        QString controlSource;
        int fontSize = 0;
        QString name;
        int width = 0;
        int headerAlignment = 0;
        QString caption;
        QString headerName;
        QString cellBackColour;
        int cellBorder = 0;
        int cellFontSize = 0;
        QString cellTextColour;
        int cellMargin = 0;
        QString cellName;
        QString cellFormat;
        QString cellInputMask;
    };

    explicit cfilterform(QWidget* parent = nullptr);

    bool Init(const std::optional<QVariant>& parameter) override;
    void Activate() override;
    int requery() override { return 0; }
    // The moves move the list cursor.
    QString getmaindatasourcealias() override { return ccursorname; }
    void requiredbuttons() override;
    void refreshform(const QString& tcEofBof = QString()) override;

    // The pages.
    Q_INVOKABLE void list();
    Q_INVOKABLE void entry();
    Q_INVOKABLE void find();
    Q_INVOKABLE void edit(const QString& tcformname = QString());
    Q_INVOKABLE void display();
    Q_INVOKABLE void search();
    void checkinitial();
    void checkbutton(const QString& lcbuttonname = QString(), const QString& lcbuttonflag = QString(),
                     std::optional<bool> llbuttonenable = std::nullopt);
    // Runs the query (with the Search page's values when llflag); false when no list cursor came
    // of it (reported, and the form closed).
    bool sqlproc(bool llflag = false);
    void executeclick();
    void getgrdinformation();
    void griddefination();
    void requery1tomany() override;
    void repllistvalue();

    // The record operations.
    Q_INVOKABLE int new_() override;
    Q_INVOKABLE int delete_() override;
    Q_INVOKABLE int discard(bool tlallrows = false) override;
    Q_INVOKABLE int save(bool tlallrows = false, bool tlforce = false) override;
    Q_INVOKABLE int exit() override;
    void afternew() override;
    bool writebuffer() override;
    bool afterbeforesave() override { return true; }
    void writechangelog() override {}
    void commitchangelog(bool) override {}
    void replacelistcursorfields() override {}
    void erroruniqueindexviolated(bool tlskipmessage = false) override;

    // The loader's initialisation: the data environment, the parameters' defaults, the first
    // query; false refuses the form.
    bool loaderinit(CDELoader& loader);

    cpageframe* cOptionPage = nullptr;
    cgrid* grdList = nullptr;       // on Page1
    TypeAheadBox* txtSearch = nullptr; // on Page1; it keeps the field searched and the last value
    ctextbox* cSetFocus = nullptr;  // on Page2
    cCommandButton* cmdExecute = nullptr; // on Page3

    QString sqlfunction;
    QString ccursorname;
    QList<ViewParameter> laviewpara;
    QList<ListField> lalistpara;
    bool llistpage = false;
    bool newrecord = false;
    bool lrequery1tomany = true;
    bool lfirsttime = true;
    bool lallowedit = true;
    bool lallowdisplay = true;
    bool lallowsearch = true;
    QList<ColumnDefinition> grddef;
    int ncolumn = 1;
    bool labouttoleavegrid = false;
    int ncurrentrec = 0;

protected:
    std::unique_ptr<CDELoader> createloader() override;
    QWidget* page(int number) const;

private:
    friend class FilterGrid;
    rt::Cursor* listcursor() const;
    void showbuttons(const QStringList& shown, const QStringList& hidden);
    bool isnewmode() const { return m_newmode; }
    void setentrycontrolsenabled();

    bool m_newmode = false;
    bool m_displayonly = false;
    bool m_up = false; // Init has run: a failed query closes the form
};
