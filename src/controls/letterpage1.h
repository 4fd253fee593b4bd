#pragma once
// The three pages of the older letter wizard, over the views v_lettfile (the letter files:
// cid, cdesc, cfilename) and v_letters (the letters: cid, cdesc, cname) of the wizard's session.
// The pages hand what the user chose to the wizard in its properties cletterfile, cmodulename,
// noption, cmasterletter and cbasefile; the letters themselves are made, edited and merged by the
// wizard's Finish, not here. Each refusal is a stop box titled with the program's name.
//
//   page 1  what to do (opgLetter: 1 Create Form, 2 Edit Form, 3 Generate Form, the default) and
//           the letter file (txtFile, picked with cmdFile). Next without a file: "File Name cannot
//           be empty."; otherwise the wizard takes the file and the option, and the pages that
//           option needs: 1 and 2 go on to page 2 alone, 3 to page 2, the applicant filter page
//           cntApplicantFilterPage and page 3. Page 2 shows the controls of the option.
//   page 2  option 1: the new letter's name (txtMasterLetter, in capitals), the letter it is based
//           on (txtLetterBasedOn with cmdLetterBasedOn) and its description (txtDescription);
//           a name or description missing: "Letter Name or Description cannot be empty.".
//           Options 2 and 3: the letter (txtSelectLetter with cmdSelectLetter); none chosen:
//           "Letter Name cannot be empty.".
//   page 3  the records to print (grdRecords, over the table the letter file names: No, Last
//           Name, First Name) and where to (opgPrint: 1 To Printer, 2 To Print Queue, the
//           default). On it Next and Previous are off: the wizard is finished from there.
//
//   page 1: Generate Form, file "Tenant letters" (cfilename "TENANTS")   Next
//   -> cletterfile "TENANTS", noption 3, pages 1, 2, cntApplicantFilterPage, 3; page 3's grid
//      reads TENANTS
#include "controls/agrid.h"
#include "controls/asearchtextbox.h"
#include "controls/awizardpage.h"
#include "controls/housingcontrols.h"
#include "core/basecontrols/ceditbox.h"
#include "core/basecontrols/coptiongroup.h"

class letterpage1;

// The letter file picker of page 1: leaving it with a file chosen points page 3's grid at the
// file's table.
class letterfilebox : public asearchtextbox {
    Q_OBJECT
public:
    explicit letterfilebox(letterpage1* page);
    bool Valid() override;

private:
    letterpage1* m_page;
};

class letterpage : public awizardpage {
    Q_OBJECT
public:
    bool Init() override;

    ceditbox* instruction = nullptr;

protected:
    letterpage(const QString& instructionname, const QString& text, QWidget* parent);
    // Sizes the page to hold its controls whole (the wizard takes the size of its largest page).
    void fitpage() { resize(sizeHint().expandedTo(QSize(480, 300))); }
    // A refusal of the page: a stop box titled with the program's name; answers false.
    bool refuse(const QString& message) const;
    // Writes a property of the wizard, declared or not.
    void setwizard(const char* name, const QVariant& value) const;
    QVariant wizardvalue(const char* name) const;
    // The trimmed text of a field of a view's current row; empty without one.
    QString currentfield(const QString& alias, const QString& field) const;
    // A lookup box over a view with its popup button: one column "Description", no New or Edit.
    static void linklookup(asearchtextbox* box, apopupbutton* button, const QString& alias);
};

class letterpage1 : public letterpage {
    Q_OBJECT
public:
    explicit letterpage1(QWidget* parent = nullptr);
    bool AllowNext() override;
    // The letter file chosen: its table's name; empty while none is.
    QString filename() const;

    coptiongroup* opgLetter = nullptr;
    aLabel* lblFile = nullptr;
    letterfilebox* txtFile = nullptr;
    apopupbutton* cmdFile = nullptr;
};

class letterpage2 : public letterpage {
    Q_OBJECT
public:
    explicit letterpage2(QWidget* parent = nullptr);
    bool AllowNext() override;
    // Shows the controls of a new letter (option 1) or of a letter to choose (2 and 3).
    void showoption(int option);

    aLabel* lblMasterLetter = nullptr;
    atextbox* txtMasterLetter = nullptr;
    aLabel* lblLetterBasedOn = nullptr;
    asearchtextbox* txtLetterBasedOn = nullptr;
    apopupbutton* cmdLetterBasedOn = nullptr;
    aLabel* lblDescription = nullptr;
    atextbox* txtDescription = nullptr;
    aLabel* lblSelectLetter = nullptr;
    asearchtextbox* txtSelectLetter = nullptr;
    apopupbutton* cmdSelectLetter = nullptr;
};

class letterpage3 : public letterpage {
    Q_OBJECT
public:
    explicit letterpage3(QWidget* parent = nullptr);
    // Shows the records and the print choice for option 3 alone.
    void showoption(int option);

    coptiongroup* opgPrint = nullptr;
    agrid* grdRecords = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};
