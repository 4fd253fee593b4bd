#pragma once
// rt::ReportEngine: lays a report out into pages from its layout and its rows.
//
// The bands go down the page in the order the run time's report writer prints them: the title
// once at the top of the first page, the page header at the top of every page, for each row the
// group footers of the groups that end and the group headers of those that start, then the
// detail band; after the last row the open groups' footers and the summary. The page footer
// sits at the bottom of every page. A band that does not fit above the page footer starts a new
// page (a band taller than a whole page is cut off rather than looped on).
//
// Fields read the current row; group footers and the summary read the last row of what they
// close, the page footer the last row printed. Calc fields add up over the detail rows printed
// so far in their reset scope.
//
//   rt::ReportEngine engine(rt::ReportLayoutParser::load(path));
//   engine.setVariables(vars);
//   rt::ReportDocument doc = engine.run(rows);   // doc.pages.size() pages
//
// Faults of the layout (an expression that does not parse, a name that is neither a field nor
// a variable, a missing picture or drawing) throw rt::Error; no half-made document is returned.
#include "platform/report/reportdocument.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reportvariables.h"
#include "platform/report/rowsource.h"

#include <QHash>

namespace rt {

class ReportEngine {
public:
    explicit ReportEngine(const ReportLayout& layout);

    const ReportLayout& layout() const { return m_layout; }
    void setVariables(const ReportVariables& vars) { m_vars = vars; }
    void setDrawing(const QString& name, std::shared_ptr<const ReportDrawing> drawing);

    ReportDocument run(RowSource& rows) const;

private:
    ReportLayout m_layout;
    ReportVariables m_vars;
    QHash<QString, std::shared_ptr<const ReportDrawing>> m_drawings;
};

} // namespace rt
