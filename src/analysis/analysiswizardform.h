#pragma once
// analysiswizardform: what the three analysis wizards (VelkarForm, DrumseyForm, HelmetUseForm)
// share, with one AnalysisWizardPolicy saying where they differ: caption, page order, calculator,
// data environment, selections-file extension, directions form and the E-values key.
//
// The page order names each page's member and class. A page is made by its class name, so a page
// class registered by its own part of the program takes its place in the order by itself; a
// class the program does not have (yet) leaves its page out of the order, and the pages after
// it move up. Pages held outside the order (the crash-cost wizard's alcohol pages) are made as
// members but are never shown, sized, saved, restored, cleared or reset.
//
// The data environment's loader makes the calculator over the environment's reference views and
// the empty locale summary cursor cRegSummary; the form's requery() is the calculator's
// requerystatedata(). The calculator and every cursor go with the form.
//
//   DoForm("VelkarForm");    // welcome page first: "Welcome to VELKAR"
//   wizard->calculator()->cselectedstate   // the pages' one carrier of data
#include "analysis/aqvwizardform.h"

#include <functional>
#include <memory>

class ReferenceViews;
class EnvironmentReferenceViews;
class aselectedobjcursor;

struct AnalysisWizardPolicy {
    struct Page {
        QString member;
        QString pageClass;
    };
    QString caption;
    bool centred = false;
    QString environment;
    QString extension = QStringLiteral("dt1");
    QString directionsForm;   // empty: Directions does nothing
    bool einfoKey = false;    // Ctrl+E opens the E-values form
    QList<Page> pages;        // the page order
    QList<Page> outsidePages; // members that are not in the order
    std::function<std::unique_ptr<acalcmain>(ReferenceViews&)> calculator;
};

class analysiswizardform : public aqvwizardform {
    Q_OBJECT
public:
    explicit analysiswizardform(AnalysisWizardPolicy policy, QWidget* parent = nullptr);
    ~analysiswizardform() override;

    void initializepagearray() override;
    bool Init(const std::optional<QVariant>& parameter) override;
    int requery() override;
    void KeyPress(int nKeyCode, int nShiftAltCtrl) override;
    acalcmain* calculator() const override { return cstCalcInfo.get(); }
    const AnalysisWizardPolicy& policy() const { return m_policy; }

    // The loader's step once the data environment exists.
    void referencedataloaded();

    std::unique_ptr<acalcmain> cstCalcInfo;
    aselectedobjcursor* imgCursor = nullptr;

protected:
    std::unique_ptr<CDELoader> createloader() override;
    void directionsclick() override;

private:
    AnalysisWizardPolicy m_policy;
    std::unique_ptr<EnvironmentReferenceViews> m_views;
};
