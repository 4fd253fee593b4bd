#pragma once
// rt::ReportLayout: a report layout as read from its text file in REPORTS/ (NAME.qvr).
//
// The file format, line by line (rt::ReportLayoutParser reads it):
//
//   # comment            lines starting with '#' or ';' and blank lines are ignored
//   [page]               page set-up, keys as "key = value":
//     size = A4 | Letter | Legal        (default Letter)
//     orientation = portrait | landscape
//     margins = LEFT TOP RIGHT BOTTOM   in millimetres (default 15 15 15 15)
//     font = FAMILY SIZE [bold] [italic]   the font of objects that name none
//   [band KIND]          a band; KIND is title, pageheader, groupheader, detail, groupfooter,
//                        summary or pagefooter. Keys: height = mm (required);
//                        groupheader and groupfooter also take group = EXPR: a new group starts
//                        when the value of EXPR changes from one row to the next. A groupfooter
//                        belongs to the groupheader with the same EXPR; groups nest in the order
//                        their headers appear (the first is the outermost).
//   OBJECT key=value ... an object of the band above it. A value is a word without blanks or a
//                        double-quoted text in which "" stands for one quote. Geometry is in
//                        millimetres from the band's top left corner.
//     text    x y w h text="..." [font="FAMILY SIZE bold"] [align=left|center|right]
//     field   x y w h expr=EXPR [format=PICTURE] [calc=sum|count|avg|min|max]
//             [reset=report|group|page] [fit=grow] [font] [align]
//             fit=grow: a number too wide for the picture gains the places it needs
//             (rt::fitPicture) instead of showing asterisks
//     line    x1 y1 x2 y2 [width=mm]
//     box     x y w h [width=mm] [fill=#rrggbb]
//     picture x y w h file=NAME          a picture file in the layout's own folder
//     chart   x y w h name=NAME          a drawing the caller hands the report under NAME
//
// EXPR is the small field-reference form of rt::ReportExpression (a field, a report variable,
// _PAGENO, a literal); PICTURE is a number picture of rt::formatReportValue ("999,999.9",
// "$999,999,999"). A calc field accumulates EXPR over the detail rows and shows the total of its
// reset scope: the whole report, the group of its band (the innermost group for other bands), or
// the page.
//
// Example:
//   [page]
//   size = Letter
//   font = Helvetica 10
//   [band pageheader]
//   height = 10
//   text x=0 y=0 w=120 h=6 text="Cost of Motor Vehicle Crashes" font="Helvetica 14 bold"
//   [band detail]
//   height = 6
//   field x=0 y=0 w=60 h=5 expr=col1val
//   field x=60 y=0 w=30 h=5 expr=coltotval format="999,999,999.9" align=right
//   [band pagefooter]
//   height = 6
//   field x=150 y=0 w=30 h=5 expr=_PAGENO align=right
#include <QColor>
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

namespace rt {

enum class ReportBandKind { Title, PageHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

enum class ReportObjectKind { Text, Field, Line, Box, Picture, Chart };

enum class ReportCalc { None, Sum, Count, Avg, Min, Max };

enum class ReportReset { Report, Group, Page };

struct ReportObject {
    ReportObjectKind kind = ReportObjectKind::Text;
    QRectF rect;             // mm within the band; for a line, from topLeft to bottomRight
    QString text;            // text: the text; field: the expression; picture: the file; chart: the name
    QString format;          // field: the picture of the shown value
    ReportCalc calc = ReportCalc::None;
    ReportReset reset = ReportReset::Report;
    bool grow = false;       // field: a number too wide for its picture is shown in full
    QFont font;
    bool hasFont = false;    // false: the page's font
    Qt::Alignment align = Qt::AlignLeft;
    double penWidth = 0.3;   // mm, lines and boxes
    QColor fill;             // boxes; invalid: no fill
    int line = 0;            // line of the layout file, for messages
};

struct ReportBand {
    ReportBandKind kind = ReportBandKind::Detail;
    double height = 0.0;     // mm
    QString group;           // group bands: the expression whose change starts a group
    QList<ReportObject> objects;
};

struct ReportGroup {
    QString expression;
    ReportBand header;
    ReportBand footer;
    bool hasHeader = false;
    bool hasFooter = false;
};

struct ReportLayout {
    QString name;            // the file's base name
    QString folder;          // the folder the layout was read from (pictures are found there)
    QPageSize pageSize = QPageSize(QPageSize::Letter);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins = QMarginsF(15, 15, 15, 15); // mm
    QFont font = QFont(QStringLiteral("Helvetica"), 10);

    // Bands that are not there have height 0 and no objects.
    ReportBand title, pageHeader, detail, summary, pageFooter;
    QList<ReportGroup> groups; // outermost first

    // The page in millimetres, orientation applied.
    QSizeF pageSizeMm() const;
};

} // namespace rt
