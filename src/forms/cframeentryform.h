#pragma once
// cFrameEntryForm: an entry form whose page frame (pgfEntryFrame) has one data environment per
// page: turning the page makes that page's environment the form's, so that the toolbar and the
// record operations act on the cursor of the page shown. A page is left only when its unsaved
// changes are resolved: an untouched new row is dropped, changed data is asked about, and a
// Cancel (or a failed save) keeps the page.
//
// A subclass names the environment class of each page in loadenvironments() (aEnvironmentClass,
// one per page, empty for none) and calls pageactivate() when one of its pages is activated. The
// environments are made when the form is, in its data session; one that cannot be made (its
// database missing) refuses the form, and the refusal stays this form's.
//
//   aEnvironmentClass = {"BugsEnvironment", "ProjectEntryEnvironment"};
//   pageactivate(2, 1);   // the projects' cursor is the form's now; each page keeps its ends
#include "forms/centryform.h"

#include <memory>
#include <vector>

class cpageframe;

class cFrameEntryForm : public cEntryForm {
    Q_OBJECT
    Q_PROPERTY(int npagecount MEMBER npagecount)
    Q_PROPERTY(int nactivepage MEMBER nactivepage)
public:
    explicit cFrameEntryForm(QWidget* parent = nullptr);

    void Load() override;
    bool Init(const std::optional<QVariant>& parameter) override;
    // Makes the new page's environment the form's; false when the change was refused.
    bool pageactivate(int tnnewpage, int tncurrentpage);
    virtual void loadenvironments() {}
    // 1 when every page's view was requeried, else the first failing result (0).
    int requery() override;

    // The loader's work: each page's environment; false when one cannot be made.
    bool loadpages();

    int npagecount = 2;
    int nactivepage = 1;
    QStringList aEnvironmentClass;
    std::vector<std::shared_ptr<CDataEnvironment>> aEnvironmentObj;
    QList<bool> aEOF, aBOF;
    cpageframe* pgfEntryFrame = nullptr;

protected:
    std::unique_ptr<CDELoader> createloader() override;
};
