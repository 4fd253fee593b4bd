/*
 * Lays a report out into pages in one pass over its rows. Each row's group values are compared
 * with those of the row before: where one changes, the footers of the ended groups are printed,
 * then the headers of the new ones, then the row. The source has moved on by the time a footer is
 * due, so footers read a snapshot of the last printed row. Totals are kept as running figures,
 * which makes the order matter: a total is printed before it restarts, and a row is added once its
 * page is settled.
 */
#include "platform/report/reportengine.h"

#include "platform/error.h"
#include "platform/report/reportexpression.h"
#include "platform/report/reportformat.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace rt {

namespace {

// The values a band reads after the rows have moved on: the fields the layout names, as they
// stood on one row.
class RowSnapshot : public RowSource {
public:
    // Clearing first keeps values of an earlier row from lingering. Names the source does not have
    // are skipped, and field() then answers them with a default Value.
    void capture(const RowSource& rows, const QStringList& names) {
        m_values.clear();
        for (const QString& n : names)
            if (rows.hasField(n))
                m_values.insert(n.toLower(), rows.field(n));
    }
    void reset() override {}
    bool next() override { return false; }
    bool hasField(const QString& name) const override { return m_values.contains(name.toLower()); }
    Value field(const QString& name) const override { return m_values.value(name.toLower()); }

private:
    QHash<QString, Value> m_values;
};

// Keeps all the figures at once, so that result() can answer whichever calculation the field asks
// for. Adding 1.5 and 2.25 gives the sum 3.75 with 2 decimals, the most seen in an input.
struct Accumulator {
    double sum = 0, min = 0, max = 0;
    int count = 0, decimals = 0;

    void add(const Value& v) {
        const double d = v.toDouble();
        // The first value replaces the initial 0; otherwise 5 and 7 would give a minimum of 0.
        if (count == 0 || d < min)
            min = d;
        if (count == 0 || d > max)
            max = d;
        sum += d;
        ++count;
        decimals = std::max(decimals, std::max(0, v.decimals()));
    }
    Value result(ReportCalc calc) const {
        switch (calc) {
        case ReportCalc::Sum: return Value(sum, decimals);
        case ReportCalc::Count: return Value(count);
        case ReportCalc::Avg: return Value(count ? sum / count : 0.0);
        case ReportCalc::Min: return Value(min, decimals);
        case ReportCalc::Max: return Value(max, decimals);
        case ReportCalc::None: break;
        }
        return Value();
    }
};

// The running total of one calculated field, found again by the address of its layout object.
struct CalcSlot {
    const ReportObject* object = nullptr;
    ReportExpression expr;
    int resetLevel = -1; // group level a reset=group slot restarts with; -1 the whole report
    Accumulator acc;
};

QImage loadPicture(const ReportLayout& layout, const ReportObject& obj) {
    // A picture is a file of the layout's own folder: no absolute path, no way out of it.
    const QString rel = QDir::cleanPath(QString(obj.text).replace(QLatin1Char('\\'), QLatin1Char('/')));
    // cleanPath has folded the inner steps, so a way out of the folder shows at the front:
    // img\..\..\a.png has become ../a.png here.
    if (QDir::isAbsolutePath(rel) || rel == QLatin1String("..") || rel.startsWith(QLatin1String("../")))
        throw Error(errc::FileAccessDenied,
                    QStringLiteral("Report layout %1, line %2: the picture must lie in the "
                                   "layout's folder")
                        .arg(layout.name)
                        .arg(obj.line),
                    obj.text);
    const QString path = QDir(layout.folder).filePath(rel);
    QImage image(path);
    if (image.isNull())
        throw Error(errc::FileNotFound, QStringLiteral("File '%1' does not exist.").arg(path), path);
    return image;
}

// The working state of a single run. It refers to the layout, variables, drawings and rows without
// copying them, and its tables are keyed by the addresses of layout objects, so the layout must
// neither change nor move until run() returns.
class Run {
public:
    Run(const ReportLayout& layout, const ReportVariables& vars,
        const QHash<QString, std::shared_ptr<const ReportDrawing>>& drawings, RowSource& rows)
        : m_layout(layout), m_vars(vars), m_drawings(drawings), m_rows(rows) {
        m_doc.name = layout.name;
        m_doc.pageSize = layout.pageSize;
        m_doc.orientation = layout.orientation;
        m_doc.pageSizeMm = layout.pageSizeMm();
        // The lowest point a band may reach, with the page footer's space held back: a page of 279
        // mm with a bottom margin of 10 and a footer of 9 gives 260.
        m_bottom = m_doc.pageSizeMm.height() - layout.margins.bottom() - layout.pageFooter.height;
        prepare();
    }

    ReportDocument run() {
        m_rows.reset();
        m_last.capture(m_rows, m_names); // before the first row: every field reads null
        bool haveRow = m_rows.next();
        // startPage places the title and the first page header, whose fields show the first row;
        // that row must therefore be read by now. Without rows they read the snapshot.
        m_current = haveRow ? static_cast<const RowSource*>(&m_rows) : &m_last;
        startPage();
        QList<Value> previous;
        bool first = true;
        while (haveRow) {
            QList<Value> keys;
            for (const ReportExpression& g : m_groupExprs)
                keys.append(g.evaluate(&m_rows, m_vars, m_pageNo));
            // The outermost group level that changed. With two groups, (A, x) followed by (A, y)
            // gives 1 and group 0 stays open; (B, x) gives 0 and both start again, though the
            // inner value is the same. Equal keys give 2, and nothing closes or opens. The first
            // row opens every group and has none to close.
            int changed = first ? 0 : int(keys.size());
            for (int i = 0; !first && i < keys.size(); ++i)
                if (keys[i] != previous[i]) {
                    changed = i;
                    break;
                }
            if (changed < int(keys.size())) {
                // Footers come first, because openGroups clears the totals they print.
                if (!first)
                    closeGroups(changed);
                openGroups(changed);
            }
            // Must come before the row is added: a page break here prints the old page's totals
            // without this row and restarts them, so the row counts towards the page it lands on.
            ensureRoom(m_layout.detail.height);
            // Added before the band is placed, so a running total in the detail band includes its
            // own row.
            for (CalcSlot& slot : m_slots)
                slot.acc.add(slot.expr.evaluate(&m_rows, m_vars, m_pageNo));
            place(m_layout.detail);
            // Taken before next() moves the source on; the footers that follow read this row.
            m_last.capture(m_rows, m_names);
            previous = keys;
            first = false;
            haveRow = m_rows.next();
        }
        m_current = &m_last;
        // Without rows no group was opened, so none is closed; the summary and page footer are
        // still handled.
        if (!first)
            closeGroups(0);
        emitBand(m_layout.summary);
        endPage();
        return m_doc;
    }

private:
    // Parses each field once, gives each calculated field its slot, and gathers the names the
    // snapshot has to capture.
    void prepare() {
        auto collect = [&](const ReportBand& band, int level) {
            for (const ReportObject& obj : band.objects) {
                if (obj.kind != ReportObjectKind::Field)
                    continue;
                ReportExpression e = ReportExpression::parse(obj.text);
                m_exprs.insert(&obj, e);
                m_names.append(e.text());
                if (obj.calc != ReportCalc::None) {
                    CalcSlot slot{&obj, e, -1, {}};
                    if (obj.reset == ReportReset::Group)
                        slot.resetLevel = level;
                    m_slots.append(slot);
                }
            }
        };
        // A group total outside the group bands gets the innermost level, so it restarts whenever
        // any group opens.
        const int innermost = int(m_layout.groups.size()) - 1;
        for (const ReportBand* b : {&m_layout.title, &m_layout.pageHeader, &m_layout.detail,
                                    &m_layout.summary, &m_layout.pageFooter})
            collect(*b, innermost);
        for (int i = 0; i < m_layout.groups.size(); ++i) {
            collect(m_layout.groups[i].header, i);
            collect(m_layout.groups[i].footer, i);
            m_groupExprs.append(ReportExpression::parse(m_layout.groups[i].expression));
            m_names.append(m_layout.groups[i].expression);
        }
    }

    // Runs from the innermost group outwards. The live source already stands on the next group's
    // row, so m_current points to the snapshot meanwhile, also for a page header that a break in
    // here prints.
    void closeGroups(int from) {
        const RowSource* saved = m_current;
        m_current = &m_last;
        for (int i = int(m_layout.groups.size()) - 1; i >= from; --i)
            if (m_layout.groups[i].hasFooter)
                emitBand(m_layout.groups[i].footer);
        m_current = saved;
    }

    void openGroups(int from) {
        for (int i = from; i < m_layout.groups.size(); ++i) {
            // Clears the totals of this level and of those inside it: when group 1 opens, a total
            // of level 0 runs on and one of level 1 starts again.
            for (CalcSlot& slot : m_slots)
                if (slot.object->reset == ReportReset::Group && slot.resetLevel >= i)
                    slot.acc = Accumulator();
            if (m_layout.groups[i].hasHeader)
                emitBand(m_layout.groups[i].header);
        }
    }

    void startPage() {
        m_doc.pages.append(ReportPage());
        ++m_pageNo;
        m_y = m_layout.margins.top();
        // endPage has printed the page totals by now, and the new page's header must not show
        // them.
        for (CalcSlot& slot : m_slots)
            if (slot.object->reset == ReportReset::Page)
                slot.acc = Accumulator();
        if (m_pageNo == 1)
            place(m_layout.title);
        place(m_layout.pageHeader);
        m_freshPage = true;
    }

    void endPage() {
        const RowSource* saved = m_current;
        m_current = &m_last;
        // The footer goes to its fixed place however full the page is, and shows the last row
        // placed, even when the source is one row ahead.
        m_y = m_bottom;
        place(m_layout.pageFooter);
        m_current = saved;
    }

    void ensureRoom(double height) {
        // With m_bottom at 260 and m_y at 255, a band of 5 mm still fits and one of 6 mm starts a
        // new page; the tiny allowance absorbs rounding in the added heights. A fresh page is
        // never broken, so a band taller than the page runs over instead of leaving a page with
        // only its header.
        if (!m_freshPage && m_y + height > m_bottom + 1e-9) {
            endPage();
            startPage();
        }
    }

    void emitBand(const ReportBand& band) {
        if (band.height <= 0 && band.objects.isEmpty())
            return;
        ensureRoom(band.height);
        place(band);
        m_freshPage = false;
    }

    void place(const ReportBand& band) {
        // Objects are placed relative to their band: one at (5, 1) with a left margin of 10 and
        // m_y at 40 lands at (15, 41).
        const QPointF origin(m_layout.margins.left(), m_y);
        ReportPage& page = m_doc.pages.last();
        for (const ReportObject& obj : band.objects) {
            ReportItem item;
            item.rect = obj.rect.translated(origin);
            item.font = obj.hasFont ? obj.font : m_layout.font;
            item.align = obj.align;
            item.penWidth = obj.penWidth;
            item.fill = obj.fill;
            switch (obj.kind) {
            case ReportObjectKind::Text: item.text = obj.text; break;
            case ReportObjectKind::Field: item.text = fieldText(obj); break;
            case ReportObjectKind::Line: item.kind = ReportItem::Kind::Line; break;
            case ReportObjectKind::Box: item.kind = ReportItem::Kind::Box; break;
            case ReportObjectKind::Picture:
                item.kind = ReportItem::Kind::Picture;
                item.picture = picture(obj);
                break;
            case ReportObjectKind::Chart:
                item.kind = ReportItem::Kind::Drawing;
                item.drawing = m_drawings.value(obj.text.toLower());
                if (!item.drawing)
                    throw Error(errc::VariableNotFound,
                                QStringLiteral("Report layout %1, line %2: no drawing \"%3\" "
                                               "was given")
                                    .arg(m_layout.name)
                                    .arg(obj.line)
                                    .arg(obj.text),
                                obj.text);
                break;
            }
            page.items.append(item);
        }
        m_y += band.height;
        // Rows are placed without emitBand, so the page is marked as used here; the title and page
        // header leave it fresh.
        if (&band == &m_layout.detail)
            m_freshPage = false;
    }

    // A calculated field shows its total so far, so in a header it covers only rows already added.
    // Other fields are evaluated on the row m_current points to.
    QString fieldText(const ReportObject& obj) {
        if (obj.calc != ReportCalc::None) {
            for (const CalcSlot& slot : m_slots)
                if (slot.object == &obj)
                    return formatReportValue(slot.acc.result(obj.calc), obj.format, obj.grow);
        }
        return formatReportValue(m_exprs.value(&obj).evaluate(m_current, m_vars, m_pageNo),
                                 obj.format, obj.grow);
    }

    QImage picture(const ReportObject& obj) {
        // Loaded once per object, so a picture in the detail band is not read from disk for each
        // row.
        auto it = m_pictures.find(&obj);
        if (it == m_pictures.end())
            it = m_pictures.insert(&obj, loadPicture(m_layout, obj));
        return it.value();
    }

    const ReportLayout& m_layout;
    const ReportVariables& m_vars;
    const QHash<QString, std::shared_ptr<const ReportDrawing>>& m_drawings;
    RowSource& m_rows;
    ReportDocument m_doc;
    QHash<const ReportObject*, ReportExpression> m_exprs;
    QHash<const ReportObject*, QImage> m_pictures;
    QList<ReportExpression> m_groupExprs;
    QStringList m_names;
    QList<CalcSlot> m_slots;
    RowSnapshot m_last;
    const RowSource* m_current = nullptr;
    double m_y = 0, m_bottom = 0;
    int m_pageNo = 0;
    bool m_freshPage = true;
};

} // namespace

ReportEngine::ReportEngine(const ReportLayout& layout) : m_layout(layout) {}

// The name is stored in lower case, as place() looks it up, so case does not matter; a second
// drawing under the same name replaces the first.
void ReportEngine::setDrawing(const QString& name, std::shared_ptr<const ReportDrawing> drawing) {
    m_drawings.insert(name.toLower(), std::move(drawing));
}

// A new Run for each call starts pages and totals afresh and leaves the engine unchanged.
ReportDocument ReportEngine::run(RowSource& rows) const {
    return Run(m_layout, m_vars, m_drawings, rows).run();
}

} // namespace rt
