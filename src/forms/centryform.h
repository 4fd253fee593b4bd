#pragma once
// cEntryForm: the base of the record-entry forms: one row of the form's main view at a time,
// moved through, added, deleted, discarded and saved by the record operations
// (forms/recordoperations.h), driven by its navigation toolbar and its keys (Ctrl+S saves,
// Ctrl+D deletes, Esc closes after the unsaved-data question).
//
// At opening it takes its mode from the opener's hand-over on the application object: a handed
// key (cKeyFieldName "v_bugs.cid" with cKeyFieldValue) places it on that row; the display-only
// request leaves it showing that row with only Close on its toolbar and its controls disabled;
// the new-mode request, or the user's "New record on form entry", starts a new row. A form with
// a key-list alias (clistcursoralias) opened from a filtered list moves over the list's keys: its
// requery1tomany() brings the main view to the key of the current row.
//
//   goApp->cKeyFieldName = "v_Bugs.cid";  goApp->cKeyFieldValue = "000002";
//   DoForm("BugsEntryForm");   // on bug 000002; lbof and leof tell whether it is first or last
//
// While goApp.lsavemakingstatement is set with local data, save() hands the whole save to the
// installation's procedure savemakingstatements (the form twice, tlallrows, tlforce) and
// answers its code; without such a procedure the call is the run time's error 1, as any call
// of a procedure that is not there.
#include "forms/ctransactionform.h"
#include "forms/recordoperations.h"

class cEntryForm : public cTransactionForm, public RecordOperations {
    Q_OBJECT
    Q_PROPERTY(bool lPrototypeForm MEMBER lprototypeform)
    Q_PROPERTY(bool lallowsave READ allowsave WRITE setallowsave)
    Q_PROPERTY(bool lallowdiscard READ allowdiscard WRITE setallowdiscard)
    Q_PROPERTY(bool lallowtop MEMBER lallowtop)
    Q_PROPERTY(bool lallowprior MEMBER lallowprior)
    Q_PROPERTY(bool lallownext MEMBER lallownext)
    Q_PROPERTY(bool lallowbottom MEMBER lallowbottom)
    Q_PROPERTY(bool lbof READ bofflag)
    Q_PROPERTY(bool leof READ eofflag)
    Q_PROPERTY(bool laftersavenew READ aftersavenew)
    Q_PROPERTY(bool ldisplaymode MEMBER ldisplaymode)
public:
    explicit cEntryForm(QWidget* parent = nullptr);

    bool Init(const std::optional<QVariant>& parameter) override;
    void Activate() override;
    void Deactivate() override;
    void Destroy() override;
    bool QueryUnload() override;
    void KeyPress(int nKeyCode, int nShiftAltCtrl) override;
    int requery() override;
    // The search form over the form's alias; what it leaves is shown from the top, so the form
    // counts as on the first row and its toolbar enables its buttons from that.
    void filter() override;

    // The record operations, callable by name for the toolbars.
    Q_INVOKABLE int first() override { return RecordOperations::first(); }
    Q_INVOKABLE int bottom() override { return RecordOperations::bottom(); }
    Q_INVOKABLE int next() override { return RecordOperations::next(); }
    Q_INVOKABLE int prior() override { return RecordOperations::prior(); }
    Q_INVOKABLE int new_() override { return RecordOperations::new_(); }
    Q_INVOKABLE int delete_() override { return RecordOperations::delete_(); }
    Q_INVOKABLE int discard(bool tlallrows = false) override {
        return RecordOperations::discard(tlallrows);
    }
    Q_INVOKABLE int save(bool tlallrows = false, bool tlforce = false) override;
    Q_INVOKABLE int exit() override;

    // Focuses the control csetfocusobject names, and writes the value of the control being
    // edited into the buffer (after its Valid), so that a save or a question about unsaved data
    // sees what the user typed. Answers true.
    bool writebuffer() override;
    // While the change log is kept (and the loader opened v_logfile): the log rows of an earlier
    // failed attempt are dropped, then makefilechangeslog adds those of every saved cursor that
    // is a cursor of the data environment, under its view name, for the rows its commit writes
    // (all of them, or the current one); all of them are committed with the save.
    void writechangelog() override;
    void commitchangelog(bool tlforce) override;
    void loopopenforms() override { cTransactionForm::loopopenforms(); }
    // The field validation of the housing layer: the validation object's method named after the
    // first base table of each saved view checks its current row; a message refuses the save.
    // A validation class that cannot be made (its procedure file not loaded) refuses it too, with
    // the stop box "Class definition ... is not found.": no save goes by untested.
    bool afterbeforesave() override;
    // The loader's event once the data environment exists, for a form with a key-list alias:
    // opened by related-record navigation, the key list holds the one handed key; opened from a
    // filtered list, the keys of the list's file (goApp->clistcursordbfname, taken and cleared).
    // Either goes on the save list. Without either hand-over, or with a file that cannot be read
    // (reported), the alias is dropped and the form works on its main alias.
    void afterdataload(CDELoader& loader);
    // The key list tccursorname from the free table tctablename: its column cprimarykeyfield,
    // of every row the session shows (a form's session hides those marked deleted), in the
    // file's order; writable and buffered optimistically by row. The handed file is always the
    // one read: it is opened, and its keys gathered, under aliases that no open cursor uses, so
    // that neither a cursor already open under another name nor one named tccursorname + "1" is
    // read or closed; the selected work area stays selected. Error 47 when the file lacks the
    // column.
    void createprimarykeycursor(const QString& tctablename, const QString& tccursorname);
    void setdisplaybuttons();
    // Gives the focus to the first control bound to tcfield, searching tocontainer (the form when
    // none is given) control by control and every container in it in turn. A control source is
    // compared in capitals with the field name or, when it names an alias, with the selected
    // alias, ".", and the field name. Answers whether such a control was found.
    bool setchildfocus(const QString& tcfield, QWidget* tocontainer = nullptr);

    // What the record operations need of the form.
    rt::DataSession& recordsession() override { return datasession(); }
    QString getalias() override { return CBaseForm::getalias(); }
    QList<UpdateCursor> updatecursors() override;
    void refreshform(const QString& tcEofBof = QString()) override {
        CBaseForm::refreshform(tcEofBof);
    }
    QString formstring(const QString& key) override;
    int ask(const QString& text, int style) override;
    void errormessage(const QString& text) override;
    bool yesno(const QString& text) override;
    void notice(const QString& text) override;
    void beepOnce() override;
    SaveNotices savenotices() override;

    bool lallowtop = true;
    bool lallowprior = true;
    bool lallownext = true;
    bool lallowbottom = true;
    bool lnewonentry = false;
    bool ldisplaymode = false;
    bool lnodataonload = false;
    bool lcalledformdifferentform = false;
    // Object path (from the form) of the control that takes the focus before a save, so that
    // the value being edited reaches the buffer.
    QString csetfocusobject;

protected:
    // For the forms that copy the entry form's life cycle with deliberate differences.
    cEntryForm(QWidget* parent, const RecordPolicy& policy);
    std::unique_ptr<CDELoader> createloader() override;
    // The class of the validation object (the housing layer's FldValidation).
    virtual QString validationclass() const { return QStringLiteral("FldValidation"); }

private:
    bool allowsave() const { return lallowsave; }
    void setallowsave(bool v) { lallowsave = v; }
    bool allowdiscard() const { return lallowdiscard; }
    void setallowdiscard(bool v) { lallowdiscard = v; }
    bool bofflag() const { return lbof; }
    bool eofflag() const { return leof; }
    bool aftersavenew() const { return laftersavenew; }
    void placeonhandedkey(rt::Cursor* cursor, bool displayOnly);
    // The log cursor while the change log is kept; nullptr otherwise.
    rt::Cursor* changelog();
    void lookaround(rt::Cursor* cursor);
    void disablecontrols(QWidget* container);
};
