// The housing procedures the letter print wizard and the inspection results page call by name:
//
//   inspectioncidunitidrequery(inspection, unit)
//       v_inspunit of the current session requeried for that inspection and unit (either empty:
//       any), on its first row
//   commgetinspitemlist(alias, status memo)
//       the items view under the alias requeried with the items of the inspection whose status
//       memo is given, that is the current row of v_inspunit; on its first row
//   RunLowRentPrintLetter(letter stem)
//       the low-rent letters: the ticked records of the current session merged into the letter
//       and printed by the mail-merge engine (which leaves out the inspection results page for the
//       low-rent module); nothing without a word processor
//   calllistprintmethod(grid)
//       the grid's rows as it shows them, under its headers, printed as plain text (listprnt.txt
//       in the current folder, replaced each time)
#include "core/basecontrols/cgrid.h"
#include "housing/holeword.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/fs/atomicwrite.h"
#include "platform/fs/paths.h"
#include "platform/object/procedureregistry.h"
#include "platform/ui/services.h"
#include "platform/value/textcompare.h"

#include <QHeaderView>

namespace {

rt::Cursor& cursorOf(const QString& alias) {
    rt::Cursor* c = rt::DataSession::current().cursor(rt::trimBlanks(alias));
    if (!c) throw rt::Error(rt::errc::AliasNotFound, QStringLiteral("Alias '%1' is not found.").arg(alias), alias);
    return *c;
}

void requeryWith(rt::Cursor& c, const QList<std::pair<QString, QString>>& parameters) {
    rt::Parameters p;
    for (const auto& [name, value] : parameters) rt::setParameter(p, name, rt::Value(rt::trimBlanks(value)));
    c.requery(p);
    c.goTop();
}

const rt::ProcedureRegistration regUnit("hincprog", "inspectioncidunitidrequery", [](const QList<rt::Value>& a) {
    requeryWith(cursorOf(QStringLiteral("v_inspunit")),
                {{QStringLiteral("vp_cid"), a.value(0).toString()}, {QStringLiteral("vp_cunitid"), a.value(1).toString()}});
    return rt::Value(true);
});

const rt::ProcedureRegistration regItems("hincprog", "commgetinspitemlist", [](const QList<rt::Value>& a) {
    rt::Cursor& items = cursorOf(a.value(0).toString());
    const rt::Cursor& unit = cursorOf(QStringLiteral("v_inspunit"));
    // No inspection shown: a key no inspection has, so that no items come (an empty key would
    // select every inspection's).
    const QString noInspection = QStringLiteral("\x01");
    const QString inspection = unit.hasCurrentRow() ? rt::trimBlanks(unit.value(QStringLiteral("cid")).toString()) : QString();
    requeryWith(items, {{QStringLiteral("vp_cinspectid"), inspection.isEmpty() ? noInspection : inspection}});
    return rt::Value(true);
});

const rt::ProcedureRegistration regLowRent("hincprog", "RunLowRentPrintLetter", [](const QList<rt::Value>& a) {
    getmsword();
    if (!goWordObj || !goWordObj->apprunning()) return rt::Value(false);
    goWordObj->ndatasession = &rt::DataSession::current();
    return rt::Value(goWordObj->mergeprint(a.value(0).toString()));
});

QByteArray listText(const QAbstractItemModel& model) {
    const int columns = model.columnCount();
    QList<int> widths(columns, 0);
    QList<QStringList> lines;
    QStringList header;
    for (int c = 0; c < columns; ++c) header << model.headerData(c, Qt::Horizontal).toString();
    lines << header;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList line;
        for (int c = 0; c < columns; ++c) line << model.data(model.index(r, c)).toString();
        lines << line;
    }
    for (const QStringList& line : std::as_const(lines))
        for (int c = 0; c < columns; ++c) widths[c] = std::max(widths[c], int(line[c].size()));
    QString out;
    for (const QStringList& line : std::as_const(lines)) {
        QString row;
        for (int c = 0; c < columns; ++c) row += line[c].leftJustified(widths[c] + 2);
        out += rt::trimBlanks(row) + QStringLiteral("\r\n");
    }
    return out.toLocal8Bit();
}

const bool regList = [] {
    rt::ProcedureRegistry::instance().add(
        QStringLiteral("hincprog"), QStringLiteral("calllistprintmethod"),
        [](const QList<QObject*>& objects, const QList<rt::Value>&) {
            const auto* grid = qobject_cast<const cgrid*>(objects.value(0));
            if (!grid || !grid->model()) return rt::Value(false);
            const QString path = rt::fs::resolve(QStringLiteral("listprnt.txt"));
            rt::fs::writeFileAtomically(path, listText(*grid->model()));
            try {
                holeword::printTextFile()(path);
            } catch (const rt::Error& e) {
                rt::ui::messageBox(e.message(), 48);
                return rt::Value(false);
            }
            return rt::Value(true);
        });
    return true;
}();

} // namespace
