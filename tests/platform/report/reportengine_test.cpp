// Laying a report out into pages: bands in order, page breaks, repeated page headers, page
// numbers, group and report totals, fields of rows and variables.
#include "reportfixture.h"

#include "platform/error.h"
#include "platform/report/reportpainter.h"
#include "platform/report/reporttextwriter.h"

#include <QTemporaryDir>

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace reporttest;

namespace {

// Joined with newlines, so one search can cover the whole page. The index counts from zero and the
// page must exist.
QString pageText(const rt::ReportDocument& doc, int page) {
    return rt::ReportTextWriter::pageLines(doc.pages[page]).join(QLatin1Char('\n'));
}

TEST(ReportEngine, MultiPageReportRepeatsItsHeaderAndNumbersItsPages) {
    const rt::ReportDocument doc = costReport({"Ohio", "Iowa", "Utah"}, 30);
    ASSERT_GE(doc.pages.size(), 3);
    for (int p = 0; p < doc.pages.size(); ++p) {
        SCOPED_TRACE(p);
        const QString text = pageText(doc, p);
        EXPECT_TRUE(text.contains(QStringLiteral("Cost component"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1").arg(p + 1))) << text.toStdString();
        // Comparing with p == 0 checks both ways at once: the title is on the first page and
        // missing from every later one.
        EXPECT_EQ(text.contains(QStringLiteral("Cost of Motor Vehicle Crashes in 2003")), p == 0);
    }
    // Every row is printed once, in order, across the pages.
    const QString all = rt::ReportTextWriter::toText(doc);
    int from = 0;
    for (const char* state : {"Ohio", "Iowa", "Utah"})
        for (int i = 1; i <= 30; ++i) {
            // The space after the number keeps "Component 1 " from matching "Component 10".
            // Numbers restart at 1 for each state, so searching onward from the last hit is what
            // ties a row to its state: Iowa's row 1 must come after Ohio's row 30.
            const int at = int(all.indexOf(QStringLiteral("Component %1 ").arg(i), from));
            ASSERT_GE(at, 0) << state << " " << i;
            from = at + 1;
        }
    // 3 states of 30 rows. The forward search would step over a row printed twice, and this count
    // would not. The column heading "Cost component" has a small c and is not counted.
    EXPECT_EQ(all.count(QStringLiteral("Component ")), 90);
}

TEST(ReportEngine, GroupAndReportTotals) {
    // 1.25 + ... + 30.25 = 472.5 per state.
    const QString text = rt::ReportTextWriter::toText(costReport({"Ohio", "Iowa"}, 30));
    // Both states cost the same, so two hits also prove the restart: a sum carried over would show
    // 945.0 for Iowa. The " +" takes whatever padding the text columns get.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("State total +472\\.5"))), 2)
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Grand total +\\$945\\.0"))));
    const int ohio = int(text.indexOf(QRegularExpression(QStringLiteral("State: +Ohio"))));
    const int iowa = int(text.indexOf(QRegularExpression(QStringLiteral("State: +Iowa"))));
    const int firstTotal = int(text.indexOf(QStringLiteral("State total")));
    // indexOf gives -1 for a text that is absent. Only ohio needs its own check for that, since a
    // -1 in either of the others already breaks the chain.
    EXPECT_TRUE(ohio >= 0 && ohio < firstTotal && firstTotal < iowa);
}

TEST(ReportEngine, PageTotalsRestartOnEveryPage) {
    // The body of a page is 279.4 - 20 (margins) - 10 (footer) = 249.4 mm, so a third row of 100
    // mm moves to the next page. The sum has reset=page; the count has no reset and runs on
    // through the report.
    const QString layout = QStringLiteral(
        "[page]\nmargins = 10 10 10 10\n"
        "[band detail]\nheight = 100\nfield x=0 y=0 w=50 h=5 expr=n\n"
        "[band pagefooter]\nheight = 10\n"
        "field x=0 y=0 w=50 h=5 expr=n calc=sum reset=page\n"
        "field x=60 y=0 w=50 h=5 expr=n calc=count\n");
    rt::ReportEngine engine(rt::ReportLayoutParser::parse(layout, "pages", "."));
    rt::RowList rows({"n"});
    for (int i = 1; i <= 5; ++i)
        rows.append({rt::Value(i * 1.0, 0)});
    const rt::ReportDocument doc = engine.run(rows);
    // Letter is 279.4 mm: two 100 mm rows fit above the footer.
    ASSERT_EQ(doc.pages.size(), 3);
    // Rows 1+2, 3+4 and 5 give the sums 3, 7 and 5, while the count goes 2, 4, 5.
    const QList<QStringList> expected = {{"3", "2"}, {"7", "4"}, {"5", "5"}};
    for (int p = 0; p < 3; ++p) {
        const QStringList words = pageText(doc, p).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        ASSERT_GE(words.size(), 2);
        // The detail rows print the same kind of bare numbers, so the footer is picked out by
        // position, as the last two words of the page.
        EXPECT_EQ(words.mid(words.size() - 2), expected[p]) << p;
    }
}

TEST(ReportEngine, EmptyRowsStillPrintTitleAndSummary) {
    rt::ReportEngine engine(rt::ReportLayoutParser::load(layoutPath("costs.qvr")));
    rt::ReportVariables vars;
    // The fixture sets this variable in small letters; the same layout finds it in capitals too.
    vars.set("PCTITLE", "No costs");
    engine.setVariables(vars);
    // Columns without any rows: the layout's field names still resolve, but no row opens a group,
    // so no "State:" header is due.
    rt::RowList rows({"cstate", "col1val", "coltotval"});
    const rt::ReportDocument doc = engine.run(rows);
    ASSERT_EQ(doc.pages.size(), 1);
    const QString text = pageText(doc, 0);
    EXPECT_TRUE(text.contains("No costs"));
    EXPECT_TRUE(text.contains("Grand total"));
    EXPECT_FALSE(text.contains("State:"));
}

TEST(ReportEngine, FieldsComeBeforeVariablesAndUnknownNamesAreRefused) {
    const QString layout = QStringLiteral("[band detail]\nheight = 5\nfield x=0 y=0 w=50 h=5 expr=%1\n");
    rt::RowList rows({"cstate"});
    rows.append({"Ohio"});
    rt::ReportVariables vars;
    // Named like the column on purpose: the first case must show the row's "Ohio" and not this
    // text.
    vars.set("cstate", "variable");
    vars.set("pcnote", "note");
    // The third case passes two layers of quoting. The layout turns "'a ""b""'" into 'a "b"', and
    // the expression then reads that as a string in single quotes, a "b". The number keeps its
    // written decimals, and PCNOTE finds pcnote.
    struct Case { const char* expr; const char* shown; } cases[] = {
        {"cstate", "Ohio"}, {"PCNOTE", "note"}, {"\"'a \"\"b\"\"'\"", "a \"b\""}, {"12.50", "12.50"},
        {".T.", ".T."}, {"_pageno", "1"}};
    for (const auto& c : cases) {
        rt::ReportEngine engine(rt::ReportLayoutParser::parse(layout.arg(c.expr), "f", "."));
        engine.setVariables(vars);
        EXPECT_EQ(pageText(engine.run(rows), 0).trimmed().toStdString(), c.shown) << c.expr;
    }
    // Parsed outside the try: the layout itself is accepted, and the name is refused only when the
    // report runs.
    rt::ReportEngine unknown(rt::ReportLayoutParser::parse(layout.arg("nosuch"), "f", "."));
    try {
        unknown.run(rows);
        FAIL() << "an unknown name printed";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::VariableNotFound);
        EXPECT_EQ(e.parameter(), QStringLiteral("nosuch"));
    }
    // Once the layout's quotes are undone, the last two are "open, a string never closed, and
    // "x"y", with text after the closing quote. Parsing and running share the try, so either may
    // raise the error.
    for (const char* bad : {"a + b", "\"\"\"open\"", "\"\"\"x\"\"y\"\"\""}) {
        try {
            rt::ReportEngine(rt::ReportLayoutParser::parse(layout.arg(bad), "f", ".")).run(rows);
            FAIL() << bad;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), rt::errc::SyntaxError) << bad;
        }
    }
}

TEST(ReportEngine, PicturesAndBoxesArePaintedWhereTheLayoutPutsThem) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Twice as wide as high, like its 20 x 10 mm place in the layout, so the black reaches all of
    // it.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::black);
    ASSERT_TRUE(logo.save(dir.filePath("LOGO.png")));
    const QString layout = QStringLiteral(
        "[page]\nmargins = 10 10 10 10\n"
        "[band title]\nheight = 40\n"
        "picture x=0 y=0 w=20 h=10 file=LOGO.png\n"
        "box x=50 y=0 w=20 h=10 width=0 fill=#000000\n"
        "box x=100 y=0 w=20 h=10 width=0.5\n");
    rt::ReportEngine engine(rt::ReportLayoutParser::parse(layout, "pic", dir.path()));
    rt::RowList rows({"a"});
    const rt::ReportDocument doc = engine.run(rows);
    const QImage page = rt::ReportPainter::pageImage(doc, 0, 96);
    const double s = 96 / 25.4;
    // Takes millimetres from the corner of the paper, not of the band: the margins put the
    // layout's 0,0 at 10,10. The picture therefore covers 10 to 30 mm across and 10 to 20 mm down,
    // with its middle at 20,15.
    auto gray = [&](double xmm, double ymm) { return qGray(page.pixel(int(xmm * s), int(ymm * s))); };
    EXPECT_LT(gray(20, 15), 64);   // inside the picture
    EXPECT_LT(gray(70, 15), 64);   // inside the filled box
    EXPECT_GT(gray(120, 15), 192); // inside the empty box
    // 10.1 mm falls in pixel row 38, inside a line about 1.9 pixels thick along 10 mm. The looser
    // limit leaves room for a pixel the line covers only in part.
    EXPECT_LT(gray(110, 10.1), 128); // its top edge
    EXPECT_GT(gray(40, 15), 192);  // between them
}

TEST(ReportEngine, PicturesComeOnlyFromTheLayoutsFolder) {
    const QString layout = QStringLiteral("[band detail]\nheight = 5\npicture x=0 y=0 w=5 h=5 file=%1\n");
    rt::RowList rows({"a"});
    // The picture sits in the detail band, which is printed once per row, so without a row it
    // would not be drawn.
    rows.append({"x"});
    // Leaving the folder and missing inside it are different errors. Backslashes must count as
    // separators here, or the third name would be just another missing file.
    struct Case { const char* file; int error; } cases[] = {
        {"../secret.png", rt::errc::FileAccessDenied},
        {"/etc/passwd", rt::errc::FileAccessDenied},
        {"..\\..\\x.bmp", rt::errc::FileAccessDenied},
        {"missing.png", rt::errc::FileNotFound}};
    for (const auto& c : cases) {
        try {
            rt::ReportEngine(rt::ReportLayoutParser::parse(layout.arg(c.file), "p", layoutPath("")))
                .run(rows);
            FAIL() << c.file;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), c.error) << c.file;
        }
    }
}

} // namespace
