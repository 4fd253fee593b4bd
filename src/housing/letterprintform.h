#pragma once
// LetterPrintForm: the "Print Document" wizard, opened with the module code. Page 1 picks one of
// the module's letters (cLetList, bound to cEditLet.clettid) and, optionally, one of the queries
// saved for its type (v_letquery, bound to cQuery.cqueryid); Next runs the letter type's
// get-data operation (getdatamethods, by the type's cmethod), fetches its records through
// hs8hwizalettegetre1 (the sources joined by cid, the query's condition and order checked
// there, never run as given) into the writable cursor cFirst and builds page 2's grid: a tick
// column and the columns of the arrangement (the letter's own, once per choice of letter, else
// the type's first five merge fields). On page 2 the user ticks records (a click or Space in the
// tick column, or the select buttons), arranges the columns in FieldSelectionForm and prints:
// the mail-merge engine merges the ticked rows into the letter and prints them, or for the
// low-rent module the procedure RunLowRentPrintLetter does. Finish stores the column arrangement
// in the letter (or in the letter and its type) when the column dialog asked for it, and nothing
// otherwise; the wizard stays open after a print.
//
//   DoForm("LetterPrintForm", "QV");   // page 1; "Welcome Letter", Next: page 2 lists the tenants
//   Select All Records, Print Document // one letter for each tenant, printed
#include "controls/agrid.h"
#include "controls/asearchtextbox.h"
#include "controls/awizardform.h"
#include "controls/awizardpage.h"
#include "controls/housingcontrols.h"
#include "core/basecontrols/ceditbox.h"

class getdatamethods;
class letterprintform;

// The page base: the instruction box below the page's controls.
class letterprintpage : public awizardpage {
    Q_OBJECT
public:
    ceditbox* edtInstruction = nullptr;

protected:
    letterprintpage(const QString& text, QWidget* parent);
    letterprintform* form() const;
    bool refuse(const QString& message) const;
};

class letterprintpage1 : public letterprintpage {
    Q_OBJECT
public:
    explicit letterprintpage1(QWidget* parent = nullptr);
    bool Init() override;
    bool AllowAccess() override;
    bool AllowNext() override;
    // The letter chosen in cEditLet: its query list, type, merge fields and columns, unless it is
    // the one chosen last.
    void refreshtype();
    // The records of the type's data sources that the query selects, into cFirst.
    void getrecords();

    aLabel* lblLetter = nullptr;
    asearchtextbox* txtLetter = nullptr;
    apopupbutton* cmdLetter = nullptr;
    aLabel* lblQuery = nullptr;
    asearchtextbox* txtQuery = nullptr;
    apopupbutton* cmdQuery = nullptr;
    aLabel* lblType = nullptr;
    atextbox* txtType = nullptr;

private:
    QString m_lastletter;
};

class letterprintpage2 : public letterprintpage {
    Q_OBJECT
public:
    explicit letterprintpage2(QWidget* parent = nullptr);
    bool Init() override;
    // The shown and offered columns from the letter's arrangement or the type's merge fields.
    void initcolumnarray();
    // The grid over the first data source: the tick column and the selected columns.
    void creategrid();
    // Every tick set (1), cleared (0) or reversed (-1); the first row becomes current.
    void setticks(int how);
    void toggletick();
    void columnselection();
    void printdocument();

    agrid* grdSelection = nullptr;
    acommandbutton* cmdSelectAll = nullptr;
    acommandbutton* cmdUnselectAll = nullptr;
    acommandbutton* cmdInvert = nullptr;
    acommandbutton* cmdColumns = nullptr;
    acommandbutton* cmdPrint = nullptr;
    acommandbutton* cmdPrintList = nullptr;
};

class letterprintform : public aWizardForm {
    Q_OBJECT
    Q_PROPERTY(QString cmodule MEMBER cmodule)
    Q_PROPERTY(QString ccolumnarrangement MEMBER ccolumnarrangement)
    Q_PROPERTY(bool lsavecolarrangtoletter MEMBER lsavecolarrangtoletter)
    Q_PROPERTY(bool lsavecolarrangtoboth MEMBER lsavecolarrangtoboth)
public:
    explicit letterprintform(QWidget* parent = nullptr);
    ~letterprintform() override;

    void initializepagearray() override;
    bool Init(const std::optional<QVariant>& parameter) override;
    int requery() override;
    bool beforesave() override;
    void finishclick() override;
    // Merges and prints the letter for the ticked records.
    void printletterprocess();
    getdatamethods& datamethods() const { return *cstGetDataMethods; }

    QString cmodule;
    QString ccolumnarrangement;
    bool lsavecolarrangtoletter = false;
    bool lsavecolarrangtoboth = false;

    letterprintpage1* cntLetterPrintPage1 = nullptr;
    letterprintpage2* cntLetterPrintPage2 = nullptr;
    getdatamethods* cstGetDataMethods = nullptr;
};
