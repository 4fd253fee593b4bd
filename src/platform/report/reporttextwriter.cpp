/*
 * Turns report pages into plain text by placing each item's text on a grid of character rows.
 * pageLines converts millimetres to a line and a column, put writes the text into that row, and
 * the rows are then listed from the top down. The grid is a sorted map holding only rows that were
 * written, so the blank ones between are filled in at the end. toText joins the pages.
 */
#include "platform/report/reporttextwriter.h"

#include <QMap>
#include <cmath>

namespace rt {

namespace {

constexpr double kColumnMm = 2.54;     // 10 characters per inch
constexpr double kLineMm = 25.4 / 6.0; // 6 lines per inch

// The whole rest of the row counts as taken if it holds any text. With "Total" in the row, a text
// for column 3 moves to column 6, one blank after it.
void put(QMap<int, QString>& grid, int line, int column, const QString& text) {
    QString& row = grid[line];
    // A right-aligned or centred text wider than the room to its left gives a negative column.
    column = std::max(0, column);
    if (row.size() < column)
        row = row.leftJustified(column, QLatin1Char(' '));
    else if (row.size() > column && !row.mid(column).trimmed().isEmpty())
        column = int(row.size()) + 1; // never write over a text already there
    row = row.leftJustified(column, QLatin1Char(' '));
    row.replace(column, text.size(), text);
}

} // namespace

QStringList ReportTextWriter::pageLines(const ReportPage& page) {
    QMap<int, QString> grid;
    for (const ReportItem& item : page.items) {
        const int line = int(std::lround(item.rect.top() / kLineMm));
        if (item.kind == ReportItem::Kind::Drawing) {
            const QStringList texts = item.drawing->texts();
            for (int i = 0; i < texts.size(); ++i)
                put(grid, line + i, int(std::lround(item.rect.left() / kColumnMm)), texts[i]);
            continue;
        }
        if (item.kind != ReportItem::Kind::Text || item.text.isEmpty())
            continue;
        // Line breaks and runs of blanks shrink to one blank, so the item fits one row; the
        // alignment below needs this final length.
        const QString text = item.text.simplified();
        double left = item.rect.left() / kColumnMm;
        // A right edge at 101.6 mm is column 40, so a text of 5 characters starts at 35.
        if (item.align & Qt::AlignRight)
            left = item.rect.right() / kColumnMm - text.size();
        else if (item.align & Qt::AlignHCenter)
            left = (item.rect.center().x() / kColumnMm) - text.size() / 2.0;
        put(grid, line, int(std::lround(left)), text);
    }
    QStringList lines;
    for (auto it = grid.cbegin(); it != grid.cend(); ++it) {
        // Keys come in ascending order: after row 0, a row 3 first adds two empty lines, so each
        // row's index equals its key.
        while (lines.size() < it.key())
            lines.append(QString());
        QString row = it.value();
        while (row.endsWith(QLatin1Char(' ')))
            row.chop(1);
        lines.append(row);
    }
    return lines;
}

QString ReportTextWriter::toText(const ReportDocument& doc) {
    QStringList out;
    for (int i = 0; i < doc.pages.size(); ++i) {
        // As an entry of its own, the form feed gets its own line when the list is joined.
        if (i > 0)
            out.append(QStringLiteral("\f"));
        out.append(pageLines(doc.pages[i]));
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace rt
