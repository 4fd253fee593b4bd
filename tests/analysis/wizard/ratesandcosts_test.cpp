// The usage rates and unit costs pages of the belt-use wizard, reached as the user reaches them
// (Ohio with the defaults up to the page): rates refused outside 0 to 100, the conversion formula
// of the reference data capped at 100 and, when it is no arithmetic in x, reported as a data
// fault and never evaluated; the economic adjustment from the dollar year of the default costs
// (2004) and its index values in the reference data, an index of 0 refused at Next, and the hot
// links that open only web addresses. Usage rates left at their start value are no figures of the
// input summary, and the results say so and where to type them. The shipped conversion between observed use and use in
// potentially fatal crashes is held against the published equation, worked here on its own.
#include "pagefixture.h"
#include "wholetext.h"

#include "analysis/referencecopy.h"
#include "core/app/capplication.h"
#include "platform/data/cursor.h"
#include "menus/qvmenu.h"

#include <QApplication>
#include <QFile>

#include <cmath>

using namespace wizardtest;

namespace {

// The published relation of observed belt use u to belt use in potentially fatal crashes F,
// u = (-0.221794 + sqrt(0.049193 + 0.410769 F)) / 0.456410, and F from the belt use of fatally
// injured occupants f and the effectiveness e, F = (f / (1 - e)) / (f / (1 - e) + 1 - f).
// Fractions in and out; nothing here comes from the program's tables.
double publishedobserved(double F) { return (-0.221794 + std::sqrt(0.049193 + 0.410769 * F)) / 0.456410; }
double publishedpotential(double u) {
    const double s = 0.456410 * u + 0.221794;
    return (s * s - 0.049193) / 0.410769;
}
double publishedfromfatal(double f, double e) {
    const double g = f / (1 - e);
    return g / (g + 1 - f);
}

struct RatesAndCosts : PageFixture {
    void SetUp() override {
        PageFixture::SetUp();
        QVMENU();
    }
    void install(ReferenceCopy& copy) {
        QString errors;
        ASSERT_TRUE(copy.makeDatabase(&errors)) << errors.toStdString();
        ASSERT_TRUE(QFile::remove(tree->file("DATA/BELTDAT.DBC")));
        ASSERT_TRUE(QFile::copy(copy.folder() + "/BELTDAT.DBC", tree->file("DATA/BELTDAT.DBC")));
    }
    // Ohio with every default up to the usage rates page.
    static usageratespage& tousage(analysiswizardform& w) {
        next(w);
        pick(*on<stateselectionpage>(w).cntSingleStateMoverList, {"Ohio"});
        next(w);
        next(w);
        next(w);
        return on<usageratespage>(w);
    }
    static costspage& tocosts(analysiswizardform& w) {
        usageratespage& u = tousage(w);
        type(*u.txtObsFatCurrObsrved, "70");
        type(*u.txtObsFatFutureObsrved, "85");
        next(w);
        return on<beltcostpage>(w);
    }
    // Types the text into the box and says which message it got, if any, and whether the box
    // kept the focus.
    QString typed(ctextbox& box, const QString& text, bool* kept) {
        ui.messageBox.forget();
        type(box, text);
        *kept = QApplication::focusWidget() == &box;
        return ui.messageBox.shown().isEmpty() ? QString() : ui.messageBox.last().text;
    }
    QString formulafault(const QString& formula) const {
        for (const QString& b : boxes())
            if (b.startsWith("Data Error : Usage formula '" + formula + "'")) return b;
        return QString();
    }
};

TEST_F(RatesAndCosts, ARateOutsideZeroToHundredIsRefusedAndTheBoxKeepsTheFocus) {
    openvelkar([&](analysiswizardform& w) {
        usageratespage& u = tousage(w);
        const struct {
            const char* text;
            const char* message; // empty: accepted
        } cases[] = {{"101", "Rate must be between 0 AND 100"}, {"-1", "Rate Can Not Be Negative"}, {"100", ""}, {"0", ""}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            bool kept = false;
            EXPECT_EQ(typed(*u.txtObsFatCurrObsrved, c.text, &kept), c.message);
            EXPECT_EQ(kept, *c.message != 0);
            if (*c.message) {
                // The refused rate never reaches the results area.
                EXPECT_NE(number(*u.txtUsgCurrObsrved), QString(c.text).toDouble());
                u.txtObsFatCurrObsrved->setValue(rt::Value(50.0, 1));
                QTest::keyClick(u.txtObsFatCurrObsrved, Qt::Key_Tab);
            } else {
                EXPECT_EQ(number(*u.txtUsgCurrObsrved), QString(c.text).toDouble());
            }
        }
        closeAll(w);
    });
}

TEST_F(RatesAndCosts, TheShippedConversionIsThePublishedOne) {
    openvelkar([&](analysiswizardform& w) {
        usageratespage& u = tousage(w);
        const acalcmain& calc = *w.calculator();
        // Observed use typed: its use in potentially fatal crashes. The state's base rate too.
        const struct {
            const char* typed;
            const char* shown; // empty: not checked
        } observed[] = {{"79", "70.6"}, {"50", ""}, {"95", ""}, {"100", "100.0"}, {"0", "0.0"}};
        for (const auto& c : observed) {
            SCOPED_TRACE(c.typed);
            type(*u.txtObsFatCurrObsrved, c.typed);
            EXPECT_NEAR(number(*u.txtUsgCurrPotential), 100 * publishedpotential(QString(c.typed).toDouble() / 100), 1e-3);
            if (*c.shown) EXPECT_EQ(u.txtUsgCurrPotential->text().trimmed(), c.shown);
        }
        const double base = number(*u.txtObsFatBaseObsrved);
        ASSERT_GT(base, 0);
        EXPECT_NEAR(number(*u.txtUsgBasePotential), 100 * publishedpotential(base / 100), 1e-3);
        // The lives-saved graph at full use: fatalities x E x F(100 %) / (1 - E x F(base)).
        type(*u.txtObsFatCurrObsrved, "70");
        type(*u.txtObsFatFutureObsrved, "85");
        next(w);
        next(w);
        next(w);
        summaryrepopage& r = on<summaryrepopage>(w);
        const double E = calc.neavgfatalities, u0 = publishedpotential(base / 100);
        ASSERT_GT(E, 0);
        const double full = calc.ntotfatalities * E * publishedpotential(1) / (1 - E * u0);
        QString label;
        for (const rt::ChartPoint& p : r.cntGraph->chart().points())
            if (p.label.contains("@ 100%")) label = p.label;
        EXPECT_TRUE(label.endsWith(QString(" Lives Saved = %1").arg(qint64(std::llround(full))))) << label.toStdString();
        previous(w);
        previous(w);
        previous(w);
        // Fatal-injury use typed: adjusted with the calculator's E, then turned into observed use.
        ASSERT_EQ(&on<usageratespage>(w), &u);
        choose(*u.opgRateSource, 2);
        for (const char* typed : {"44", "60", "90"}) {
            SCOPED_TRACE(typed);
            type(*u.txtObsFatFutureObsrved, typed);
            const double F = publishedfromfatal(QString(typed).toDouble() / 100, calc.neavgfatalities);
            EXPECT_NEAR(number(*u.txtObsFatFuturePotential), 100 * F, 1e-9);
            EXPECT_NEAR(number(*u.txtUsgFuturePotential), 100 * F, 1e-9);
            EXPECT_NEAR(number(*u.txtUsgFutureObsrved), std::min(100.0, 100 * publishedobserved(F)), 1e-3);
        }
        closeAll(w);
    });
}

// The text of a line of the report (the items level with the one that starts with `label`),
// folded to single blanks; empty when no item starts with it.
QString reportline(const rt::ReportDocument& doc, const QString& label) {
    for (const rt::ReportPage& page : doc.pages)
        for (const rt::ReportItem& item : page.items) {
            if (item.kind != rt::ReportItem::Kind::Text || !item.text.trimmed().startsWith(label)) continue;
            QMap<double, QString> line;
            for (const rt::ReportItem& i : page.items)
                if (i.kind == rt::ReportItem::Kind::Text && qAbs(i.rect.top() - item.rect.top()) < 0.5)
                    line.insert(i.rect.left(), i.text.trimmed());
            return QStringList(line.values()).join(' ').simplified();
        }
    return QString();
}

TEST_F(RatesAndCosts, RatesNotTypedAreNoFiguresAndTheResultsSayWhereToTypeThem) {
    const QString where = " on the page \"Specify Belt Usage Rates in Ohio\", 3 pages back with Previous.";
    // Step by step on one run: what the user does on the usage rates page, then what the input
    // summary shows in its rows 5 and 6 (current and future observed usage) and 11 and 12 (the
    // same in fatal crashes), and what the results page says.
    const struct {
        const char* step;
        std::function<void(usageratespage&)> act;
        const char *current, *future; // the summary's observed usage, "" for no figure
        QString note;
    } steps[] = {
        {"nothing typed", [](usageratespage&) {}, "", "",
         "The current and future usage rates were not typed: the results count them as 0. Type them" + where},
        {"the current rate typed", [](usageratespage& u) { type(*u.txtObsFatCurrObsrved, "70"); }, "70.0", "",
         "The future usage rate was not typed: the results count it as 0. Type it" + where},
        {"a future rate of 0 typed", [](usageratespage& u) { type(*u.txtObsFatFutureObsrved, "0"); }, "70.0", "0.0", ""},
        {"the future rate typed", [](usageratespage& u) { type(*u.txtObsFatFutureObsrved, "85"); }, "70.0", "85.0", ""},
        {"the user's own base rate, not typed",
         [](usageratespage& u) { choose(*u.opgDefaultData, usageratespage::UserData); }, "70.0", "85.0",
         "The base year usage rate was not typed: the results count it as 0. Type it" + where},
        {"another rate type: every rate cleared",
         [](usageratespage& u) { choose(*u.opgRateSource, usageratespage::Fatal); }, "", "",
         "The base year, current and future usage rates were not typed: the results count them as 0. Type them" + where},
    };
    openvelkar([&](analysiswizardform& w) {
        usageratespage& u = tousage(w);
        for (const auto& s : steps) {
            SCOPED_TRACE(s.step);
            ASSERT_EQ(&on<usageratespage>(w), &u);
            s.act(u);
            next(w);
            next(w);
            initialrepopage& init = on<initialrepopage>(w);
            const QString observed[2] = {s.current, s.future};
            for (int i = 0; i < 2; ++i) {
                const bool given = !observed[i].isEmpty();
                for (int row : {5 + i, 8 + i}) {
                    SCOPED_TRACE(row);
                    EXPECT_EQ(init.box(row, 1)->value().isNumber(), given);
                    if (row == 5 + i) EXPECT_EQ(init.box(row, 1)->text().trimmed(), observed[i]);
                    EXPECT_EQ(init.box(row, 2)->text().trimmed().isEmpty(), !given);
                    // The record the page prints from: no figure (printed as nothing) either.
                    EXPECT_EQ(init.fillinitrep().value("ninitrep" + QString::number(row) + "1").isNull(), !given);
                }
            }
            next(w);
            summaryrepopage& r = on<summaryrepopage>(w);
            EXPECT_EQ(r.lblRatesNotTyped->isVisible(), !s.note.isEmpty());
            if (!s.note.isEmpty()) EXPECT_EQ(r.lblRatesNotTyped->text(), s.note);
            // Read whole, clear of every other control.
            settle();
            const QStringList faults = wholetext::faults(w);
            EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
            // The graph is shown only for rates given.
            EXPECT_EQ(r.cntGraph->x() >= 0, s.note.isEmpty());
            // The print lists no rate not given either.
            const rt::ReportDocument doc = r.report();
            EXPECT_EQ(reportline(doc, "5. Current usage in non-fatal crashes"),
                      "5. Current usage in non-fatal crashes" + (*s.current ? QString(" ") + s.current + " USER" : QString()));
            EXPECT_EQ(reportline(doc, "6. Future usage in non-fatal crashes"),
                      "6. Future usage in non-fatal crashes" + (*s.future ? QString(" ") + s.future + " USER" : QString()));
            previous(w);
            previous(w);
            previous(w);
        }
        closeAll(w);
    });
}

TEST_F(RatesAndCosts, TheFatalPathsObservedUsageIsCappedAtHundred) {
    ReferenceCopy copy;
    copy.edit("v_Quad", [](rt::CsvTable& t) {
        for (QStringList& row : t.rows) row[t.column("description")] = "y=1.03";
    });
    install(copy);
    openvelkar([&](analysiswizardform& w) {
        usageratespage& u = tousage(w);
        choose(*u.opgRateSource, 2);
        type(*u.txtObsFatCurrObsrved, "60");
        type(*u.txtObsFatFutureObsrved, "80");
        for (auto [observed, potential] : {std::pair{u.txtUsgBaseObsrved, u.txtUsgBasePotential},
                                           std::pair{u.txtUsgCurrObsrved, u.txtUsgCurrPotential},
                                           std::pair{u.txtUsgFutureObsrved, u.txtUsgFuturePotential}}) {
            EXPECT_EQ(number(*observed), 100);
            EXPECT_GT(number(*potential), 0);
            EXPECT_LT(number(*potential), 100);
        }
        EXPECT_EQ(w.calculator()->aobservedusage(3), 100);
        EXPECT_TRUE(formulafault("y=1.03").isEmpty());
        closeAll(w);
    });
}

TEST_F(RatesAndCosts, AFormulaThatIsNoArithmeticInXIsADataFaultAndIsNotEvaluated) {
    ReferenceCopy copy;
    copy.edit("v_Quad", [](rt::CsvTable& t) {
        for (QStringList& row : t.rows) row[t.column("description")] = "y=system(x)";
    });
    install(copy);
    openvelkar([&](analysiswizardform& w) {
        usageratespage& u = tousage(w);
        EXPECT_TRUE(formulafault("y=system(x)").isEmpty()) << "the observation path does not read it";
        choose(*u.opgRateSource, 2);
        type(*u.txtObsFatCurrObsrved, "60");
        type(*u.txtObsFatFutureObsrved, "80");
        EXPECT_FALSE(formulafault("y=system(x)").isEmpty()) << boxes().join("|").toStdString();
        // Told once for the page's visit, however often the page recomputes.
        EXPECT_EQ(boxes().filter("Data Error : Usage formula").size(), 1);
        EXPECT_EQ(number(*u.txtUsgFutureObsrved), 0);
        EXPECT_GT(number(*u.txtUsgFuturePotential), 0);
        next(w);
        on<beltcostpage>(w);
        closeAll(w);
    });
}

TEST_F(RatesAndCosts, TheEconomicAdjustmentStartsFromTheDefaultCostsDollarYear) {
    openvelkar([&](analysiswizardform& w) {
        costspage& c = tocosts(w);
        EXPECT_EQ(c.lblCostBreakdown->text(), "Unit Cost Breakdown in 2004 Dollars");
        EXPECT_EQ(number(*c.txtEcoAdjCost), 1);
        // The total row's cost of a fatality, as the grid shows it.
        const int L = w.calculator()->ainitialcost.rows();
        ASSERT_TRUE(L >= 1 && L <= costspage::kRows);
        const double fatal = number(*c.cell(L, 7));
        ASSERT_GT(fatal, 0);
        const struct {
            int option;
            double baseindex;
            const char *index, *link, *address;
        } cases[] = {{costspage::CPIBased, 188.9, "Consumer Price Index", "CPI Hot Link", "https://www.bls.gov/cpi/data.htm"},
                     {costspage::GDPBased, 116.01, "Gross Domestic Product", "GDP Hot Link",
                      "https://apps.bea.gov/iTable/?reqid=19&step=4&isuri=1&nipa_table_list=13&categories=flatfiles"}};
        for (const auto& k : cases) {
            SCOPED_TRACE(k.index);
            choose(*c.opgCurrent, k.option);
            EXPECT_EQ(number(*c.txtEcoBaseYear), 2004);
            EXPECT_EQ(number(*c.txtEcoBaseCost), k.baseindex);
            EXPECT_EQ(c.cmdHotLink->text(), k.link);
            ui.web.forget();
            QTest::mouseClick(c.cmdHotLink, Qt::LeftButton);
            EXPECT_EQ(ui.web.opened(), QStringList{k.address});
            // Next wants the projected year (kept from one index to the other), then an index
            // that is not 0.
            ui.messageBox.forget();
            if (k.option == costspage::CPIBased) {
                next(w);
                EXPECT_EQ(ui.messageBox.last().text, "Please Enter Data Year");
                type(*c.txtEcoProjYear, "2024");
            }
            EXPECT_EQ(number(*c.txtEcoProjYear), 2024);
            next(w);
            EXPECT_EQ(ui.messageBox.last().text, QString("Please Enter Projected ") + k.index);
            EXPECT_EQ(&on<beltcostpage>(w), &c);
            type(*c.txtEcoProjCost, "200");
            EXPECT_NEAR(w.calculator()->necomultiplier, 200 / k.baseindex, 1e-12);
            EXPECT_NEAR(number(*c.txtEcoAdjCost), 200 / k.baseindex, 1e-12);
            EXPECT_NEAR(number(*c.cell(L, 7)), fatal * 200 / k.baseindex, 1e-6 * fatal);
            EXPECT_EQ(c.lblCostBreakdown->text(), "Unit Cost Breakdown in 2024 Dollars");
        }
        next(w);
        on<initialrepopage>(w);
        EXPECT_NEAR(w.calculator()->ainitrep(14, 1).toDouble(), 200 / 116.01, 1e-12);
        EXPECT_EQ(w.calculator()->ainitrep(14, 2).toString(), "USER");
        closeAll(w);
    });
}

TEST_F(RatesAndCosts, WithoutTheBaseYearsIndexNextIsRefused) {
    ReferenceCopy copy;
    copy.edit("cpi_u_annual", [](rt::CsvTable& t) {
        t.rows.removeIf([&](const QStringList& row) { return row[t.column("year")] == "2004"; });
    });
    install(copy);
    openvelkar([&](analysiswizardform& w) {
        costspage& c = tocosts(w);
        choose(*c.opgCurrent, costspage::CPIBased);
        EXPECT_EQ(number(*c.txtEcoBaseCost), 0);
        type(*c.txtEcoProjYear, "2024");
        type(*c.txtEcoProjCost, "313.7");
        // Nothing is priced at a multiplier that divides by 0.
        EXPECT_EQ(w.calculator()->necomultiplier, 0);
        ui.messageBox.forget();
        next(w);
        EXPECT_EQ(ui.messageBox.last().text, "No Consumer Price Index is known for the base year 2004");
        EXPECT_EQ(&on<beltcostpage>(w), &c);
        closeAll(w);
    });
}

TEST_F(RatesAndCosts, AHotLinkOpensOnlyAWebAddress) {
    ASSERT_TRUE(goApp->setsetting("Web Addresses", "CPI Data Page", rt::Value(QStringLiteral("file:///etc/passwd"))));
    openvelkar([&](analysiswizardform& w) {
        costspage& c = tocosts(w);
        choose(*c.opgCurrent, costspage::CPIBased);
        ui.messageBox.forget();
        QTest::mouseClick(c.cmdHotLink, Qt::LeftButton);
        EXPECT_TRUE(ui.web.opened().isEmpty());
        EXPECT_EQ(ui.messageBox.last().text,
                  "The address \"file:///etc/passwd\" is not a web page address (http or https) and is not opened.");
        closeAll(w);
    });
}

} // namespace
