// Reading report layouts: the sample file, and faulty lines refused with their line number.
#include "reportfixture.h"

#include "platform/error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reporttest;

namespace {

TEST(ReportLayoutParser, ReadsTheSampleLayout) {
    const rt::ReportLayout layout = rt::ReportLayoutParser::load(layoutPath("costs.qvr"));
    EXPECT_EQ(layout.name, QStringLiteral("costs"));
    EXPECT_NEAR(layout.pageSizeMm().width(), 215.9, 0.1);
    // QMarginsF takes left, top, right, bottom.
    EXPECT_EQ(layout.margins, QMarginsF(20, 15, 20, 15));
    ASSERT_EQ(layout.groups.size(), 1);
    EXPECT_EQ(layout.groups[0].expression, QStringLiteral("cstate"));
    EXPECT_TRUE(layout.groups[0].hasHeader && layout.groups[0].hasFooter);
    // Objects keep the order of their lines in the layout file, which the indexes below rely on.
    ASSERT_EQ(layout.detail.objects.size(), 2);
    const rt::ReportObject& total = layout.detail.objects[1];
    EXPECT_EQ(total.kind, rt::ReportObjectKind::Field);
    EXPECT_EQ(total.text, QStringLiteral("coltotval"));
    EXPECT_EQ(total.format, QStringLiteral("999,999,999.9"));
    EXPECT_EQ(total.align, Qt::AlignRight);
    EXPECT_EQ(total.rect, QRectF(116, 0, 60, 5));
    // This field prints the "State total" of the engine tests; its reset makes the sum start again
    // with each state.
    const rt::ReportObject& groupTotal = layout.groups[0].footer.objects[1];
    EXPECT_EQ(groupTotal.calc, rt::ReportCalc::Sum);
    EXPECT_EQ(groupTotal.reset, rt::ReportReset::Group);
    // Growing is off unless the line asks for it with fit=grow, as the small layout below does.
    EXPECT_FALSE(total.grow);
    EXPECT_TRUE(rt::ReportLayoutParser::parse("[band detail]\nheight = 5\n"
                                              "field x=0 y=0 w=5 h=5 expr=a fit=grow\n",
                                              "grows", ".")
                    .detail.objects[0]
                    .grow);
    EXPECT_TRUE(layout.title.objects[0].hasFont);
    EXPECT_TRUE(layout.title.objects[0].font.bold());
    EXPECT_EQ(layout.pageHeader.objects[2].kind, rt::ReportObjectKind::Line);
    // A line is kept as the rectangle between its two ends, so a level one has height 0. It ends
    // at 176 mm, where the total column also ends (116 + 60).
    EXPECT_EQ(layout.pageHeader.objects[2].rect, QRectF(QPointF(0, 7), QPointF(176, 7)));
}

TEST(ReportLayoutParser, RefusesFaultyLinesWithTheirLineNumber) {
    struct Case { const char* text; int line; } cases[] = {
        {"height = 5\n", 1},
        {"[band detail]\nheight = 5\nfield x=0 y=0 w=5\n", 3},
        {"[band detail]\nheight = 5\nfield x=0 y=0 w=5 h=5 expr=a color=red\n", 3},
        {"[band detail]\nheight = 5\nwidget x=0\n", 3},
        {"[band detail]\nheight = five\n", 2},
        {"[band sidebar]\nheight = 5\n", 1},
        {"[page]\nsize = A3\n", 2},
        {"[page]\nfont = Helvetica\n", 2},
        {"[band detail]\n\nfield x=0 y=0 w=5 h=5 expr=a\n", 1},
        {"[band detail]\nheight = 5\ntext x=0 y=0 w=5 h=5 text=\"open\n", 3},
        {"[band groupheader]\nheight = 5\n", 1},
        {"[band groupfooter]\ngroup = a\nheight = 5\n", 1},
        {"[band detail]\nheight = 5\nfield x=0 y=0 w=5 h=5 expr=a calc=median\n", 3},
        {"[band detail]\nheight = 5\nbox x=0 y=0 w=-5 h=5\n", 3},
        {"[band detail]\nheight = 5\nfield x=0 y=0 w=5 h=5 expr=a fit=cut\n", 3},
        {"[band detail]\nheight = 5\ntext x=0 y=0 w=5 h=5 text=a fit=grow\n", 3},
    };
    for (const auto& c : cases) {
        try {
            rt::ReportLayoutParser::parse(QString::fromUtf8(c.text), "bad", ".");
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), rt::errc::SyntaxError) << c.text;
            EXPECT_TRUE(e.message().contains(QStringLiteral("line %1:").arg(c.line)))
                << c.text << " -> " << e.message().toStdString();
        }
    }
}

TEST(ReportLayoutParser, LoadsALayoutByItsProgramName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("REPORTS"));
    ASSERT_TRUE(QFile::copy(layoutPath("costs.qvr"), dir.filePath("REPORTS/CrashSum1.qvr")));
    // The name asked for has a backslash, other capitals and no extension, yet the file is found.
    // The layout takes its name from the file on disk, hence the capitals of CrashSum1.
    EXPECT_EQ(rt::ReportLayoutParser::loadNamed("Reports\\crashsum1", dir.path()).name,
              QStringLiteral("CrashSum1"));
    // A forward slash and a written extension, in any capitals used here, lead to the same file;
    // the single group shows that its content was read.
    EXPECT_EQ(rt::ReportLayoutParser::loadNamed("REPORTS/CrashSum1.QVR", dir.path()).groups.size(), 1);
    try {
        // The folder exists and only the file is missing, so the error concerns the layout and not
        // the path to it.
        rt::ReportLayoutParser::loadNamed("Reports\\BeltSum", dir.path());
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::FileNotFound);
    }
}

TEST(ReportLayoutParser, MissingFileIsFileNotFound) {
    try {
        rt::ReportLayoutParser::load(layoutPath("nosuch.qvr"));
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::FileNotFound);
        // The error carries the file asked for. Only its end is compared, because the folder
        // depends on where the sources are.
        EXPECT_TRUE(e.parameter().endsWith("nosuch.qvr"));
    }
}

} // namespace
