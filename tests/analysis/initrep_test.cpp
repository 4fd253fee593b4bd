// The input summary: which rows each page's hand-over writes.
#include "analysis/helmetusecalc.h"
#include "analysis/velkarcalc.h"
#include "calcfixture.h"

namespace {

// Holds no calculator, so each test builds its own and starts from an empty summary. The helpers
// make numbered hand-overs, whose figures show which row they came from, and check that the rest
// of the summary was left alone.
class InputSummary : public CalcFixture {
protected:
    // Rows 1..n of (figure = base + row, source = tag).
    static CalcArray<rt::Value> handover(int n, double base, const QString& tag) {
        // With base 100, row 1 carries 101, row 2 carries 102 and so on, so a figure identifies
        // its hand-over row.
        QList<std::pair<double, QString>> rows;
        for (int i = 1; i <= n; ++i) rows << std::pair{base + i, tag};
        return figures(rows);
    }
    // Every row outside `written` is still empty.
    static void expectOnlyRowsWritten(const acalcmain& calc, const QList<int>& written) {
        for (int r = 1; r <= 21; ++r) {
            if (written.contains(r)) continue;
            EXPECT_TRUE(calc.ainitrep(r, 1).isNull()) << "row " << r;
            EXPECT_EQ(calc.ainitrep(r, 2).toString(), "") << "row " << r;
        }
    }
};

TEST_F(InputSummary, StartsWithEveryCellEmpty) {
    velkarcalc calc(views);
    ASSERT_EQ(calc.ainitrep.rows(), 21);
    ASSERT_EQ(calc.ainitrep.cols(), 2);
    expectOnlyRowsWritten(calc, {});
    // An unwritten source is an empty text, while an unwritten figure is null; code that reads the
    // summary can rely on that difference.
    EXPECT_TRUE(calc.ainitrep(5, 2).isText());
}

// The four row lists do not overlap and together cover rows 1 to 21, so no page can overwrite what
// another has passed.
TEST_F(InputSummary, EachHandOverWritesOnlyItsRows) {
    struct Case {
        const char* page;
        int size;
        std::function<void(acalcmain&, const CalcArray<rt::Value>&)> call;
        QList<int> rows; // ainitrep rows of hand-over rows 1, 2, ...
    };
    const Case cases[] = {
        {"fatalities", 5, [](acalcmain& c, const auto& a) { c.setinitrepofatalitydata(a); },
         {1, 15, 16, 17, 18}},
        {"injuries", 2, [](acalcmain& c, const auto& a) { c.setinitrepoinjurydata(a); }, {2, 3}},
        {"usage rates", 9, [](acalcmain& c, const auto& a) { c.setinitrepousagedata(a); },
         {4, 5, 6, 7, 8, 9, 19, 20, 21}},
        {"unit costs", 5, [](acalcmain& c, const auto& a) { c.setinitrepocostdata(a); },
         {10, 11, 12, 13, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // A new calculator for each page, as rows from the page before would count as wrongly
        // written.
        velkarcalc calc(views);
        c.call(calc, handover(c.size, 100, "USER"));
        for (int i = 0; i < c.rows.size(); ++i) {
            // Index i counts from 0 and stands for hand-over row i + 1, so the figure is 100 + i +
            // 1.
            EXPECT_EQ(calc.ainitrep(c.rows[i], 1).toDouble(), 101 + i);
            EXPECT_EQ(calc.ainitrep(c.rows[i], 2).toString(), "USER");
        }
        expectOnlyRowsWritten(calc, c.rows);
        // Going back and passing the page again replaces its rows.
        c.call(calc, handover(c.size, 200, calc.cconststrprogram));
        EXPECT_EQ(calc.ainitrep(c.rows[0], 1).toDouble(), 201);
        EXPECT_EQ(calc.ainitrep(c.rows[0], 2).toString(), "Korta Jex");
    }
}

// Hand-over rows 7 to 9 land in summary rows 19 to 21. Their zeros must arrive as numbers: a row
// that was passed with 0 differs from one never passed, which is null.
TEST_F(InputSummary, ObservationSurveyLeavesZeroAndEmptySourceInTheFatalCrashRows) {
    velkarcalc calc(views);
    CalcArray<rt::Value> usage = handover(9, 50, "USER");
    for (int r = 7; r <= 9; ++r) {
        usage(r, 1) = rt::Value(0.0);
        usage(r, 2) = rt::Value(QString());
    }
    calc.setinitrepousagedata(usage);
    for (int r = 19; r <= 21; ++r) {
        EXPECT_EQ(calc.ainitrep(r, 1).toDouble(), 0.0);
        EXPECT_FALSE(calc.ainitrep(r, 1).isNull());
        EXPECT_EQ(calc.ainitrep(r, 2).toString(), "");
    }
}

// Summary row r takes hand-over row r - 3, whose figure is 60 + r - 3 = 57 + r. Only six rows are
// passed here, against nine for the belt calculator, so rows 19 to 21 stay empty.
TEST_F(InputSummary, HelmetRatesGoToRowsFourToNineOnly) {
    helmetusecalc calc(views);
    calc.setinitrepousagedata(handover(6, 60, "Korta Jex"));
    for (int r = 4; r <= 9; ++r) {
        EXPECT_EQ(calc.ainitrep(r, 1).toDouble(), 57 + r);
        EXPECT_EQ(calc.ainitrep(r, 2).toString(), "Korta Jex");
    }
    expectOnlyRowsWritten(calc, {4, 5, 6, 7, 8, 9});
}

// The unit costs page passes five rows. With four, the missing fifth must raise the subscript
// error and not be taken as empty.
TEST_F(InputSummary, TooShortAHandOverIsASubscriptError) {
    velkarcalc calc(views);
    try {
        calc.setinitrepocostdata(handover(4, 0, "USER"));
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::InvalidSubscript);
    }
}

} // namespace
