/*
 * Describes three wizards as data and hands each description to the common wizard form. A policy
 * function fills in the caption, environment, file extension, page list and calculator factory,
 * and the form's constructor passes the result to its base class. The forms add no behaviour here,
 * so a change to a wizard's flow is made in its policy function.
 */
#include "analysis/wizardforms.h"

#include "analysis/drumseycalc.h"
#include "analysis/helmetusecalc.h"
#include "analysis/velkarcalc.h"
#include "platform/object/classregistry.h"

namespace {

using Page = AnalysisWizardPolicy::Page;

const rt::ClassRegistration regVelkar("analysis", "VelkarForm", "aqvwizardform",
                                      [] { return new VelkarForm; });
const rt::ClassRegistration regDrumsey("analysis", "DrumseyForm", "aqvwizardform",
                                       [] { return new DrumseyForm; });
const rt::ClassRegistration regHelmet("analysis", "HelmetUseForm", "aqvwizardform",
                                      [] { return new HelmetUseForm; });

// Wraps a calculator class in a factory that the policy can store. Each call creates a new
// calculator over the views it is given and passes ownership to the caller; the lambda itself
// holds nothing.
template <class Calc>
std::function<std::unique_ptr<acalcmain>(ReferenceViews&)> make() {
    return [](ReferenceViews& views) { return std::make_unique<Calc>(views); };
}

AnalysisWizardPolicy velkar() {
    AnalysisWizardPolicy p;
    p.caption = velkarcaption();
    p.centred = true;
    p.environment = QStringLiteral("QVVelkarEnvironment");
    p.extension = QStringLiteral("dt1");
    p.directionsForm = QStringLiteral("VelkarAboutForm");
    p.einfoKey = true;
    // Each entry pairs the page's object name with the registered class name. Both are plain
    // strings, so the compiler does not catch a misspelt one.
    p.pages = {{"cntPage0", "velkarinitialpage"},   {"cntPage1", "stateselectionpage"},
               {"cntPage2", "fatalitiespage"},      {"cntPage3", "injuriespage"},
               {"cntPage4", "usageratespage"},      {"cntPage5", "beltcostpage"},
               {"cntPage6", "initialrepopage"},     {"cntPage7", "summaryrepopage"},
               {"cntPage8", "localesummaryrepopage"}};
    p.calculator = make<velkarcalc>();
    return p;
}

AnalysisWizardPolicy drumsey() {
    AnalysisWizardPolicy p;
    p.caption = drumseycaption();
    p.environment = QStringLiteral("QVDrumseyEnvironment");
    p.extension = QStringLiteral("dt2");
    p.directionsForm = QStringLiteral("DrumseyAboutForm");
    // The place in the list counts, not the number in the name: cntPage25 stands between cntPage2
    // and cntPage3.
    p.pages = {{"cntPage0", "crashinitialpage"},     {"cntPage1", "stateselectionpage"},
               {"cntPage2", "crashfatalitiespage"},  {"cntPage25", "crashpdopage"},
               {"cntPage3", "crashinjuriespage"},    {"cntPage4", "drumseypage"},
               {"cntPage5", "crashinitialrepopage"}, {"cntPage6", "crashsummaryrepopage"},
               {"cntPage11", "crashlocalesummaryrepopage"}};
    // These pages are kept apart from the ordered list, although their numbers 7 to 10 fall
    // between those of its last two entries.
    p.outsidePages = {{"cntPage7", "alcoholratespage"}, {"cntPage8", "alcoholunrepopage"},
                      {"cntPage9", "alcoholcostspage"}, {"cntPage10", "alcoholdeclinepage"}};
    p.calculator = make<drumseycalc>();
    return p;
}

// What is not set here, such as the directions form, centring and the E-values key, keeps the
// policy's defaults.
AnalysisWizardPolicy helmetuse() {
    AnalysisWizardPolicy p;
    p.caption = QStringLiteral("Zovave Daz");
    p.environment = QStringLiteral("QVHelmetUseEnvironment");
    // The belt-use wizard has the same extension, so the extension alone does not tell the two
    // wizards' files apart.
    p.extension = QStringLiteral("dt1");
    p.pages = {{"cntPage1", "stateselectionpage"},    {"cntPage2", "helmetfatalitiespage"},
               {"cntPage3", "injuriespage"},          {"cntPage4", "helmetratespage"},
               {"cntPage5", "beltcostpage"},          {"cntPage6", "helmetinitialrepopage"},
               {"cntPage7", "helmetsummaryrepopage"}, {"cntPage8", "localesummaryrepopage"}};
    p.calculator = make<helmetusecalc>();
    return p;
}

} // namespace

QString velkarcaption() { return QStringLiteral("VELKAR "); }
QString drumseycaption() { return QStringLiteral("Drumsey / Alcohol "); }

// The policy is built anew for every form, so no two forms share one.
VelkarForm::VelkarForm(QWidget* parent) : analysiswizardform(velkar(), parent) {}
DrumseyForm::DrumseyForm(QWidget* parent) : analysiswizardform(drumsey(), parent) {}
HelmetUseForm::HelmetUseForm(QWidget* parent) : analysiswizardform(helmetuse(), parent) {}
