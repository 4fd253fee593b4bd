// The inspection results page that follows each notification letter of a merge print: a page of
// text placed by row and column (both from 0) for the current row of cMerge, written to
// violations.txt in the current folder and then printed as plain text.
//
//   row 2..5, column 40   the agency's name, address lines, city, state and zip
//   row 10                the results rule; row 12 inspector and (column 55) inspection date
//   row 15..19            the tenant (or "****** VACANT UNIT ******"), unit and owner addresses,
//                         city line, phone (when known); row 20 a rule of 90 dashes
//   row 22, column 40     "Inspection passed" when the decision is "P"
//   from row 23           each commented item, grouped: the group's name at column 4, then its
//                         items numbered " 1.", " 2." (column 5), item (12), result (32) and the
//                         comment in lines of 50 (40), at most seven; an empty row between items
#include "housing/holeword.h"

#include "platform/data/datasession.h"
#include "platform/fs/atomicwrite.h"
#include "platform/fs/paths.h"
#include "platform/object/procedureregistry.h"
#include "platform/value/datetext.h"
#include "platform/value/textcompare.h"

namespace {

class TextPage {
public:
    void put(int row, int column, const QString& text) {
        while (m_rows.size() <= row) m_rows << QString();
        QString& line = m_rows[row];
        if (line.size() < column + text.size()) line = line.leftJustified(column + int(text.size()), QLatin1Char(' '));
        line.replace(column, text.size(), text);
    }
    QByteArray bytes() const {
        QByteArray out;
        for (const QString& line : m_rows) out += line.toLatin1() + "\r\n";
        return out;
    }

private:
    QStringList m_rows;
};

QString text(const rt::Cursor& c, const char* field) {
    const int f = c.fieldIndex(QString::fromLatin1(field));
    return f < 0 ? QString() : c.value(f).toString();
}

QString trimmed(const rt::Cursor& c, const char* field) { return rt::trimBlanks(text(c, field)); }

rt::Cursor& cursorOf(rt::DataSession& s, const QString& alias) {
    rt::Cursor* c = s.cursor(alias);
    if (!c) throw rt::Error(rt::errc::AliasNotFound, QStringLiteral("Alias '%1' is not found.").arg(alias), alias);
    return *c;
}

void writeHead(TextPage& page, const rt::Cursor& agency, const rt::Cursor& merge, const rt::DateSettings& dates) {
    page.put(2, 40, text(agency, "cname"));
    page.put(3, 40, text(agency, "caddress1"));
    page.put(4, 40, text(agency, "caddress2"));
    page.put(5, 40, trimmed(agency, "ccity") + ", " + trimmed(agency, "cstate") + " " + trimmed(agency, "czip"));
    page.put(10, 0, QStringLiteral("---------------------------- INSPECTION RESULTS ----------------------------------------"));
    page.put(12, 0, QStringLiteral("Inspector: ") + text(merge, "inspectorname"));
    page.put(12, 55, QStringLiteral("Inspection Date: ") +
                         rt::formatDate(merge.value(QStringLiteral("dateofinspection")).toDate(), dates));
    page.put(15, 0, QStringLiteral("---- Tenant Info ----"));
    const QString tenant = trimmed(merge, "tenantname");
    page.put(16, 0, tenant.isEmpty() ? QStringLiteral("****** VACANT UNIT ******") : tenant);
    page.put(17, 0, trimmed(merge, "unitaddress"));
    page.put(17, 55, trimmed(merge, "owneraddress"));
    page.put(18, 0, trimmed(merge, "unitcity") + " " + trimmed(merge, "unitstate") + " " + text(merge, "unitzipcode"));
    const int phone = merge.fieldIndex(QStringLiteral("tenantphoneno"));
    if (phone >= 0 && !merge.value(phone).isNull()) page.put(19, 0, trimmed(merge, "tenantphoneno"));
    page.put(20, 0, QString(90, QLatin1Char('-')));
    if (trimmed(merge, "cdecision") == QStringLiteral("P")) page.put(22, 40, QStringLiteral("Inspection passed"));
}

void writeItems(TextPage& page, rt::Cursor& items) {
    int line = 22;
    int number = 0;
    QString group;
    bool first = true;
    for (int recNo : items.visibleRecNos()) {
        items.go(recNo);
        QString comment = rt::trimBlanks(text(items, "ccomments"));
        if (comment.isEmpty()) continue;
        const QString itemGroup = text(items, "cgroup");
        if (first || itemGroup != group) {
            number = 1;
            ++line;
            page.put(line, 4, rt::trimBlanks(itemGroup));
        } else {
            ++number;
        }
        first = false;
        page.put(line + 1, 5, QString::number(number).rightJustified(2, QLatin1Char(' ')) + ".");
        page.put(line + 1, 12, trimmed(items, "cdesc"));
        page.put(line + 1, 32, trimmed(items, "cpass"));
        page.put(line + 1, 40, comment.left(50));
        for (int more = 0; more < 6 && comment.size() > 50; ++more) {
            comment = comment.mid(50);
            ++line;
            page.put(line + 1, 40, comment.left(50));
        }
        line += 2;
        group = itemGroup;
    }
}

} // namespace

void holeword::violettex() {
    rt::DataSession& s = rt::DataSession::current();
    rt::ProcedureRegistry& procedures = rt::ProcedureRegistry::instance();
    rt::Cursor& agency = cursorOf(s, QStringLiteral("v_agency"));
    agency.requery();
    agency.goTop();
    rt::Cursor& merge = cursorOf(s, QStringLiteral("cMerge"));
    procedures.call(QStringLiteral("inspectioncidunitidrequery"), {merge.value(QStringLiteral("cid")), rt::Value(QString())});
    TextPage page;
    writeHead(page, agency, merge, s.settings().dates());
    rt::Cursor& unit = cursorOf(s, QStringLiteral("v_inspunit"));
    rt::Cursor& items = cursorOf(s, QStringLiteral("v_inspection"));
    items.revert(rt::Scope::AllRows);
    items.requery();
    procedures.call(QStringLiteral("commgetinspitemlist"),
                    {rt::Value(QStringLiteral("v_Inspection")), unit.value(QStringLiteral("minspstat"))});
    items.goTop();
    writeItems(page, items);
    rt::fs::writeFileAtomically(rt::fs::resolve(QStringLiteral("violations.txt")), page.bytes());
    if (!merge.eof()) merge.skip();
}
