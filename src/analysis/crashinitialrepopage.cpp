/*
 * Lays out two tables of boxes under numbered names, copies the calculator's two arrays into them
 * on entry, and prints from the boxes. Building, filling and printing share no pointers to the
 * boxes; they meet in the names made of table, row and column, so a change of the naming must
 * reach buildtable and the lookups together. Printing appends both tables to one cursor, sorts its
 * rows in memory and puts them into a second cursor, which the report prints.
 */
#include "analysis/crashinitialrepopage.h"

#include "analysis/drumseycalc.h"
#include "analysis/pagecontrols.h"
#include "analysis/showfull.h"
#include "analysis/reportcursor.h"
#include "core/data/cursorreport.h"
#include "controls/cwizardform.h"
#include "core/data/cselect.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/ui/helpshortcut.h"
#include "platform/value/numberformat.h"

#include <algorithm>

namespace {
const rt::ClassRegistration registration("analysis", "crashinitialrepopage", "aqvwizardpage",
                                         [] { return new crashinitialrepopage; });

// A row's place in this list is its row number in the box names, in the calculator's table and in
// the fatalrow that printclick passes, so the order can't change alone.
const QStringList kIncidenceRows = {
    QStringLiteral(" MAIS 1 Injuries "), QStringLiteral(" MAIS 2 Injuries "),
    QStringLiteral(" MAIS 3 Injuries "), QStringLiteral(" MAIS 4 Injuries "),
    QStringLiteral(" MAIS 5 Injuries "), QStringLiteral(" Total Injuries "),
    QStringLiteral(" Fatalities "),      QStringLiteral(" PDO Vehicles ")};
const QStringList kCostRows = {
    QStringLiteral(" MAIS 1 Injuries "), QStringLiteral(" MAIS 2 Injuries "),
    QStringLiteral(" MAIS 3 Injuries "), QStringLiteral(" MAIS 4 Injuries "),
    QStringLiteral(" MAIS 5 Injuries "), QStringLiteral(" Fatalities "),
    QStringLiteral(" PDO Vehicles ")};
const QStringList kIncidenceColumns = {QStringLiteral("Reported"), QStringLiteral("Unreported"),
                                       QStringLiteral("Total"), QStringLiteral("Source")};
const QStringList kCostColumns = {QStringLiteral("Injury Components"),
                                  QStringLiteral("Non-Injury Components"), QStringLiteral("Total"),
                                  QStringLiteral("Source")};
const QString kFigureMask = QStringLiteral("999,999,999,999");

// The sort in printclick reads maingrp and index by position, as fields 0 and 1, so these two must
// stay first. The table's columns 1 to 4 go to col2 to col5, because col1 holds the row's label;
// the first three are numbers, the source is text.
const QList<rt::FieldInfo> kReportFields = {
    {QStringLiteral("maingrp"), rt::Type::Character, 5, 0},
    {QStringLiteral("index"), rt::Type::Numeric, 3, 0},
    {QStringLiteral("col1header"), rt::Type::Character, 25, 0},
    {QStringLiteral("col2header"), rt::Type::Character, 25, 0},
    {QStringLiteral("col3header"), rt::Type::Character, 25, 0},
    {QStringLiteral("col4header"), rt::Type::Character, 25, 0},
    {QStringLiteral("col5header"), rt::Type::Character, 25, 0},
    {QStringLiteral("col1val"), rt::Type::Character, 25, 0},
    {QStringLiteral("col2val"), rt::Type::Numeric, 15, 0},
    {QStringLiteral("col3val"), rt::Type::Numeric, 15, 0},
    {QStringLiteral("col4val"), rt::Type::Numeric, 15, 0},
    {QStringLiteral("col5val"), rt::Type::Character, 10, 0}};
} // namespace

crashinitialrepopage::crashinitialrepopage(QWidget* parent) : aqvwizardpage(parent) {
    resize(640, 510);
    cpagecaption = QStringLiteral("Initial Report");
    lallowsavepageselections = false;
    rt::setHelpContextId(cmdPageHelp, 1578394381);
    buildtable(QStringLiteral("Inc"), QStringLiteral("Incidence"), kIncidenceRows,
               kIncidenceColumns, 10);
    // Below the incidence table's last row, and the Print button below the costs'.
    buildtable(QStringLiteral("Cost"), QStringLiteral("Unit Costs ($)"), kCostRows, kCostColumns,
               254);
    auto* print = pagecontrols::button(this, QStringLiteral("cmdPrint"), QStringLiteral("Print ?"),
                                       538, 474, 90, 1578394381);
    print->onClick = [this] { printclick(); };
    cmdPrint = print;
}

void crashinitialrepopage::buildtable(const QString& category, const QString& heading,
                                      const QStringList& rows, const QStringList& columns,
                                      int top) {
    pagecontrols::label(this, QStringLiteral("lbl%1Heading").arg(category), heading, 10, top,
                             200, 20)
        ->setStyleSheet(QStringLiteral("font-weight: bold"));
    // The second column as wide as its heading "Non-Injury Components".
    const int widths[4] = {120, 146, 120, 80};
    // With gaps of 4 the columns start at 150, 274, 424 and 548, and the last one ends at 628,
    // within the page's width of 640. The boxes below repeat the same steps to stay under their
    // heads.
    int x = 150;
    for (int c = 1; c <= 4; ++c) {
        pagecontrols::label(this, QStringLiteral("lbl%1Head%2").arg(category).arg(c + 1),
                            columns[c - 1], x, top + 20, widths[c - 1], 20);
        x += widths[c - 1] + 4;
    }
    for (int r = 1; r <= rows.size(); ++r) {
        // For the incidence, top 10 and row 8 give 222, so its boxes end at about 244 and the
        // costs can start at 254. Row 7 of the costs falls at 442, which leaves room for the
        // button at 474. Another row in either table means moving what lies below it.
        const int y = top + 20 + r * 24;
        pagecontrols::label(this, QStringLiteral("lbl%1%2").arg(category).arg(r), rows[r - 1], 10,
                            y, 140, 22);
        x = 150;
        for (int c = 1; c <= 4; ++c) {
            const QString name = QStringLiteral("txt%1%2%3").arg(category).arg(r).arg(c);
            aqvtextbox* box = pagecontrols::numberbox(this, name, c < 4 ? kFigureMask : QString(), x,
                                                      y, widths[c - 1], 156528886);
            // The source column holds text, so it gets no figure mask and starts with an empty
            // string.
            if (c < 4) box->setAlignment(Qt::AlignRight);
            else box->setValue(rt::Value(QString()));
            box->lallowsave = box->lallowsetdefaults = false;
            pagecontrols::showonly(box);
            x += widths[c - 1] + 4;
        }
    }
}

bool crashinitialrepopage::Init() {
    csetfocusobject = objectName() + QStringLiteral(".cmdPrint");
    return aqvwizardpage::Init();
}

drumseycalc* crashinitialrepopage::calc() const {
    return dynamic_cast<drumseycalc*>(calculator());
}

// Row and column are joined without a separator, which stays unambiguous while both are single
// digits. The result is null when the page has no such box, and callers test for that.
aqvtextbox* crashinitialrepopage::cell(const QString& category, int row, int col) const {
    return findChild<aqvtextbox*>(QStringLiteral("txt%1%2%3").arg(category).arg(row).arg(col),
                                  Qt::FindDirectChildrenOnly);
}

QString crashinitialrepopage::columnheading(const QString& category, int col) const {
    const auto* label = findChild<QLabel*>(QStringLiteral("lbl%1Head%2").arg(category).arg(col + 1),
                                           Qt::FindDirectChildrenOnly);
    return label ? label->text() : QString();
}

bool crashinitialrepopage::AllowAccess() {
    refreshobjects();
    return true;
}

void crashinitialrepopage::refreshobjects() { setpagedata(); }

// Copies the calculator's tables as they stand now, without computing anything. The loops follow
// the size of the calculator's table: an entry with no box is skipped, and a box beyond the table
// keeps what it showed before.
void crashinitialrepopage::setpagedata() {
    drumseycalc* c = calc();
    if (!c) return;
    const struct {
        const char* category;
        const CalcArray<rt::Value>& table;
    } tables[] = {{"Inc", c->ainitrepinc}, {"Cost", c->ainitrepcost}};
    for (const auto& t : tables) {
        const QString category = QString::fromLatin1(t.category);
        for (int r = 1; r <= t.table.rows(); ++r) {
            for (int col = 1; col <= t.table.cols(); ++col) {
                aqvtextbox* box = cell(category, r, col);
                if (!box) continue;
                const rt::Value& v = t.table(r, col);
                // Columns 1 to 3 are figures; column 4 is the source, and a value there that isn't
                // text shows as blank.
                if (col < 4)
                    showfull(box, v.toDouble());
                else
                    box->setValue(rt::Value(v.isText() ? v.toString() : QString()));
            }
        }
    }
}

// Adds to cInitRep without clearing it, so the cursor must have been made afresh beforehand, as
// printclick does; without the cursor nothing happens. The figures and labels are read back from
// the page's controls, not from the calculator.
void crashinitialrepopage::addinitgroupdata(const QString& category, const QString& group,
                                            int rows, int cols, int fatalrow,
                                            const QString& heading) {
    rt::Cursor* report = wizard() ? wizard()->datasession().cursor(QStringLiteral("cInitRep"))
                                  : nullptr;
    if (!report) return;
    for (int r = 1; r <= rows; ++r) {
        report->appendBlank();
        report->setValue(QStringLiteral("maingrp"), rt::Value(group));
        // Index 0 puts the fatalities ahead of the other rows, which keep their own numbers; the
        // gap left at the fatalities' number does no harm, since the index serves for ordering.
        report->setValue(QStringLiteral("index"), rt::Value(r == fatalrow ? 0.0 : double(r), 0));
        const auto* label = findChild<QLabel*>(QStringLiteral("lbl%1%2").arg(category).arg(r),
                                               Qt::FindDirectChildrenOnly);
        report->setValue(QStringLiteral("col1val"), rt::Value(label ? label->text() : QString()));
        report->setValue(QStringLiteral("col1header"), rt::Value(heading));
        for (int col = 1; col <= cols; ++col) {
            report->setValue(QStringLiteral("col%1header").arg(col + 1),
                             rt::Value(columnheading(category, col)));
            const aqvtextbox* box = cell(category, r, col);
            const rt::Value v = box ? box->value() : rt::Value();
            const QString field = QStringLiteral("col%1val").arg(col + 1);
            // The report's figure fields have no decimals, so the value is rounded here: 1234.6
            // goes in as 1235.
            if (col < 4)
                report->setValue(field, rt::Value(rt::round(v.toDouble(), 0), 0));
            else
                report->setValue(field, rt::Value(v.isText() ? v.toString().trimmed() : QString()));
        }
    }
}

// Prints what the boxes hold, so setpagedata must have run since the calculator's tables last
// changed; a caller that prints without showing the page has to see to that. Without a wizard or a
// crash-cost calculator it returns false before any cursor is made.
bool crashinitialrepopage::printclick() {
    cWizardForm* form = wizard();
    drumseycalc* c = calc();
    if (!form || !c) return false;
    rt::DataSession& s = form->datasession();
    CSelect keep(&s);
    keep.Init();
    ReportCursor::make(s, QStringLiteral("cInitRep"), kReportFields);
    // The numbers are rows, columns and the fatalities' row, and must agree with the row lists:
    // fatalities are seventh of 8 in the incidence and sixth of 7 in the costs.
    addinitgroupdata(QStringLiteral("Inc"), QStringLiteral("A"), 8, 4, 7, QStringLiteral("Incidence"));
    addinitgroupdata(QStringLiteral("Cost"), QStringLiteral("B"), 7, 4, 6,
                     QStringLiteral("Unit Costs ($)"));
    // The report reads the rows by table, then by row: the fatalities (index 0) first.
    QList<QList<rt::Value>> rows = ReportCursor::rows(*s.cursor(QStringLiteral("cInitRep")));
    // Group A comes before B, then the index counts. The incidence rows come out as 7, 1 to 6, 8
    // and the cost rows as 6, 1 to 5, 7. The group is trimmed so that padding of the character
    // field can't affect the comparison.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        const QString ga = a[0].toString().trimmed(), gb = b[0].toString().trimmed();
        if (ga != gb) return ga < gb;
        return a[1].toDouble() < b[1].toDouble();
    });
    // The sorted rows go into a second cursor with the same fields, since the sort worked on a
    // copy and left cInitRep in table order.
    ReportCursor::make(s, QStringLiteral("cInitRepTemp"), kReportFields, rows);
    rt::ReportVariables vars;
    vars.set(QStringLiteral("pctitle1"), rt::Value(QStringLiteral("DRUMSEY Summary, ") + c->cselectedstate));
    vars.set(QStringLiteral("pctitle2"),
             rt::Value(rt::formatFixed(c->nbaseyear, 0) + QStringLiteral(" Incidence")));
    return printcursor(QStringLiteral("Reports\\CrashInit"),
                               *s.cursor(QStringLiteral("cInitRepTemp")), vars);
}
