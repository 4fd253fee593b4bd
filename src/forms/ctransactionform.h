#pragma once
// cTransactionForm: the base of the record forms: the navigation toolbar, closing through
// exit(), the report it prints, the requery of lookup cursors that other forms marked stale, and
// the keys of record forms: Esc closes the form unless it only closes the open pick list or
// calendar (which then close without taking a value: llDiscard), Page Up and Page Down turn the
// pages of the form's page frame.
//
//   apopups = {{"v_Project", "PROJECT", false}};   // lookups of this form
//   ... another form saves projects and marks the row stale ...
//   Activate();                                     // v_Project is requeried, the mark cleared
#include "forms/cbaseform.h"

class cTransactionForm : public CBaseForm {
    Q_OBJECT
    Q_PROPERTY(bool lrequerypopups MEMBER lrequerypopups)
public:
    // A lookup cursor of the form: its alias, the base table it shows, whether it is stale.
    struct Popup {
        QString alias;
        QString table;
        bool stale = false;
    };

    explicit cTransactionForm(QWidget* parent = nullptr);

    bool Init(const std::optional<QVariant>& parameter) override;
    void Activate() override;
    void KeyPress(int nKeyCode, int nShiftAltCtrl) override;
    // Releases the form at once.
    Q_INVOKABLE virtual int exit();
    // Prints the report layout creporttorun over the rows of the form's alias on the current
    // printer, with nothing shown; a printer that is not ready gives PRINTERNOTREADY_LOC.
    Q_INVOKABLE virtual void printreport();
    virtual void requerypopups();
    virtual void initializearrays() {}
    // After a save or delete: marks stale, in every open record form (this one too) while this
    // form takes part, the lookups over the tables this form changes; then requeries its own.
    virtual void loopopenforms();
    // Marks the first lookup of the other form over each table of arequery (its name beginning
    // with the entry, in any letter case) stale.
    void setrequeryflags(cTransactionForm* other) const;

    // True while a record form's Esc closes a pick list or calendar without taking its value.
    static bool llDiscard();

    QString creporttorun;
    QList<Popup> apopups;
    // Base tables this form changes; the lookups of other forms over them go stale on a save.
    QStringList arequery;
    bool lrequerypopups = false;

private:
    void turnpage(int step);
};
