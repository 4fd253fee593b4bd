/*
 * Makes a test-defined wizard creatable by class name, its policy handed over through a static
 * member.
 */
#include "pagefixture.h"

#include "platform/object/classregistry.h"

namespace wizardtest {

namespace {
const rt::ClassRegistration reg("", "PageWizard", "aqvwizardform", [] { return new PageWizard; });
} // namespace

// The registered factory passes no arguments, so runPages assigns the static first; otherwise the
// previous policy would apply again.
PageWizard::PageWizard() : analysiswizardform(next) {}

AnalysisWizardPolicy PageWizard::policy(bool helmet, const QList<AnalysisWizardPolicy::Page>& pages) {
    AnalysisWizardPolicy p;
    p.caption = QStringLiteral("Page wizard");
    p.environment = helmet ? QStringLiteral("QVHelmetUseEnvironment") : QStringLiteral("QVVelkarEnvironment");
    p.pages = pages;
    // Same flag as the environment, so calculator and reference data match.
    if (helmet) p.calculator = [](ReferenceViews& v) { return std::make_unique<helmetusecalc>(v); };
    else p.calculator = [](ReferenceViews& v) { return std::make_unique<velkarcalc>(v); };
    return p;
}

} // namespace wizardtest
