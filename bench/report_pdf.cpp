// Rendering a 20-page report to PDF: pages per second of the report writer (laying out the rows
// and painting every page), against plain QPainter drawing the same texts at the same places to
// a QPdfWriter, measured in the same run. Prints both rates and their ratio.
#include "platform/report/reportengine.h"
#include "platform/report/reportlayoutparser.h"
#include "platform/report/reportprinter.h"
#include "platform/report/rowlist.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

// The right-aligned columns share one edge: 116 + 60 and 150 + 26 both give 176, where the header
// line ends too. One state takes 8 + 10 * 6 + 8 = 76 units of height.
const char* const kLayout = R"qvr(
[page]
size = Letter
margins = 20 15 20 15
font = Helvetica 10
[band pageheader]
height = 10
text x=0 y=0 w=60 h=6 text="Cost component" font="Helvetica 10 bold"
text x=116 y=0 w=60 h=6 text="Total ($ - MIL)" font="Helvetica 10 bold" align=right
line x1=0 y1=7 x2=176 y2=7
[band groupheader]
group = cstate
height = 8
field x=0 y=1 w=80 h=6 expr=cstate font="Helvetica 10 bold"
[band detail]
height = 6
field x=4 y=0 w=100 h=5 expr=col1val
field x=116 y=0 w=60 h=5 expr=coltotval format="999,999,999.9" align=right
[band groupfooter]
group = cstate
height = 8
field x=116 y=1 w=60 h=6 expr=coltotval calc=sum reset=group format="999,999,999.9" align=right
[band pagefooter]
height = 8
field x=150 y=2 w=26 h=5 expr=_PAGENO align=right
)qvr";

constexpr int kPages = 20;

// Ten rows per state, in state order, so the group on cstate changes once per state: costRows(2)
// gives 20 rows, costRows(0) only the three columns. Each state's footer sums to 45 * 1234.5 =
// 55552.5.
rt::RowList costRows(int states) {
    rt::RowList rows({QStringLiteral("cstate"), QStringLiteral("col1val"), QStringLiteral("coltotval")});
    for (int state = 0; state < states; ++state)
        for (int i = 0; i < 10; ++i)
            rows.append({QStringLiteral("State %1").arg(state), QStringLiteral("Component %1").arg(i),
                         rt::Value(i * 1234.5, 1)});
    return rows;
}

// The report both benchmarks share. rows and doc belong together: doc is rows laid out, so the
// baseline draws the texts the report writer produces.
struct Fixture {
    QTemporaryDir dir;
    rt::ReportLayout layout =
        rt::ReportLayoutParser::parse(QString::fromLatin1(kLayout), "bench", ".");
    rt::RowList rows = costRows(0);
    rt::ReportDocument doc;

    Fixture() {
        // A state adds less than a page, so the last count that fits fills exactly kPages pages.
        for (int states = 1;; ++states) {
            rt::RowList next = costRows(states);
            rt::ReportDocument laidOut = rt::ReportEngine(layout).run(next);
            // The count that overflows is dropped before it is stored, so rows and doc both stay
            // at the count before it.
            if (laidOut.pages.size() > kPages)
                break;
            rows = next;
            doc = laidOut;
        }
    }
};

// Built on the first call. Both benchmarks call it ahead of their timing loop, so parsing the
// layout and searching for the row count are not timed.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void ReportWriterToPdf(benchmark::State& state) {
    Fixture& f = fixture();
    const QString path = f.dir.filePath(QStringLiteral("report.pdf"));
    for (auto _ : state) {
        // Layout and painting are both inside the loop, so the time covers the whole way from rows
        // to file.
        rt::ReportEngine engine(f.layout);
        const rt::ReportDocument doc = engine.run(f.rows);
        rt::ReportPrinter::toPdf(doc, path);
        benchmark::DoNotOptimize(doc.pages.size());
    }
    state.counters["pages"] = double(f.doc.pages.size());
}

void PlainQPainterToPdf(benchmark::State& state) {
    Fixture& f = fixture();
    const QString path = f.dir.filePath(QStringLiteral("plain.pdf"));
    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setPageSize(f.doc.pageSize);
        QPainter painter(&writer);
        // Item rectangles are in millimetres, the painter works in dots: at 1200 dpi the factor is
        // 47.24, so x = 116 becomes about 5480.
        const double sx = writer.logicalDpiX() / 25.4, sy = writer.logicalDpiY() / 25.4;
        for (int p = 0; p < f.doc.pages.size(); ++p) {
            // A new writer already stands on its first page; calling newPage() for page 0 too
            // would put an empty page in front.
            if (p > 0)
                writer.newPage();
            for (const rt::ReportItem& item : f.doc.pages[p].items) {
                if (item.kind != rt::ReportItem::Kind::Text)
                    continue;
                painter.setFont(item.font);
                painter.drawText(QRectF(item.rect.x() * sx, item.rect.y() * sy,
                                        item.rect.width() * sx, item.rect.height() * sy),
                                 int(item.align | Qt::AlignTop), item.text);
            }
        }
        painter.end();
    }
}

// Prints the usual console table and keeps each benchmark's time for the ratio in main().
class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Aggregate rows are passed over. The adjusted time is per iteration in the run's own
        // unit, so 250 ms is divided by 1000 and stored as 0.25.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                seconds[r.run_name.function_name] = r.GetAdjustedRealTime() /
                                              benchmark::GetTimeUnitMultiplier(r.time_unit);
    }
    std::map<std::string, double> seconds; // per iteration
};

} // namespace

// MinTime becomes part of the full run name, which is why the reporter keys its map by
// function_name alone.
BENCHMARK(ReportWriterToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(PlainQPainterToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform when it is made; a platform the
    // caller has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark left out by a filter has no entry, so operator[] yields 0 and the summary below
    // is not printed.
    const double report = reporter.seconds["ReportWriterToPdf"];
    const double plain = reporter.seconds["PlainQPainterToPdf"];
    if (report > 0 && plain > 0) {
        // With 20 pages and 0.5 s per report the rate is 40 pages/s. The last figure divides
        // times, not rates: 0.5 s against 0.25 s prints 2.00, the report writer taking twice as
        // long.
        const double pages = double(fixture().doc.pages.size());
        std::printf("report writer to PDF: %.1f pages/s (%d pages per report)\n", pages / report,
                    int(pages));
        std::printf("baseline, plain QPainter to QPdfWriter: %.1f pages/s\n", pages / plain);
        std::printf("GOAL report to PDF, %d pages: report writer / plain QPainter = %.2f (no goal "
                    "is set for it)\n", int(pages), report / plain);
    }
    benchmark::Shutdown();
    return 0;
}
