/*
 * Builds the letter list, the record cursor and the print cursor of the letter wizards from names
 * and texts given by the caller. The list is a plain copy of four fields of the lv_letters view;
 * the other two procedures hand the sources and the condition to a SourceJoin, gather what its
 * combinations give and copy that into a new cursor. Whatever can be refused is worked out before
 * leave(), which comes last, so an error on the way keeps an older cursor of the alias as it was.
 * Everything happens in the current data session, so the caller activates the right one first.
 */
#include "housing/letterholders.h"

#include "housing/sourcejoin.h"
#include "platform/data/datasession.h"
#include "platform/data/keyorder.h"
#include "platform/error.h"
#include "platform/expr/checker.h"
#include "platform/expr/orderlist.h"
#include "platform/expr/evaluator.h"
#include "platform/expr/parser.h"
#include "platform/object/procedureregistry.h"
#include "platform/value/textcompare.h"

#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace {

// The wrappers read their arguments with value(i), which gives a default Value where the caller
// passed fewer, so a short argument list does not index out of range. They return true because the
// real result is the cursor left behind.
const rt::ProcedureRegistration regList1("hincprog", "hs8hwizalettereque1", [](const QList<rt::Value>& a) {
    hs8hwizalettereque1(a.value(0).toString());
    return rt::Value(true);
});
const rt::ProcedureRegistration regList2("hincprog", "hs8hwizalettereque2", [](const QList<rt::Value>& a) {
    hs8hwizalettereque2(a.value(0).toString());
    return rt::Value(true);
});
const rt::ProcedureRegistration regFirst("hincprog", "hs8hwizalettegetre1", [](const QList<rt::Value>& a) {
    hs8hwizalettegetre1(a.value(0).toString(), a.value(1).toString(), a.value(2).toString(), a.value(3).toString());
    return rt::Value(true);
});
const rt::ProcedureRegistration regPrint("hincprog", "hs8hcustholewcreat2", [](const QList<rt::Value>& a) {
    hs8hcustholewcreat2(a.value(0).toString(), a.value(1).toString(), a.value(2).toString());
    return rt::Value(true);
});

// Takes over the finished cursor. The old one must be closed before the open, since both go under
// the same alias, and goTop gives the caller the first row instead of the last one appended.
void leave(std::unique_ptr<rt::Cursor> cursor, const QString& alias) {
    rt::DataSession& s = rt::DataSession::current();
    if (s.cursor(alias)) s.close(alias);
    s.open(std::move(cursor), alias);
    s.cursor(alias)->goTop();
}

void letterList(const QString& module) {
    rt::DataSession& s = rt::DataSession::current();
    rt::Database* db = s.database(QStringLiteral("TARVO"));
    if (!db) throw rt::Error(rt::errc::FileNotFound, QStringLiteral("File does not exist."), QStringLiteral("TARVO"));
    rt::Parameters p;
    rt::setParameter(p, QStringLiteral("vp_cmodule"), rt::Value(rt::trimBlanks(module)));
    // The view is opened privately for this call and dropped at its end, so the row position and
    // pending edits of the session's own v_letters are not touched.
    const std::unique_ptr<rt::Cursor> letters = rt::Cursor::view(*db, QStringLiteral("lv_letters"), p);
    const QStringList names = {"cid", "cname", "ctypeid", "cdiskfile"};
    QList<rt::FieldInfo> fields;
    for (const QString& n : names) fields << letters->fields().at(letters->fieldIndex(n));
    auto list = rt::Cursor::create(fields);
    // Rows are copied in the view's order; valueAt reads by record number, so the view's own
    // position does not matter.
    for (int recNo : letters->visibleRecNos()) {
        list->appendBlank();
        for (const QString& n : names) list->setValue(n, letters->valueAt(recNo, letters->fieldIndex(n)));
    }
    leave(std::move(list), QStringLiteral("cLetList"));
}

// Blank entries are dropped, so "cFirst, ,v_unit" gives cFirst and v_unit. A list with no name
// left is an error here, because a join needs at least one source.
QStringList splitSources(const QString& list) {
    QStringList out;
    for (const QString& s : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!rt::trimBlanks(s).isEmpty()) out << rt::trimBlanks(s);
    if (out.isEmpty()) throw rt::Error(rt::errc::SyntaxError, QStringLiteral("No data source is given."));
    return out;
}

// The order of the first source's rows: its record numbers in the combinations kept, sorted.
void sortRows(QList<int>& recNos, const rt::Cursor& first, const QString& alias, const QString& order) {
    // Without an order the record numbers stay in the sequence in which the join produced them.
    if (rt::trimBlanks(order).isEmpty()) return;
    rt::expr::Schema schema;
    QList<rt::expr::SchemaField> fields;
    for (const rt::FieldInfo& f : first.fields()) fields.append({f.name, f.type});
    schema.addTable(alias, fields);
    rt::expr::OrderList list = rt::expr::OrderList::parse(order);
    list.check(schema);
    QList<std::pair<int, bool>> keys; // column, descending
    // An order may also be a column number counted from 1: "2" sorts ascending by the field at
    // index 1. A number beyond the last field is refused before it is used as an index.
    if (list.column() > 0) {
        if (list.column() > first.fields().size())
            throw rt::Error(rt::errc::SyntaxError, QStringLiteral("The order names no column of the source."), order);
        keys.append({list.column() - 1, false});
    }
    for (const rt::expr::OrderList::Item& item : list.items()) keys.append({first.fieldIndex(item.field), item.descending});
    // The sort is stable, so rows equal in every key keep the join's order. The first key that
    // differs decides, and equal rows answer false, as std::stable_sort requires.
    std::stable_sort(recNos.begin(), recNos.end(), [&](int a, int b) {
        for (const auto& [column, descending] : keys) {
            const int c = rt::compareValues(first.valueAt(a, column), first.valueAt(b, column));
            if (c != 0) return descending ? c > 0 : c < 0;
        }
        return false;
    });
}

// One column of a column list: its expression, checked, and the name it goes under.
struct Column {
    std::unique_ptr<rt::expr::Node> tree;
    QString name;
};

// Splits at the commas outside quotes and parentheses: "cname,PADR(cname,10)" gives two items, not
// three. Quotes and parentheses stay in the items, and an empty text gives one empty item.
QStringList splitTopLevel(const QString& text) {
    QStringList items;
    QString item;
    int depth = 0;
    QChar quote;
    for (const QChar ch : text) {
        // Inside a quoted text only the same quote mark ends it; commas and parentheses there are
        // plain characters and do not change the depth.
        if (!quote.isNull()) {
            if (ch == quote) quote = QChar();
        } else if (ch == u'\'' || ch == u'"') {
            quote = ch;
        } else if (ch == u'(') {
            ++depth;
        } else if (ch == u')') {
            --depth;
        } else if (ch == u',' && depth == 0) {
            items << item;
            item.clear();
            continue;
        }
        item += ch;
    }
    items << item;
    return items;
}

// Turns the column list into checked expression trees, in list order. The first item that does not
// parse or does not fit the join's schema ends the call with an error, before any row is
// evaluated.
std::vector<Column> parseColumns(const QString& list, const SourceJoin& join) {
    static const QRegularExpression as(QStringLiteral("^(.*\\S)\\s+AS\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    std::vector<Column> columns;
    for (const QString& item : splitTopLevel(list)) {
        QString expression = rt::trimBlanks(item);
        QString name;
        // "DTOC(dmovein) AS dmovein" gives the expression DTOC(dmovein) and the name dmovein; an
        // item without a closing AS and name is an expression as a whole.
        if (const QRegularExpressionMatch m = as.match(expression); m.hasMatch()) {
            expression = m.captured(1);
            name = m.captured(2);
        }
        Column c{rt::expr::Parser::parse(expression, join.dates()), name};
        rt::expr::Checker(join.schema()).check(*c.tree);
        // An unnamed plain field keeps its own name; another expression is named by its place. As
        // the third column it becomes exp_3, since two columns are already stored.
        if (c.name.isEmpty())
            c.name = c.tree->kind() == rt::expr::NodeKind::Field ? c.tree->field()
                                                                 : QStringLiteral("exp_%1").arg(int(columns.size()) + 1);
        columns.push_back(std::move(c));
    }
    return columns;
}

// The field a column's values go into: a field of a source keeps its width and decimals.
rt::FieldInfo columnField(const Column& c, const SourceJoin& join, const QList<QList<rt::Value>>& rows, int i) {
    rt::FieldInfo f{c.name, c.tree->type(), 0, 0};
    if (c.tree->kind() == rt::expr::NodeKind::Field) {
        for (int s = 0; s < join.aliases().size(); ++s)
            if (join.aliases()[s].compare(c.tree->table(), Qt::CaseInsensitive) == 0) {
                const rt::FieldInfo& own = join.source(s).fields().at(join.source(s).fieldIndex(c.tree->field()));
                return {c.name, own.type, own.width, own.decimals};
            }
    }
    // A computed text has no declared width, so the longest value sets it: values of 3 and 8
    // characters give 8. The start of 1 keeps the field valid when there are no rows or just empty
    // texts.
    if (f.type == rt::Type::Character) {
        f.width = 1;
        for (const QList<rt::Value>& r : rows) f.width = std::max(f.width, int(r[i].toString().size()));
    } else if (f.type == rt::Type::Numeric) {
        // Computed numbers get a fixed width of 20 and as many decimals as the value with the most
        // has, so 1.5 and 2.125 give 3.
        f.width = 20;
        for (const QList<rt::Value>& r : rows) f.decimals = std::max(f.decimals, r[i].decimals());
    }
    return f;
}

} // namespace

// Both registered names build the same cLetList; the print wizard's requery uses the second.
void hs8hwizalettereque1(const QString& tcModule) { letterList(tcModule); }

void hs8hwizalettereque2(const QString& tcModule) { letterList(tcModule); }

void hs8hwizalettegetre1(const QString& tcFirstAlias, const QString& tcSources, const QString& tcCondition,
                         const QString& tcOrder) {
    SourceJoin join(rt::DataSession::current(), splitSources(tcSources));
    const QString first = rt::trimBlanks(tcFirstAlias);
    // Finds the source without regard to case. The alias is escaped and anchored, so it must match
    // a whole source name and its characters are not read as a pattern.
    const int firstSource = int(join.aliases().indexOf(QRegularExpression(
        QStringLiteral("^%1$").arg(QRegularExpression::escape(first)), QRegularExpression::CaseInsensitiveOption)));
    if (firstSource < 0)
        throw rt::Error(rt::errc::AliasNotFound, QStringLiteral("Alias '%1' is not found.").arg(first), first);
    join.setCondition(tcCondition);
    const rt::Cursor& main = join.source(firstSource);
    QList<int> recNos;
    // Only the first source's record number is kept for each combination. A first row that meets
    // two rows of another source is therefore listed twice and gives two rows in cFirst1.
    join.forEach([&](const SourceJoin::Combination& c) { recNos << c.recNo(firstSource); });
    sortRows(recNos, main, join.aliases()[firstSource], tcOrder);
    auto out = rt::Cursor::create(main.fields());
    for (int recNo : recNos) {
        out->appendBlank();
        for (int f = 0; f < main.fields().size(); ++f) out->setValue(f, main.valueAt(recNo, f));
    }
    leave(std::move(out), QStringLiteral("cFirst1"));
}

void hs8hcustholewcreat2(const QString& tcColumns, const QString& tcSources, const QString& tcCondition) {
    SourceJoin join(rt::DataSession::current(), splitSources(tcSources));
    join.setCondition(tcCondition);
    const std::vector<Column> columns = parseColumns(tcColumns, join);
    // The rows are held in memory first because columnField needs the values of all of them to
    // size the computed fields, and the cursor can't be created before its fields are known.
    QList<QList<rt::Value>> rows;
    const rt::expr::Evaluator evaluator(rt::Exact::Off, join.dates());
    join.forEach([&](const SourceJoin::Combination& c) {
        QList<rt::Value> row;
        for (const Column& col : columns) row << evaluator.evaluate(*col.tree, c);
        rows << row;
    });
    QList<rt::FieldInfo> fields;
    for (int i = 0; i < int(columns.size()); ++i) fields << columnField(columns[i], join, rows, i);
    auto out = rt::Cursor::create(fields);
    for (const QList<rt::Value>& r : rows) {
        out->appendBlank();
        for (int i = 0; i < r.size(); ++i) out->setValue(i, r[i]);
    }
    leave(std::move(out), QStringLiteral("cPrnData"));
}
