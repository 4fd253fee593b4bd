#pragma once
// The five pages of the letter setup wizard (letterentryform, where the walk is described). Each
// shows its instructions in a read-only box under its controls; a refusal is a stop box titled
// with the program's name, a missing letter type a warning (ErrorMsg).
//
//   page 1   opgProcess: Create Document, Edit Document, Delete Document
//   page 2   Create: txtType (over v_letttype, into v_letters.ctypeid), txtName (v_letters.cname),
//            txtBasedOn (over cLetList of the chosen type, into v_letters.cbasedid; off without
//            a type). Next: "Document Type has not been selected", "Document Name has not been
//            entered".
//   page 2B  Edit: txtLetter (over cLetList, into cEditLet.clettid); Next without one: "No
//            Document has been selected for edit".
//   page 2c  Delete: the same box; "No Document has been selected for delete".
//   page 3   the letter type's saved queries (Description, and Query: a click on a row's Query
//            cell opens the query builder on it), Add Query, Delete Query, Edit Document (Edit
//            only) and where the letter's files are (Edit only). Next or Finish with a query
//            without description: "Query Description can not be empty".
#include "controls/agridcontain.h"
#include "controls/asearchtextbox.h"
#include "controls/awizardpage.h"
#include "controls/housingcontrols.h"
#include "core/basecontrols/ceditbox.h"
#include "core/basecontrols/coptiongroup.h"

#include <functional>

class letterentryform;

// A lookup box whose choice (typed or picked) the page hears of.
class letterlookupbox : public asearchtextbox {
    Q_OBJECT
public:
    using asearchtextbox::asearchtextbox;
    void doreplacement() override;
    std::function<void()> chosen;
};

class letterlookupbutton : public apopupbutton {
    Q_OBJECT
public:
    using apopupbutton::apopupbutton;

protected:
    void afterchoice(QObject* box) override;
};

class letterentrypage : public awizardpage {
    Q_OBJECT
public:
    bool Init() override;
    letterentryform* form() const;

    ceditbox* instruction = nullptr;

protected:
    letterentrypage(const QString& text, QWidget* parent);
    bool refuse(const QString& message) const;
    // A lookup box over alias showing display, writing its key (alias.cid) into bound.
    letterlookupbox* lookup(const char* name, const QString& alias, const QString& display, const QString& header,
                            const QString& bound, letterlookupbutton** button);
    class QGridLayout* grid = nullptr;
};

class letterentrypage1 : public letterentrypage {
    Q_OBJECT
public:
    explicit letterentrypage1(QWidget* parent = nullptr);
    ~letterentrypage1() override;

    coptiongroup* opgProcess = nullptr;
};

class letterentrypage2 : public letterentrypage {
    Q_OBJECT
public:
    explicit letterentrypage2(QWidget* parent = nullptr);
    bool AllowNext() override;
    // The type chosen: the based-on letter is emptied and its list limited to the type's letters.
    void typechanged();
    // Based On is on exactly while a type is chosen.
    void enablebasedon();

    aLabel* lblType = nullptr;
    letterlookupbox* txtType = nullptr;
    letterlookupbutton* cmdType = nullptr;
    aLabel* lblName = nullptr;
    atextbox* txtName = nullptr;
    aLabel* lblBasedOn = nullptr;
    letterlookupbox* txtBasedOn = nullptr;
    letterlookupbutton* cmdBasedOn = nullptr;
};

// The letter to edit (2B) or delete (2c).
class letterchoicepage : public letterentrypage {
    Q_OBJECT
public:
    bool AllowAccess() override;

    aLabel* lblLetter = nullptr;
    letterlookupbox* txtLetter = nullptr;
    letterlookupbutton* cmdLetter = nullptr;

protected:
    letterchoicepage(const QString& text, QWidget* parent);
    // The letter in cEditLet; empty for none.
    QString chosenletter() const;
    QString m_last;
};

class letterentrypage2b : public letterchoicepage {
    Q_OBJECT
public:
    explicit letterentrypage2b(QWidget* parent = nullptr);
    bool AllowNext() override;
};

class letterentrypage2c : public letterchoicepage {
    Q_OBJECT
public:
    explicit letterentrypage2c(QWidget* parent = nullptr);
    bool AllowNext() override;
};

class letterentrypage3 : public letterentrypage {
    Q_OBJECT
public:
    explicit letterentrypage3(QWidget* parent = nullptr);
    bool Init() override;
    bool AllowAccess() override;
    bool AllowNext() override;
    // Edit Document and the files' text follow page 1's choice.
    void showchoice();
    void addquery();
    // The query builder on the current query row; its sort order comes back into morder.
    void editquery();

    agridcontain* grdQueries = nullptr;
    acommandbutton* cmdEditDocument = nullptr;
    ceditbox* edtFiles = nullptr;

private:
    bool m_bound = false;
};
