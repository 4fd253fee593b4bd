#pragma once
// cSetFilterEntryForm: the modal dialog in which the user sets the filter and the sort order of a
// filtered list form, and keeps them as named saved queries of the list form (v_glfilter) with
// one of them as the user's default (v_glfltusr), both of the environment
// GLFilterQueryEnvironment.
//
// Opened by the list form's Filter through DoForm with an array by reference: [1] the list
// form's class (the key of its saved queries), [2] the class of its filter containers
// (cfiltercontainercollection), placed on the page "Filter", [3] the navigation flag (the saved
// queries are not offered and the strings name their fields without alias), [4] the caption,
// [5] the filter-for-view flag (the expression form of BETWEEN and LIKE).
//
// Its answer, through the application object:
//   Filter  cFilterString, chavingstring, corderstring as the containers and the order page say
//   ALL     the order alone (no condition)
//   Cancel  (also Esc) lcanceled, and the three strings empty
// Query maintenance: "Save As" a name (an existing name, compared trimmed and in capitals, is
// replaced once the user says Yes to replacing it), "Save" the current query, "Delete" it (after
// a Yes to deleting it); "Set As Default" makes the current query the user's default of this
// form. A save that fails is reported with the query's name and its change dropped, so the list
// never shows a query that is not stored; the conditions on the pages stay as they were set. A
// value that cannot be written into a condition (a number that is not finite) is reported and
// nothing is built, stored or answered.
//
//   QVariantList p{"BugsListForm", "BugsFilterContainers", false, "Filters For : Bugs", false};
//   DoForm("cSetFilterEntryForm", QVariant::fromValue(&p));
//   goApp->lcanceled == false; goApp->cFilterString == "( BUGS.PROJECT = 'Velkar' )"
#include "forms/centryform.h"

class cfiltercontainercollection;
class ordermoverlist;
class cpageframe;
class ccombobox;
class coptiongroup;
class ctextbox;
class cCommandButton;
class cCheckBox;
class cLabel;
class QFrame;

class cSetFilterEntryForm : public cEntryForm {
    Q_OBJECT
    Q_PROPERTY(bool lFilterForView MEMBER lFilterForView)
    Q_PROPERTY(bool lnavigationfilter MEMBER lnavigationfilter)
    Q_PROPERTY(bool lcanceled MEMBER lcanceled)
public:
    explicit cSetFilterEntryForm(QWidget* parent = nullptr);

    void Load() override;
    bool Init(const std::optional<QVariant>& parameter) override;
    void Destroy() override;
    void KeyPress(int nKeyCode, int nShiftAltCtrl) override;
    int requery() override;

    // The strings from the containers and the order page into the collection; false (reported)
    // when a value cannot be written.
    bool getfiltersorders();
    void setfiltersorders();
    void setfltordpropforrecord();
    void querychanged();

    // The buttons.
    void actionclick();
    void setasdefaultclick();
    void filterclick();
    void allclick();
    void cancelclick();
    // Shows the maintenance controls' states again.
    void refreshmaintenance();

    QString cformname;
    bool lnavigationfilter = false;
    bool lFilterForView = false;
    bool lcanceled = false;

    cpageframe* pgfFilters = nullptr;
    cfiltercontainercollection* cntFilter = nullptr;
    ordermoverlist* cntOrder = nullptr;
    ccombobox* cboQuery = nullptr;
    cLabel* Alabel1 = nullptr;
    cLabel* lbl1 = nullptr;
    QFrame* frmMaintenance = nullptr;
    coptiongroup* opgSave = nullptr;
    ctextbox* txtSaveAs = nullptr;
    cCommandButton* cmdAction = nullptr;
    cCheckBox* chkSetAsDefault = nullptr;
    cCommandButton* cmdFilter = nullptr;
    cCommandButton* cmdALL = nullptr;
    cCommandButton* cmdCancel = nullptr;

private:
    rt::Cursor* saved() const;
    rt::Cursor* defaults() const;
    bool hascurrentquery() const;
    void reloadquerylist();
    void choosequery(int index);
    void saveas();
    void savecurrent();
    void deletecurrent();
    void writestrings();
    // The name of the current query; empty when there is none.
    QString currentname() const;
    // A Yes/No question, No the default: true for Yes.
    bool confirmed(const QString& question) const;
    // Saves the pending query change; a failed save is reported (the failure's text, then the
    // reason) and the change dropped, so that the list shows what is stored: false then.
    bool committed(const QString& failure);
    static QString notsaved(const QString& name);
    QString module() const;
    QString userkey() const;
    void close(bool cancelled);
};
