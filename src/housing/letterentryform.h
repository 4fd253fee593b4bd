#pragma once
// letterentryform: the "Setup Document" wizard of a module's master letters (DoForm
// "LetterEntryForm" with the module code). Over LetterEntryEnvironment (v_letters, the form's
// main alias; v_letttype; v_letquery) it creates a letter of a letter type, optionally modelled on
// another letter of that type, and opens it in the word processor; it edits a letter's saved
// queries and reopens its document; it deletes a letter and its document.
//
// The pages, by the process chosen on page 1 (Create 1, the default; Edit 2; Delete 3):
//   Create  page 1, cntLetterEntryPage2 (type, name, based-on letter), cntLetterEntryPage3
//   Edit    page 1, cntLetterEntryPage2B (the letter), cntLetterEntryPage3
//   Delete  page 1, cntLetterEntryPage2c (the letter); Finish on page 2
// Each choice drops the unsaved letter row of an earlier Create; Create adds a fresh one with a
// new key (appendrecreplcid). cEditLet (clettid) holds the letter being created, edited or
// deleted; cLetList the module's letters (hs8hwizalettereque1).
//
// Finish: the page's AllowNext, then the save of the letter row and its queries (a new letter
// gets a unique 8-character file stem and its type's column arrangement). Saved, a new letter is
// opened for authoring (goWordObj->generatemasterfile, which waits until the user has finished),
// a deleted letter's document goes from the master-letter folder; then the wizard closes. A save
// that fails keeps the wizard open and opens or deletes nothing. Cancel discards everything.
//
//   DoForm("LetterEntryForm", "QV");   // Create: type "Tenant Letter", name "Rent notice", Next,
//                                      // Next, Finish: a v_letters row of module QV, its
//                                      // <stem>.docx made from TarvoInc.dotx in MASTLETT
#include "controls/awizardform.h"

#include <memory>

class letterentrypage1;
class letterentrypage2;
class letterentrypage2b;
class letterentrypage2c;
class letterentrypage3;

class letterentryform : public aWizardForm {
    Q_OBJECT
    Q_PROPERTY(QString cmodule MEMBER cmodule)
    Q_PROPERTY(QString cdocextension MEMBER cdocextension)
    Q_PROPERTY(bool ldatacursorexist MEMBER ldatacursorexist)
public:
    enum Choice { Create = 1, Edit = 2, Delete = 3 };

    explicit letterentryform(QWidget* parent = nullptr);
    ~letterentryform() override;

    bool Init(const std::optional<QVariant>& parameter) override;
    void initializepagearray() override;
    int requery() override;
    bool beforesave() override;
    void finishclick() override;
    void cancelclick() override;

    // Opens the current letter in the word processor and waits until the user has finished.
    void modifyletterprocess();
    // Page 1's choice.
    int choice() const;
    // The process choice of page 1, at the start and on every change.
    void processchoicechanged();
    // v_letquery again, for the type of the current letter row, its unsaved changes dropped.
    void reloadqueries();
    // The type's get-data operation (cmethod of the current v_letttype row), then the type's
    // merge fields into goApp's aDataFields; once per letter.
    void preparedata();

    QString cmodule;
    QString cdocextension = QStringLiteral(".docx");
    bool ldatacursorexist = false;

    letterentrypage1* cntLetterEntryPage1 = nullptr;
    letterentrypage2* cntLetterEntryPage2 = nullptr;
    letterentrypage2b* cntLetterEntryPage2B = nullptr;
    letterentrypage2c* cntLetterEntryPage2c = nullptr;
    letterentrypage3* cntLetterEntryPage3 = nullptr;
    // The letter types' get-data operations; null when the class is not installed.
    std::unique_ptr<QObject> cstGetDataMethods;
};
