/*
 * Builds a wizard from its policy in two stages. The constructor creates the pages by class name
 * as hidden, named children, and initializepagearray later finds them again by those names. Once
 * the data environment exists, the loader hands it to the form and calls referencedataloaded,
 * which makes the calculator and an empty summary cursor. Requery and the E-values key work on
 * that calculator, so both do without it until loading has finished.
 */
#include "analysis/analysiswizardform.h"

#include "analysis/acalcmain.h"
#include "analysis/aqvwizardpage.h"
#include "analysis/environmentreferenceviews.h"
#include "analysis/velkareinfoform.h"
#include "controls/aselectedobjcursor.h"
#include "core/app/doform.h"
#include "core/data/cdeloader.h"
#include "core/data/cselect.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// The wizard's loader: the entry form's step, then the calculator and the summary cursor.
class WizardLoader : public CDELoader {
public:
    explicit WizardLoader(analysiswizardform& form) : m_form(form) {}
    // The environment must be handed over before referencedataloaded, which returns at once when
    // the form has none.
    void afterdataload() override {
        m_form.afterdataload(*this);
        m_form.oDataEnvironment = oDataEnvironment;
        m_form.referencedataloaded();
    }

private:
    analysiswizardform& m_form;
};

} // namespace

// The policy is moved into m_policy, so the body reads only the member.
analysiswizardform::analysiswizardform(AnalysisWizardPolicy policy, QWidget* parent)
    : aqvwizardform(parent), m_policy(std::move(policy)) {
    setcaption(m_policy.caption);
    cdataenvironment = m_policy.environment;
    csavefileext = m_policy.extension;
    imgCursor = new aselectedobjcursor(this);
    imgCursor->setObjectName(QStringLiteral("imgCursor"));
    rt::ClassRegistry& classes = rt::ClassRegistry::instance();
    for (const auto* list : {&m_policy.pages, &m_policy.outsidePages}) {
        for (const AnalysisWizardPolicy::Page& p : *list) {
            // An unknown class is skipped here, and initializepagearray then finds no child of
            // that name.
            if (!classes.exists(p.pageClass)) continue;
            std::unique_ptr<QObject> made = classes.create(p.pageClass);
            auto* page = qobject_cast<cwizardpage*>(made.get());
            if (!page) continue;
            // Until the cast has succeeded the unique_ptr still owns the object and deletes one
            // that is not a page; from here the form owns it as its Qt parent.
            made.release();
            page->setParent(this);
            page->setObjectName(p.member);
            page->move(0, 0);
            page->hide();
        }
    }
}

// Defined here because the header only forward-declares EnvironmentReferenceViews, and its
// unique_ptr needs the complete type to delete it.
analysiswizardform::~analysiswizardform() = default;

std::unique_ptr<CDELoader> analysiswizardform::createloader() {
    return std::make_unique<WizardLoader>(*this);
}

void analysiswizardform::initializepagearray() {
    apages.clear();
    for (const AnalysisWizardPolicy::Page& p : std::as_const(m_policy.pages))
        if (findChild<cwizardpage*>(p.member, Qt::FindDirectChildrenOnly)) apages << p.member;
}

void analysiswizardform::referencedataloaded() {
    // Once a calculator exists, a repeated call changes nothing.
    if (!oDataEnvironment || cstCalcInfo) return;
    m_views = std::make_unique<EnvironmentReferenceViews>(*oDataEnvironment);
    if (m_policy.calculator) {
        // The calculator takes the views by reference, so they are made first and kept in the
        // form.
        cstCalcInfo = m_policy.calculator(*m_views);
        cstCalcInfo->Init();
    }
    rt::DataSession& s = datasession();
    rt::DataSession::Activation current(s);
    CSelect keep;
    keep.Init();
    // A cursor left under this alias is closed first, so the summary starts without rows.
    if (s.cursor(QStringLiteral("cRegSummary"))) s.close(QStringLiteral("cRegSummary"));
    s.open(rt::Cursor::create({{QStringLiteral("cstate"), rt::Type::Character, 30, 0},
                               {QStringLiteral("ncurrusage"), rt::Type::Numeric, 6, 2},
                               {QStringLiteral("nfutusage"), rt::Type::Numeric, 6, 2},
                               {QStringLiteral("nfatprev"), rt::Type::Numeric, 6, 0},
                               {QStringLiteral("nmais25prev"), rt::Type::Numeric, 6, 0},
                               {QStringLiteral("nmais1prev"), rt::Type::Numeric, 6, 0},
                               {QStringLiteral("necosaving"), rt::Type::Numeric, 17, 2}}),
           QStringLiteral("cRegSummary"));
}

bool analysiswizardform::Init(const std::optional<QVariant>& parameter) {
    if (!aqvwizardform::Init(parameter)) return false;
    // Centring follows the base Init, which widens the form. On a 1920 x 1080 screen at the
    // origin, an 800 x 600 form moves to (959 - 399, 539 - 299) = (560, 240).
    if (m_policy.centred)
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->geometry().center() - rect().center());
    return true;
}

int analysiswizardform::requery() {
    // 0 means there was no calculator to requery; 1 says only that the call was made.
    if (!cstCalcInfo) return 0;
    cstCalcInfo->requerystatedata();
    return 1;
}

void analysiswizardform::KeyPress(int nKeyCode, int nShiftAltCtrl) {
    // When a condition fails, the key goes on to the base handler, which closes the wizard on Esc.
    if (m_policy.einfoKey && nKeyCode == 5 && nShiftAltCtrl == 2 && cstCalcInfo) {
        nodefault();
        DoForm(QStringLiteral("VelkarEInfoForm"), QVariant::fromValue(cstCalcInfo.get()));
        return;
    }
    aqvwizardform::KeyPress(nKeyCode, nShiftAltCtrl);
}

void analysiswizardform::directionsclick() {
    if (!m_policy.directionsForm.isEmpty()) DoForm(m_policy.directionsForm);
}
