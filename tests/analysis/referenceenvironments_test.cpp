// The wizards' data environments: the reference views open in the form's session, re-run with
// the callers' parameters, giving the rows of their sources and the calculators' figures.
#include "analysis/drumseycalc.h"
#include "analysis/helmetusecalc.h"
#include "analysis/velkarcalc.h"
#include "core/data/ccursor.h"
#include "csvreferenceviews.h"
#include "formenvironment.h"
#include "recordingreferenceviews.h"
#include "referencecopy.h"
#include "platform/csv/csvtable.h"
#include "platform/error.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"
#include "platform/ui/scriptedui.h"
#include "support/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// The wizards' environments, each with the calculator of its form.
struct Wizard {
    const char* environment;
    // The views come in by reference, so a test can give the same calculator the form's views, a
    // recorder around them or the plain tables.
    std::function<std::unique_ptr<acalcmain>(ReferenceViews&)> calculator;
};
// The loops over this list check each environment with its calculator. Together the environments
// have to hold every view of views.csv, or the coverage check at the end of the requery test
// fails. The global settings environment is not listed, since it opens no view.
const Wizard kWizards[] = {
    {"QVVelkarEnvironment", [](ReferenceViews& v) { return std::make_unique<velkarcalc>(v); }},
    {"QVHelmetUseEnvironment", [](ReferenceViews& v) { return std::make_unique<helmetusecalc>(v); }},
    {"QVDrumseyEnvironment", [](ReferenceViews& v) { return std::make_unique<drumseycalc>(v); }},
};

// The names come from views.csv in the table's own spelling, so a view added there is at once
// expected by the tests that call this.
QStringList allViews() {
    const rt::CsvTable t = rt::CsvTable::read(CsvReferenceViews::defaultDir() + "/views.csv");
    QStringList views;
    for (const QStringList& row : t.rows) views << row[t.column("view")];
    return views;
}

// Lower case makes the spelling of an alias irrelevant, and the set drops repeats, so a view that
// is re-run several times counts once.
QSet<QString> lowerSet(const QStringList& names) {
    QSet<QString> out;
    for (const QString& n : names) out.insert(n.toLower());
    return out;
}

// Every loader of the calculator for one state, as a wizard's pages run them, and the figures
// they leave.
QList<double> loadEverything(acalcmain& calc, const QString& state) {
    calc.cselectedstate = state;
    // The state list has to be filled already, which is why the callers run requerystatedata
    // before this function. The cursor is put on the state's row before the loaders start.
    calc.cursor(calc.cstatealias).locate(calc.cstatefld, state);
    calc.getstatefatdata();
    calc.getinjuriesdata();
    calc.getkabcodata();
    calc.getusageratesdata();
    calc.getcostdata();
    // Both multipliers are set here before makecostfinalarray runs, as no page is present to
    // choose them: 1 for the first, the calculator's own default for the second.
    calc.necomultiplier = 1;
    calc.nlocalemultiplier = calc.nlocaleuseddefaultmultiplier;
    calc.makecostfinalarray();
    calc.getsummaryrepodata();
    // Figures are told apart by position alone, so two lists can be compared only when they come
    // from the same class of calculator.
    QList<double> out{calc.nfspcratio, calc.nrspcratio, calc.nfsltratio, calc.nrsltratio,
                      calc.nnonfatrate, calc.ntotfatalities, calc.nevalue, calc.npolyufa,
                      calc.npolyufb, calc.nlocaledefaultmultiplier};
    // These are pointers to the calculator's own arrays, not copies. The values are read in the
    // loop at the end, after the crash loaders below have run too.
    QList<const CalcArray<double>*> arrays{&calc.afatrates, &calc.aeavg, &calc.akabco,
                                           &calc.ainjuryseverity, &calc.ainjuryadj,
                                           &calc.afinalcost};
    if (auto* helmet = dynamic_cast<helmetusecalc*>(&calc))
        out << helmet->ndefaultusagerate << helmet->nstatetotfatalities;
    // These two loaders and their figures are reached through drumseycalc alone, so they run only
    // when the cast succeeds; for another calculator the list simply ends earlier.
    if (auto* crash = dynamic_cast<drumseycalc*>(&calc)) {
        crash->getalcoratesdata();
        crash->getalcocostsdata();
        out << crash->npdounreprate << crash->npdonationalrate << crash->nfatalunreprate
            << crash->nalcocostabproportion << crash->nalcocostbproportion;
        arrays << &crash->aoriginalalcorates << &crash->aalcokabco << &crash->aalcorules
               << &crash->aalcounadj << &crash->aalcoweights;
    }
    // CalcArray counts rows and columns from 1. A 2 by 3 array adds (1,1), (1,2), (1,3), (2,1),
    // (2,2), (2,3), so an array of another size changes the length of the list and the comparison
    // fails.
    for (const CalcArray<double>* a : arrays)
        for (int r = 1; r <= a->rows(); ++r)
            for (int c = 1; c <= a->cols(); ++c) out << (*a)(r, c);
    return out;
}

class ReferenceEnvironments : public ::testing::Test {
protected:
    // The same rows: the same fields in the same order, the same numbers and texts.
    static void expectSameRows(const ReferenceRows& a, const ReferenceRows& b) {
        // The sizes must agree before the loops index both lists. A failed ASSERT leaves only this
        // helper, so the caller goes on with its remaining checks.
        ASSERT_EQ(a.size(), b.size());
        for (int r = 0; r < a.size(); ++r) {
            ASSERT_EQ(a[r].count(), b[r].count()) << "row " << r;
            for (int i = 0; i < a[r].count(); ++i) {
                EXPECT_EQ(a[r].fields()[i].first, b[r].fields()[i].first);
                const rt::Value x = a[r].at(i), y = b[r].at(i);
                // The second row's value decides how the pair is compared, so the rows of the
                // tables are passed second. Numbers must be equal without a tolerance; for texts,
                // blanks at either end do not count.
                if (y.isNumber() || y.isNull())
                    EXPECT_EQ(x.toDouble(), y.toDouble()) << a[r].fields()[i].first.toStdString();
                else
                    EXPECT_EQ(x.toString().trimmed(), y.toString().trimmed());
            }
        }
    }
    // Resolves links and relative parts, so two spellings of one path compare equal.
    static QString canonical(const QString& file) { return QFileInfo(file).canonicalFilePath(); }

    // gtest builds a new fixture for each test, so this exists before the forms, which are locals
    // of the test bodies, and outlives them.
    rt::ui::ScriptedUi ui;
    CsvReferenceViews sources;
};

TEST_F(ReferenceEnvironments, EachViewHasACursorClassOfTheAnalysisModule) {
    rt::ModuleList& libs = rt::loadedModules(rt::ModuleKind::ClassLibrary);
    // The module list is shared beyond this test, so its text is kept here and assigned back at
    // the end.
    const QString saved = libs.text();
    libs.clear();
    auto& registry = rt::ClassRegistry::instance();
    EXPECT_FALSE(registry.exists("v_Velkar")); // only while the module is loaded
    ASSERT_TRUE(libs.load("LIBS\\ANALYSIS.VCX"));
    for (const QString& view : allViews()) {
        SCOPED_TRACE(view.toStdString());
        EXPECT_TRUE(registry.isA(view, "CDynamicViewCursor"));
        // The upper case name shows that the registry finds a class without regard to case.
        EXPECT_TRUE(registry.isA(view.toUpper(), "CCursor"));
    }
    for (const char* env : {"QVVelkarEnvironment", "QVHelmetUseEnvironment",
                            "QVDrumseyEnvironment", "QVGlobalSettingEnvironment"})
        EXPECT_TRUE(registry.isA(env, "CDataEnvironment")) << env;
    libs.assign(saved);
}

// The loader makes the environment in the form's own session; every view is open there under
// its own name on the local view "l" + name, read-only and still empty.
TEST_F(ReferenceEnvironments, EachOpensItsViewsEmptyAndReadOnlyInTheFormsSession) {
    for (const Wizard& w : kWizards) {
        SCOPED_TRACE(w.environment);
        FormEnvironment form(w.environment);
        ASSERT_TRUE(form.loaded);
        EXPECT_EQ(canonical(form.env().cdefaultdatabase),
                  canonical(testpaths::runDir() + "/DATA/BELTDAT.DBC"));
        const QStringList aliases = form.session.aliases();
        ASSERT_FALSE(aliases.isEmpty());
        EXPECT_EQ(form.env().InitialSelectedAlias, aliases.first());
        // The alias must be unknown to the default session, which shows that the cursors belong to
        // the form's session alone.
        EXPECT_EQ(rt::DataSession::defaultSession().cursor(aliases.first()), nullptr);
        for (const QString& alias : aliases) {
            SCOPED_TRACE(alias.toStdString());
            const rt::Cursor* c = form.session.cursor(alias);
            EXPECT_EQ(c->source(), "l" + alias);
            EXPECT_EQ(c->recCount(), 0);
            EXPECT_TRUE(c->isReadOnly());
            // Each cursor object is a member named "o" + alias, such as ov_Fats for v_Fats. The
            // cast gives null for a member of another class, so this checks the type as well.
            EXPECT_NE(qobject_cast<CCursor*>(form.env().member("o" + alias)), nullptr);
        }
        EXPECT_TRUE(form.host.errors.isEmpty());
    }
}

// An environment holds exactly the views its calculator re-runs over a whole wizard run.
TEST_F(ReferenceEnvironments, EachHoldsExactlyTheViewsItsCalculatorReads) {
    for (const Wizard& w : kWizards) {
        SCOPED_TRACE(w.environment);
        FormEnvironment form(w.environment);
        ASSERT_TRUE(form.loaded);
        // The recorder passes each call on to the form's views, so the calculator works on real
        // rows while the names are collected.
        RecordingReferenceViews recorded(form.views());
        const std::unique_ptr<acalcmain> calc = w.calculator(recorded);
        calc->requerystatedata();
        loadEverything(*calc, "Alabama");
        // A view the environment lacks would already have raised an error in requery. The
        // comparison therefore mainly finds the opposite case, a view that is held but that the
        // calculator does not read.
        EXPECT_EQ(lowerSet(recorded.requeried), lowerSet(form.session.aliases()));
    }
}

TEST_F(ReferenceEnvironments, TheGlobalSettingsEnvironmentOpensTheDatabaseAndNoView) {
    FormEnvironment form("QVGlobalSettingEnvironment");
    ASSERT_TRUE(form.loaded) << form.host.errors.join("|").toStdString();
    EXPECT_EQ(canonical(form.env().cdefaultdatabase),
              canonical(testpaths::runDir() + "/DATA/BELTDAT.DBC"));
    EXPECT_TRUE(form.session.aliases().isEmpty());
    // With no cursor to select the alias stays empty, whereas the wizards' environments name their
    // first one.
    EXPECT_TRUE(form.env().InitialSelectedAlias.isEmpty());
    EXPECT_TRUE(form.host.errors.isEmpty());
}

TEST_F(ReferenceEnvironments, WithoutTheDatabaseTheFormIsNotMade) {
    // The folder exists but holds no files, so it is the missing database that stops the loader,
    // not a bad path.
    QTemporaryDir empty;
    for (const char* env : {"QVVelkarEnvironment", "QVGlobalSettingEnvironment"}) {
        SCOPED_TRACE(env);
        FormEnvironment form(env, {{"DBC Locations - Local/BELTDAT", empty.path()}});
        EXPECT_FALSE(form.loaded);
        // The whole list is compared, so a second message would fail the test as well.
        EXPECT_EQ(form.host.errors, QStringList{"Cannot find the database BELTDAT"});
        EXPECT_FALSE(form.host.notFoundFlag); // the loader clears it again
        EXPECT_TRUE(form.session.aliases().isEmpty());
    }
}

// Every view, re-run with the parameters its callers set, gives the rows of its source: in the
// shipped database, where every state has rows everywhere, and in a database of the test's own
// without Wyoming's fatalities and locality rows, where those two views give nothing for
// Wyoming. Every view of the database is held by one of the wizards' environments.
TEST_F(ReferenceEnvironments, EveryViewRequeriedGivesTheRowsOfItsSource) {
    // The flags say which parameters a view needs besides the year. They matter because a needed
    // parameter left unset raises an error instead of selecting nothing.
    struct Case {
        const char* view;
        int year;
        bool state;
        bool costYear;
    };
    const Case cases[] = {
        {"v_Velkar", 2001, false, false},      {"v_MotorCyc", 2001, false, false},
        {"v_Fats", 2003, true, false},         {"v_BeltCost", 2002, true, false},
        {"v_PDO_Stats", 2001, true, false},    {"v_InjurySeverity", 2001, false, false},
        {"v_Mot_AISDist", 2001, false, false}, {"v_InjAdjVII", 2001, false, false},
        {"v_CrashInjAdj", 2001, false, false}, {"v_KABCOTrans", 2001, false, false},
        {"v_MCKabco", 2001, false, false},     {"v_AlcoKABCO", 2001, false, false},
        {"v_Velkar2", 2003, true, false},      {"v_FatRates", 2003, true, false},
        {"v_ElQuad", 2001, false, false},      {"v_EInfo", 2001, false, false},
        {"v_Quad", 2001, false, false},        {"v_E_Avg", 2003, false, false},
        {"v_MCAvg_E", 2003, false, false},     {"v_AvgCosts", 2002, false, true},
        {"v_CrshAlcoCosts", 2002, false, true}, {"v_PolyUF", 2001, false, false},
        {"v_AlcoRates", 2001, false, false},   {"v_AlcoRules", 2001, false, false},
        {"v_AlcoUnAdj", 2001, false, false},   {"v_AlcoWeights", 2001, false, false},
        {"v_AlcoStat", 2001, false, false},    {"v_CPI", 2004, false, false},
        {"v_GDP", 2004, false, false},
    };
    // Declared outside the loops because QTemporaryDir deletes its folder when destroyed, and the
    // forms and copiedTables below read from it.
    ReferenceCopy withoutWyoming;
    for (const char* view : {"v_Fats", "v_BeltCost"}) withoutWyoming.dropState(view, "Wyoming");
    QString errors;
    ASSERT_TRUE(withoutWyoming.makeDatabase(&errors)) << errors.toStdString();
    CsvReferenceViews copiedTables(withoutWyoming.folder());
    struct Database {
        const char* name;
        QMap<QString, QString> settings;
        CsvReferenceViews* tables;
        // Views expected to give no row for Wyoming in this database; empty for the shipped one.
        QStringList missingForWyoming;
    };
    const Database databases[] = {
        {"shipped", {}, &sources, {}},
        {"without Wyoming", withoutWyoming.settings(), &copiedTables, {"v_Fats", "v_BeltCost"}},
    };
    QSet<QString> covered;
    for (const Database& d : databases) {
        for (const Wizard& w : kWizards) {
            FormEnvironment form(w.environment, d.settings);
            ASSERT_TRUE(form.loaded) << d.name;
            for (const QString& alias : form.session.aliases()) {
                const Case* c = nullptr;
                for (const Case& k : cases)
                    if (alias.compare(k.view, Qt::CaseInsensitive) == 0) c = &k;
                // An alias without an entry in cases stops the test, so a view newly added to an
                // environment needs its parameters listed above.
                ASSERT_NE(c, nullptr) << alias.toStdString();
                covered.insert(alias.toLower());
                for (const char* state : {"Alabama", "Wyoming"}) {
                    SCOPED_TRACE(std::string(d.name) + " " + w.environment + " " + c->view + " " +
                                 state);
                    // Made anew for each state, so no parameter is left over from the round
                    // before.
                    ViewParameters p;
                    p.vp_nyear = c->year;
                    if (c->state) p.vp_cstate = state;
                    if (c->costYear) p.vp_ncostyear = 2003;
                    const ReferenceRows rows = form.views().requery(c->view, p);
                    expectSameRows(rows, d.tables->requery(c->view, p));
                    // True for v_Fats with Wyoming in the second database, but false for v_Fats
                    // with Alabama, and for both states in the shipped one.
                    const bool missing =
                        QString(state) == "Wyoming" && d.missingForWyoming.contains(c->view);
                    // Checked in both directions: a pair not listed as missing must give rows, so
                    // two equally empty results cannot pass as a match.
                    EXPECT_EQ(rows.isEmpty(), missing);
                    // Shows that the form's own cursor was refilled, not just that rows were
                    // returned.
                    EXPECT_EQ(form.session.cursor(alias)->recCount(), rows.size());
                }
            }
            // Another year selects nothing.
            ViewParameters other;
            // Only the year is set, so the first alias has to be a view that needs no other
            // parameter.
            other.vp_nyear = 1999;
            EXPECT_TRUE(form.views().requery(form.session.aliases().first(), other).isEmpty());
        }
    }
    // Collected over all wizards and both databases. Equality means that each view of views.csv is
    // held by some environment and that no environment holds a view outside it.
    EXPECT_EQ(covered, lowerSet(allViews()));
}

// A view with a state gives that state's row, and the cursor in the form's session stands on it;
// the selected work area stays as it was.
TEST_F(ReferenceEnvironments, AStateViewGivesThatStatesRowAndStandsOnIt) {
    FormEnvironment form("QVDrumseyEnvironment");
    ASSERT_TRUE(form.loaded);
    // Selects another view's area first, so that the last check can tell whether requery moved the
    // selection.
    form.session.select("v_Velkar");
    const int selected = form.session.selectedArea();
    ViewParameters p;
    p.vp_nyear = 2002;
    p.vp_cstate = "Alabama";
    const ReferenceRows rows = form.views().requery("v_BeltCost", p);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("state").toString().trimmed(), "Alabama");
    const rt::Cursor* c = form.session.cursor("v_BeltCost");
    EXPECT_EQ(c->recNo(), 1);
    EXPECT_EQ(c->value("state").toString().trimmed(), "Alabama");
    EXPECT_EQ(c->value("fatals").toDouble(), rows[0].value("fatals").toDouble());
    EXPECT_EQ(form.session.selectedArea(), selected);
}

// A state without a row (a database of the test's own without Wyoming's locality row) leaves
// the cursor at its end.
TEST_F(ReferenceEnvironments, AStateWithoutARowLeavesTheCursorAtItsEnd) {
    ReferenceCopy withoutWyoming;
    withoutWyoming.dropState("v_BeltCost", "Wyoming");
    QString errors;
    ASSERT_TRUE(withoutWyoming.makeDatabase(&errors)) << errors.toStdString();
    FormEnvironment form("QVDrumseyEnvironment", withoutWyoming.settings());
    ASSERT_TRUE(form.loaded);
    ViewParameters p;
    p.vp_nyear = 2002;
    // Alabama comes first so that the cursor holds a row. Otherwise the end position could be left
    // from the empty cursor the form opens with, and would prove nothing about the Wyoming query.
    p.vp_cstate = "Alabama";
    ASSERT_EQ(form.views().requery("v_BeltCost", p).size(), 1);
    p.vp_cstate = "Wyoming";
    EXPECT_TRUE(form.views().requery("v_BeltCost", p).isEmpty());
    EXPECT_TRUE(form.session.cursor("v_BeltCost")->eof());
}

TEST_F(ReferenceEnvironments, AViewNotHeldOrAParameterNotSetIsAnError) {
    FormEnvironment form("QVVelkarEnvironment");
    ASSERT_TRUE(form.loaded);
    // Gives the number of the error raised, or 0 when the query succeeds.
    const auto errorOf = [&](const QString& view, const ViewParameters& p) {
        try {
            form.views().requery(view, p);
        } catch (const rt::Error& e) {
            return e.number();
        }
        return 0;
    };
    ViewParameters p;
    p.vp_nyear = 2003;
    EXPECT_EQ(errorOf("v_Fats", p), rt::errc::VariableNotFound); // no state set
    // v_AlcoStat needs only the year, which is set, so the error can come only from the view not
    // being held.
    EXPECT_EQ(errorOf("v_AlcoStat", p), rt::errc::AliasNotFound); // the crash wizard's only
}

// A run over every state gives the same figures through the form's environment as from the
// reference tables themselves.
TEST_F(ReferenceEnvironments, CalculatorsComputeTheSameThroughTheEnvironmentAsFromTheSources) {
    for (const Wizard& w : kWizards) {
        SCOPED_TRACE(w.environment);
        FormEnvironment form(w.environment);
        ASSERT_TRUE(form.loaded);
        const std::unique_ptr<acalcmain> fromEnv = w.calculator(form.views());
        const std::unique_ptr<acalcmain> fromCsv = w.calculator(sources);
        fromEnv->requerystatedata();
        fromCsv->requerystatedata();
        // The list is taken from the tables rather than from the environment, so a state the
        // environment lacks shows up in the count below.
        const QStringList states = sources.states(fromCsv->cstatealias, fromCsv->cstatefld);
        ASSERT_FALSE(states.isEmpty());
        EXPECT_EQ(fromEnv->cursor(fromEnv->cstatealias).count(), states.size());
        for (const QString& state : states) {
            SCOPED_TRACE(state.toStdString());
            // The lists are compared without a tolerance. Both calculators do the same arithmetic,
            // so even a small difference points to a difference in the rows they were given.
            EXPECT_EQ(loadEverything(*fromEnv, state), loadEverything(*fromCsv, state));
        }
    }
}

} // namespace
