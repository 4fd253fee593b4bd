// A region of all 51 states through the belt-use wizard, as an analyst runs it: the wizard opened,
// a user-defined region of every state chosen, and for each state its pages (fatalities,
// injuries, usage rates with the current and future rates typed, unit costs, input summary,
// results with the graph) up to the locale summary, then Next State; against the calculators
// alone: the same reference data opened and the same 51 states loaded and worked out by the
// calculator with the same figures, no page. Both on a copy of the run tree, pair after pair in
// alternating order; prints the median times and their ratio. The locale summary's TOTAL is held
// against the calculators' sum, so that both sides did the same work.
// ./bench_region_summary [pairs]
#include "benchgoal.h"

#include "analysis/analysiswizardform.h"
#include "analysis/environmentreferenceviews.h"
#include "analysis/fatalitiespage.h"
#include "analysis/injuriesmath.h"
#include "analysis/injuriespage.h"
#include "analysis/kortaregionselection.h"
#include "analysis/localesummaryrepopage.h"
#include "analysis/resultsmath.h"
#include "analysis/stateselectionpage.h"
#include "analysis/statemoverlist.h"
#include "analysis/summaryrepopage.h"
#include "analysis/usageratespage.h"
#include "analysis/velkarcalc.h"
#include "controls/moverlists.h"
#include "core/app/capplication.h"
#include "core/app/doform.h"
#include "core/basecontrols/clistbox.h"
#include "core/data/cdeloader.h"
#include "core/settings/csetup.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/scriptedui.h"
#include "platform/value/numberformat.h"
#include "progs/startup.h"

#include <QApplication>
#include <QDirIterator>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

constexpr double kCurrent = 70, kFuture = 85;

// The run tree copied, so that the program writes nothing into the build's.
QString copyRunTree(const QTemporaryDir& dir) {
    const QString root = dir.path() + QStringLiteral("/run");
    const QDir source(QStringLiteral(QV_RUN_DIR));
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString rel = source.relativeFilePath(file);
        if (rel == QLatin1String("qv")) continue;
        QDir().mkpath(QFileInfo(root + QLatin1Char('/') + rel).path());
        QFile::copy(file, root + QLatin1Char('/') + rel);
    }
    return root;
}

struct Totals {
    double fatal = 0, mais25 = 0, mais1 = 0, saving = 0;
};

// ---- the calculators alone ----

// One state with every default and the two rates, as the pages would hand them to the calculator.
void addstate(velkarcalc& calc, const QString& state, Totals& sum) {
    calc.cselectedstate = state;
    calc.cursor(calc.cstatealias).locate(calc.cstatefld, state);
    calc.getstatefatdata();
    const ReferenceCursor& fats = calc.cursor(calc.cfatalias);
    calc.lfs = calc.lrs = calc.lpc = calc.llt = true;
    calc.nfspc = fats.value("fspcf").toDouble();
    calc.nrspc = fats.value("rspcf").toDouble();
    calc.nfslt = fats.value("fsltvf").toDouble();
    calc.nrslt = fats.value("rsltvf").toDouble();
    calc.ntotfatalities = calc.nfspc + calc.nrspc + calc.nfslt + calc.nrslt;
    calc.getinjuriesdata();
    const auto rep = injuriesmath::defaultreported(calc.nnonfatrate, calc.ntotfatalities, calc.ainjuryseverity);
    const auto unrep = injuriesmath::defaultunreported(rep, calc.ainjuryadj);
    calc.amaisinjtot.dimension(7);
    for (int n = 1; n <= 5; ++n) {
        calc.amaisinjtot(n) = rep(n) + unrep(n);
        if (n >= 2) calc.amaisinjtot(6) += calc.amaisinjtot(n);
    }
    calc.getusageratesdata();
    const double base = calc.cursor(calc.cobservedratealias).value("tab4use").toDouble();
    const ReferenceCursor& quad = calc.cursor(calc.celquadalias);
    const auto potential = [&](double r) {
        return usagemath::observedtopotential(r, quad.value("a").toDouble(), quad.value("b").toDouble(), calc.nevalue);
    };
    calc.nratesource = 1;
    calc.nufb = potential(base);
    calc.seteavg(base);
    calc.getcostdata();
    calc.necomultiplier = 1;
    calc.nlocalemultiplier = calc.nlocaleuseddefaultmultiplier;
    calc.makecostfinalarray();
    calc.getsummaryrepodata();
    const int L = calc.ainitialcost.rows();
    double mais25cost = 0;
    for (int k = 2; k <= 5; ++k)
        mais25cost += calc.amaisinjtot(6) ? calc.afinalcost(L, k + 1) * calc.amaisinjtot(k) / calc.amaisinjtot(6) : 0;
    using resultsmath::improvement;
    const double pf = improvement(calc.neavgfatalities, potential(base) / 100, potential(kCurrent) / 100,
                                  potential(kFuture) / 100, calc.ntotfatalities);
    const double p25 = improvement(calc.neavgmais25, base / 100, kCurrent / 100, kFuture / 100, calc.amaisinjtot(6));
    const double p1 = improvement(calc.neavgmais1, base / 100, kCurrent / 100, kFuture / 100, calc.amaisinjtot(1));
    sum.fatal += rt::round(pf, 0);
    sum.mais25 += rt::round(p25, 0);
    sum.mais1 += rt::round(p1, 0);
    sum.saving += rt::round(pf * calc.afinalcost(L, 7), 0) + rt::round(p25 * mais25cost, 0) +
                  rt::round(p1 * calc.afinalcost(L, 2), 0);
}

// The reference data opened as the wizard opens them, every state worked out.
Totals calculatorsalone() {
    rt::DataSession session;
    const rt::DataSession::Activation active(session);
    CDELoader loader;
    loader.cdataenvironment = QStringLiteral("QVVelkarEnvironment");
    Totals sum;
    if (!loader.Init() || !loader.oDataEnvironment) return sum;
    {
        EnvironmentReferenceViews views(*loader.oDataEnvironment);
        velkarcalc calc(views);
        calc.requerystatedata();
        QStringList states;
        for (const ReferenceRow& row : calc.cursor(calc.cstatealias).rows())
            states << row.value(calc.cstatefld).toString().trimmed();
        for (const QString& s : std::as_const(states)) addstate(calc, s, sum);
    }
    loader.Destroy();
    return sum;
}

// ---- through the wizard ----

void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2)); }
void next(analysiswizardform& w) { QTest::mouseClick(w.cmdNext, Qt::LeftButton); }
void type(QLineEdit& box, const QString& text) {
    QTest::mouseClick(&box, Qt::LeftButton);
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Delete);
    QTest::keyClicks(&box, text);
    QTest::keyClick(&box, Qt::Key_Tab);
}
template <class P> P* on(analysiswizardform& w) { return qobject_cast<P*>(w.currentpageobject()); }

// The whole region through the pages; the locale summary's TOTAL row, or nothing when a page
// was not where the run expected it.
std::optional<Totals> region(analysiswizardform& w) {
    next(w);
    stateselectionpage* s = on<stateselectionpage>(w);
    if (!s) return std::nullopt;
    click(s->opgLocale->button(3));
    QCoreApplication::processEvents();
    statemoverlist& picker = *s->cntMultiStateMoverList;
    picker.available()->selectAll();
    QTest::mouseClick(picker.cntFieldMoverList->cmdAdd, Qt::LeftButton);
    const int states = picker.chosen()->count();
    type(*s->cntKortaRegionInput->txtRegLoc, QStringLiteral("nation"));
    for (int i = 0; i < states; ++i) {
        if (i == 0) next(w);
        if (!on<fatalitiespage>(w)) return std::nullopt;
        next(w);
        if (!on<injuriespage>(w)) return std::nullopt;
        next(w);
        usageratespage* u = on<usageratespage>(w);
        if (!u) return std::nullopt;
        type(*u->txtObsFatCurrObsrved, QString::number(kCurrent));
        type(*u->txtObsFatFutureObsrved, QString::number(kFuture));
        for (int page = 0; page < 4; ++page) next(w); // costs, input summary, results, summary
        localesummaryrepopage* l = on<localesummaryrepopage>(w);
        if (!l) return std::nullopt;
        if (i + 1 < states) QTest::mouseClick(l->cmdNextState, Qt::LeftButton);
    }
    rt::Cursor* summary = w.datasession().cursor(QStringLiteral("cRegSummary"));
    if (!summary || summary->recCount() != states + 1) return std::nullopt;
    summary->go(states + 1);
    return Totals{summary->value("nfatprev").toDouble(), summary->value("nmais25prev").toDouble(),
                  summary->value("nmais1prev").toDouble(), summary->value("necosaving").toDouble()};
}

std::optional<Totals> throughthewizard(rt::ui::ScriptedUi& ui) {
    std::optional<Totals> total;
    QTimer::singleShot(0, qApp, [&] {
        auto* w = qobject_cast<analysiswizardform*>(CBaseForm::activeform());
        if (!w) return;
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w, 2000);
        total = region(*w);
        ui.messageBox.queueAnswer(7); // the close question: save nothing
        w->cmdCancel->click();
    });
    DoForm(QStringLiteral("VelkarForm"));
    return total;
}

bool same(const Totals& a, const Totals& b) {
    return a.fatal == b.fatal && a.mais25 == b.mais25 && a.mais1 == b.mais1 && std::abs(a.saving - b.saving) < 0.5;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    rt::fs::setProgramFolder(copyRunTree(dir));
    rt::ui::ScriptedUi ui;
    rt::ui::MainWindow window;
    if (!SetPath()) {
        std::printf("the program's search path could not be set\n");
        return 1;
    }
    std::unique_ptr<CApplication> app(
        qobject_cast<CApplication*>(rt::ClassRegistry::instance().create(QStringLiteral("qv")).release()));
    if (!app || !app->Init()) {
        std::printf("the application did not start\n");
        return 1;
    }
    goApp = app.get();
    app->dologin();

    // The calculators' sum, which the wizard's TOTAL must equal on every run.
    const Totals expected = calculatorsalone();
    std::vector<double> wizard, alone;
    bool agreed = true;
    for (int i = 0; i < 1 + pairs; ++i) { // the first pair warms up
        double wz = 0, al = 0;
        for (int side = 0; side < 2; ++side) {
            const bool wizardside = (side == 0) == (i % 2 == 0);
            const auto start = std::chrono::steady_clock::now();
            if (wizardside) {
                const std::optional<Totals> t = throughthewizard(ui);
                wz = benchgoal::secondsSince(start);
                if (!t) {
                    std::printf("the wizard did not reach the locale summary of every state\n");
                    return 1;
                }
                agreed = agreed && same(*t, expected);
            } else {
                const Totals t = calculatorsalone();
                al = benchgoal::secondsSince(start);
                agreed = agreed && same(t, expected);
            }
        }
        if (i == 0) continue;
        wizard.push_back(wz);
        alone.push_back(al);
    }
    app->Destroy();
    app.reset();
    delete goSetup;
    goSetup = nullptr;
    if (!agreed) {
        std::printf("the locale summary's TOTAL is not the calculators' sum\n");
        return 1;
    }
    const double w = benchgoal::median(wizard), a = benchgoal::median(alone);
    std::printf("51-state region, %d pairs: through the wizard %.1f ms, calculators alone %.1f ms (medians); "
                "TOTAL %.0f lives saved, $%.0f\n",
                pairs, w * 1000, a * 1000, expected.fatal, expected.saving);
    if (w > 0 && a > 0)
        std::printf("GOAL 51-state region computed and summarised: wizard / calculators alone = %.2f (no goal is "
                    "set for it)\n", w / a);
    else
        std::printf("GOAL 51-state region computed and summarised: not measured (no goal is set for it)\n");
    return 0;
}
