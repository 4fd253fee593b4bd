#pragma once
// clistform: the framework's list window: one read-only grid of records (grdList) that fills the
// form, a type-ahead search box (txtSearch) hidden until a search starts, column widths from the
// data, and the navigation toolbar's New, Edit, Display, Search, Filter, Print, Delete and Exit.
// New, Edit and Display open the entry form cformtorun with the current row handed over through
// the application object (cKeyFieldName / cKeyFieldValue, setdisplayonly(cformtorun), lopenforminnewmode).
//
// Two modes, chosen by the subclass:
// - a plain list shows a cursor of the form's own data environment (grdList.RecordSource);
// - a filtered list (lfilteredlistform) shows a list table, a free table at a temporary file name
//   under the alias cfilteredlistcursor, which the subclass's runsql() fills from the row
//   condition, the group condition and the order (cfilterstring, chavingstring, corderstring).
//   The strings come from the user's default saved query (the saved-query environment
//   GLFilterQueryEnvironment, which the form opens beside its own), from the filter set-up form
//   cSetFilterEntryForm, or from the opener (a navigation list: the handed set is kept in a
//   backup copy, cfilteredlistcursor + "BAK", and later filters select from it).
//
// The strings are never run as query text: each is verified first (core/data/listquery.h)
// against the fields of the tables the query reads, the subclass's (listschema()) for runsql,
// the list table's for the form's own sorting and navigation filters. A string that is refused
// is reported with the reason and runs nothing: the list keeps its table; a saved default that is
// refused at opening leaves the list unfiltered.
//
// The grid's cells are CListFormTextBox: a letter, a digit, "+" or "-" typed in the list starts
// the search with that character; a double click edits. The search looks through the column the
// cell is in: a text column for the rows that begin with the typed text (trimmed, in capitals),
// any other for the rows equal to the typed value; a new text searches from the first row, the
// same text again (or a text the previous one begins with) from the row after the current one.
// Without a match the column's caption and " not found.." are shown and the list stays where it
// was.
//
//   class BugList : public clistform { ... grdList->RecordSource = "v_Bugs"; ckeyfieldname =
//       "v_Bugs.cid"; cformtorun = "BugEntryForm"; ... };
//   DoForm("BugList");  // the user types "C": the first bug whose section begins with "C"
//   edit();             // BugEntryForm on that bug; back in the list, the change is shown
#include "forms/ctransactionform.h"

#include <QStringList>

class CDELoader;
class ListQuery;
class TypeAheadBox;
class cgrid;
class cgridcolumn;
namespace rt {
class Cursor;
class Error;
} // namespace rt
namespace rt::expr {
class Schema;
}

class clistform : public cTransactionForm {
    Q_OBJECT
    Q_PROPERTY(QString cformtorun MEMBER cformtorun)
    Q_PROPERTY(QString ckeyfieldname MEMBER ckeyfieldname)
    Q_PROPERTY(bool lallowedit MEMBER lallowedit)
    Q_PROPERTY(bool lallowdisplay MEMBER lallowdisplay)
    Q_PROPERTY(bool lallowsearch MEMBER lallowsearch)
    Q_PROPERTY(int ncolumn MEMBER ncolumn)
    Q_PROPERTY(int ncurrentrec READ currentrec WRITE setcurrentrec)
    Q_PROPERTY(int nrecordno MEMBER nrecordno)
    Q_PROPERTY(bool labouttoleavegrid MEMBER labouttoleavegrid)
    Q_PROPERTY(bool lfilteredlistform MEMBER lfilteredlistform)
    Q_PROPERTY(QString cfilteredlistcursor MEMBER cfilteredlistcursor)
    Q_PROPERTY(QString cfilterstring MEMBER cfilterstring)
    Q_PROPERTY(QString chavingstring MEMBER chavingstring)
    Q_PROPERTY(QString corderstring MEMBER corderstring)
    Q_PROPERTY(bool lnavigationfilter MEMBER lnavigationfilter)
public:
    explicit clistform(QWidget* parent = nullptr);
    ~clistform() override;

    bool Init(const std::optional<QVariant>& parameter) override;
    void Activate() override;
    void Destroy() override;

    // Opens the entry form (the one named, else cformtorun) for a new row, or with edit mode
    // for the row edit() handed over. False when there is no form to open, when the form was
    // refused (the access check) or could not be made.
    Q_INVOKABLE bool new_(const QString& tcformname = QString(), bool tleditmode = false);
    Q_INVOKABLE void edit(const QString& tcformname = QString());
    Q_INVOKABLE void display();
    Q_INVOKABLE void search();
    // DELETEREC_LOC asked; 0 deleted, -3 refused, -6 when the deletion failed (reported). In a
    // filtered list the record itself is deleted (the data environment's main alias, found by
    // the list row's key), and its list row with it.
    Q_INVOKABLE int delete_();
    Q_INVOKABLE void filter() override;
    Q_INVOKABLE void printreport() override;
    int requery() override;
    void requerypopups() override;
    Q_INVOKABLE void refreshform(const QString& tcEofBof = QString()) override;

    // Sorts by a column: for a filtered list, the list table is copied in the order of the
    // column's field (the control source given, else the column's), descending when asked; in
    // module "LR" a plain list with lsortedindexlist takes the column's index tag.
    void gridorder(cgridcolumn* header, bool tldescending, const QString& tccontrolsource = QString());
    void recreatefiltercursor(bool tlreorderonly);
    void createfiltercursor(bool tlreorderonly);
    void refreshnavigationfilters();
    void getdefaultfilters(bool tlnavigation);
    void setdefaultforemptyfilterstring();
    static QString correctorderstring(const QString& tcorder, const QStringList& fields);
    void restorecontrolsources();

    // The loader's event once the data environment exists (a filtered list builds its first
    // list table there).
    void afterdataload(CDELoader& loader);

    int currentrec() const { return ncurrentrec; }
    void setcurrentrec(int recNo);

    cgrid* grdList = nullptr;
    // The search box; it keeps the field searched and the value of the last search.
    TypeAheadBox* txtSearch = nullptr;

    QString cformtorun;
    QString ckeyfieldname;
    bool lallowedit = true;
    bool lallowdisplay = true;
    bool lallowsearch = true;
    int ncolumn = 1;
    int ncurrentrec = 0;
    int nrecordno = 0;
    bool lgetdefaultcolumnwidth = true;
    bool lrestoresize = true;
    int ndesignedwidth = 0;
    bool lhighlightrow = false;
    bool labouttoleavegrid = false;
    bool lsortedindexlist = false;
    bool lfilteredlistform = false;
    QString cfilteredlistcursor;
    QString cfiltercontainerclass;
    QString cfilterstring, chavingstring, corderstring;
    QString cnavigationfilterstring, cnavigationhavingstring, cnavigationorderstring;
    bool lnavigationfilter = false;
    bool lgoappfilterstring = false;
    bool lfirsttimecallfilter = false;
    QStringList aordfields;
    QStringList acontrolsources;

protected:
    std::unique_ptr<CDELoader> createloader() override;
    // A filtered list's query: fills the list table at tcnewfile from the verified strings, over
    // local data or remote. The base writes nothing and answers false: a filtered list class
    // supplies it, and listschema(), the tables its query reads.
    virtual bool runsql(const ListQuery& query, const QString& tcnewfile, bool tluselocaldata);
    virtual rt::expr::Schema listschema();
    void resizeEvent(QResizeEvent* e) override;

private:
    rt::Cursor* listcursor() const;
    rt::Cursor* backupcursor() const;
    QString backupalias() const { return cfilteredlistcursor + QStringLiteral("BAK"); }
    bool remotesql() const;
    bool uselocaldata() const;
    // Builds the new list table file from the current strings; false (reported) when nothing
    // could be built, the old table kept.
    bool buildlisttable(bool tlreorderonly, const QString& file);
    void closelist(const QString& alias, bool revert);
    void openlist(const QString& file);
    void refusefilter(const rt::Error& e);
    void setupgrid();
    void columnwidths();
    void sortingtags();
    int deletefilteredrecord(rt::Cursor& list);
    void Resize();

    std::unique_ptr<CDELoader> m_savedqueries;
    QString m_listfile;
    QString m_backupfile;
    QList<int> m_columnTags; // per column of the grid, the index of its sorting tag (LR)
    QStringList m_tagNames;
    bool m_settingup = false;
};
