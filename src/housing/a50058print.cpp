// The printed 50058 family report of the household on the tenant data's current row, and the
// hand-over of the household to the housing product's full 50058 program.
#include "housing/a50058.h"

#include "core/app/capplication.h"
#include "core/data/cselect.h"
#include "core/strings/stringtables.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/object/procedureregistry.h"
#include "platform/report/reportengine.h"
#include "platform/report/reportlayoutparser.h"
#include "platform/report/reportprinter.h"
#include "platform/report/rowlist.h"
#include "platform/ui/services.h"
#include "platform/value/decimalvalue.h"

namespace {

const QString kLayout = QStringLiteral("Reports\\50058Rep");

// The order decides: an item with both text and a number prints as text, and a flag counts when it
// is true, otherwise the number is taken. The empty test stands before the last two, so an empty
// item prints as nothing rather than as 0.
rt::Value valueOf(const a50058item& item) {
    if (item.isdate())
        return rt::Value(item.date());
    if (!item.text().isEmpty())
        return rt::Value(item.text());
    if (item.isempty())
        return rt::Value();
    if (item.flag())
        return rt::Value(true);
    return rt::valueOf(item.number());
}

// Names count from 1 like the lists themselves, so the third item of launitdetails is
// launitdetails_3 to the layout.
void addList(rt::ReportVariables& vars, const QString& name, const a50058list& list) {
    for (int i = 1; i <= list.size(); ++i)
        vars.set(name + QLatin1Char('_') + QString::number(i), valueOf(list(i)));
}

// The lines of the report: the members, then the income lines, then the asset lines, each
// section a group whose header names it and its columns (hc1 ..). A line fills the columns of
// its section; the others read as empty.
const QStringList kLineFields = {
    QStringLiteral("nsection"), QStringLiteral("csection"),
    QStringLiteral("hc1"), QStringLiteral("hc2"), QStringLiteral("hc3"), QStringLiteral("hc4"),
    QStringLiteral("hc5"), QStringLiteral("hc6"), QStringLiteral("hc7"), QStringLiteral("hc8"),
    QStringLiteral("hc9"),
    QStringLiteral("mlast"), QStringLiteral("mfirst"), QStringLiteral("mbirth"), QStringLiteral("msex"),
    QStringLiteral("mrelation"), QStringLiteral("mdisabled"), QStringLiteral("mssn"), QStringLiteral("mage"),
    QStringLiteral("mincome"), QStringLiteral("iamount"), QStringLiteral("imember"), QStringLiteral("icode"),
    QStringLiteral("aamount"), QStringLiteral("aincome"), QStringLiteral("adesc")};
constexpr int kFirstCaption = 2;
// Positions in kLineFields counted from 0: mlast is 11, iamount 20 and aamount 23. A field put in
// or taken out ahead of them shifts these numbers, and cells would land under the wrong names.
constexpr int kMemberCells = 11, kIncomeCells = 20, kAssetCells = 23;

struct Section {
    int number;
    const char* title;
    QStringList captions;
    int first; // the field of its first cell
};

// Nine captions use up hc1 to hc9; a tenth would be written to position 11, which is mlast.
const Section kMembers{1, "Household Members",
                       {"Last Name", "First Name", "Birth Date", "Sex", "Rel.", "Dis.", "SSN", "Age", "Annual Income"},
                       kMemberCells};
const Section kIncome{2, "Expected Income", {"Amount", "Member", "Income Code"}, kIncomeCells};
const Section kAssets{3, "Assets", {"Cash Value", "Yearly Income", "Description"}, kAssetCells};

// Captions are repeated on each row, so the group header finds them on whichever row it is drawn
// from. An income line fills positions 20 to 22 and leaves the member and asset cells as empty
// values.
QList<rt::Value> line(const Section& section, const QList<rt::Value>& cells) {
    QList<rt::Value> row(kLineFields.size());
    row[0] = rt::Value(section.number);
    row[1] = rt::Value(QString::fromLatin1(section.title));
    for (int i = 0; i < section.captions.size(); ++i)
        row[kFirstCaption + i] = rt::Value(section.captions[i]);
    for (int i = 0; i < cells.size(); ++i)
        row[section.first + i] = cells[i];
    return row;
}

QList<rt::Value> cellsOf(const a50058table& table, int row, int count) {
    QList<rt::Value> cells;
    for (int c = 1; c <= count; ++c)
        cells << valueOf(table(row, c));
    return cells;
}

// Sections are appended in the order of their numbers, so the rows of a group stay together. A
// section without rows adds nothing, and its header has no row to stand on.
rt::RowList linesOf(const a50058dataset& data) {
    rt::RowList rows(kLineFields);
    const a50058table& members = data.lamemberdetails;
    // Column 10 decides whether the row is in use, though just the nine columns before it are
    // printed.
    for (int r = 1; r <= members.rows(); ++r)
        if (!members(r, 10).isempty())
            rows.append(line(kMembers, cellsOf(members, r, 9)));
    // Rows without a member number are the reserved rows of a member left empty.
    const a50058table& income = data.laexpectedincome;
    for (int r = 1; r <= income.rows(); ++r)
        if (!income(r, 2).isempty())
            rows.append(line(kIncome, cellsOf(income, r, 3)));
    const a50058table& assets = data.lapage3assetadjlines;
    // An amount or a description is enough to keep an asset line.
    for (int r = 1; r <= assets.rows(); ++r)
        if (!assets(r, 1).isempty() || !assets(r, 3).isempty())
            rows.append(line(kAssets, cellsOf(assets, r, 3)));
    return rows;
}

// Makes of the updatable cursor a copy of the source's current row: its fields that the
// source has take the source's values, on the cursor's current row (a new one when it has
// none).
void copycurrectoupdtcur(const QString& source, const QString& target) {
    rt::DataSession& s = rt::DataSession::current();
    const rt::Cursor* from = s.cursor(source);
    rt::Cursor* to = s.cursor(target);
    // Both aliases must be open. The error names the source when that is missing, otherwise the
    // target.
    if (!from || !to)
        throw rt::Error(rt::errc::AliasNotFound,
                        QStringLiteral("Alias '%1' is not found.").arg(from ? target : source),
                        from ? target : source);
    if (!to->hasCurrentRow())
        to->appendBlank();
    // The target's fields lead: those the source lacks keep their values, and source fields
    // unknown to the target are passed over.
    for (const rt::FieldInfo& f : to->fields())
        if (from->fieldIndex(f.name) >= 0)
            to->setValue(f.name, from->value(f.name));
}

} // namespace

// Figures are set after the tenant's fields, so where the two share a name the figure is set last.
// Without a data set the variables end there.
rt::ReportVariables a50058::reportvariables() const {
    rt::ReportVariables vars;
    if (const rt::Cursor* tenant = rt::DataSession::current().cursor(ctenant))
        for (const rt::FieldInfo& f : tenant->fields())
            vars.set(f.name, tenant->value(f.name));
    for (const QString& name : figurenames())
        vars.set(name, figure(name));
    if (!dataset)
        return vars;
    const a50058dataset& data = *dataset;
    vars.set(QStringLiteral("lcprogtype"), rt::Value(data.lcprogtype));
    vars.set(QStringLiteral("ldhudeffectivedate"), rt::Value(data.ldhudeffectivedate));
    vars.set(QStringLiteral("lchudadmissioncode"), rt::Value(data.lchudadmissioncode));
    vars.set(QStringLiteral("glalleligible"), rt::Value(data.glalleligible));
    vars.set(QStringLiteral("glutilityreembursement"), rt::Value(data.glutilityreembursement));
    addList(vars, QStringLiteral("lattpdetails"), data.lattpdetails);
    addList(vars, QStringLiteral("launitdetails"), data.launitdetails);
    addList(vars, QStringLiteral("labackgrounddata"), data.labackgrounddata);
    addList(vars, QStringLiteral("lapage3line4"), data.lapage3line4);
    addList(vars, QStringLiteral("lapage3line7"), data.lapage3line7);
    addList(vars, QStringLiteral("lapage3line8"), data.lapage3line8);
    addList(vars, QStringLiteral("laextraproration"), data.laextraproration);
    return vars;
}

// Without a data set the engine still gets a row list with the same fields, just no rows.
rt::ReportDocument a50058::report50058() const {
    rt::ReportEngine engine(rt::ReportLayoutParser::loadNamed(kLayout));
    engine.setVariables(reportvariables());
    rt::RowList rows = dataset ? linesOf(*dataset) : rt::RowList(kLineFields);
    return engine.run(rows);
}

// Narrows the tenant data to the current row's household, lets hudcalc work on it and prints. The
// current row on entry thus chooses the household, and ctenantid keeps its id afterwards.
void a50058::print50058(const QVariant& lcchoice) {
    Q_UNUSED(lcchoice); // accepted, as the form passes it; the report is always the same
    CSelect guard;
    if (!guard.Init(ctenant))
        return;
    rt::Cursor& tenant = rt::DataSession::current().selected();
    const int remembered = tenant.recNo();
    dataset.emplace();
    // Whatever happens on the way, the tenant data is whole again and the data set gone.
    struct Restore {
        a50058& calc;
        rt::Cursor& tenant;
        int row;
        // Runs on each way out, a rethrown error included. The filter goes first, so the pointer
        // is put back on the whole data; a remembered row outside 1 to recCount, as with empty
        // data, goes to the top instead.
        ~Restore() {
            tenant.setFilter({});
            if (row >= 1 && row <= tenant.recCount())
                tenant.go(row);
            else
                tenant.goTop();
            calc.dataset.reset();
        }
    } restore{*this, tenant, remembered};
    ctenantid = tenant.value(QStringLiteral("cid")).toString().trimmed();
    // The filter holds its own copy of the key, so a later change of ctenantid does not alter
    // which rows pass.
    const QString key = ctenantid;
    tenant.setFilter([key](const rt::RowView& row) {
        return row.value(QStringLiteral("cid")).toString().trimmed() == key;
    });
    tenant.goTop();
    // Stands outside the try block, so its errors go straight to the caller, with the tenant data
    // restored on the way.
    hudcalc();
    try {
        const QString printer = rt::ReportPrinter::currentPrinterName();
        if (printer.isEmpty() || !rt::ReportPrinter::isPrinterReady(printer))
            throw rt::Error(rt::errc::PrinterNotReady, QStringLiteral("Printer is not ready"));
        // The report reads the data set, so it has to be made before the restoring object clears
        // it.
        rt::ReportPrinter::toCurrentPrinter(report50058());
    } catch (const rt::Error& e) {
        // Just the printer that is not ready becomes a message; other errors go on to the caller.
        if (e.number() != rt::errc::PrinterNotReady)
            throw;
        rt::ui::messageBox(GetString(QStringLiteral("PRINTERNOTREADY_LOC")), 48);
    }
}

// The flags are set before the copy and stay set when the procedure turns out to be missing. The
// copy throws if either cursor is not open, and the procedure is then not called.
void a50058::calcnew50058() {
    CSelect guard;
    guard.Init();
    lprinted50058 = true;
    if (goApp)
        goApp->l58useviewdata = true;
    copycurrectoupdtcur(QStringLiteral("v_s8singletenant"), QStringLiteral("cTencursor"));
    rt::ProcedureRegistry& procedures = rt::ProcedureRegistry::instance();
    // Looked up by name first, so that a missing procedure gives a message rather than a failed
    // call.
    if (!procedures.exists(QStringLiteral("50058main"))) {
        rt::ui::messageBox(QStringLiteral("The 50058 program is not available."), 48, appName());
        return;
    }
    procedures.call(QStringLiteral("50058main"), {rt::Value(QStringLiteral("0"))});
}
