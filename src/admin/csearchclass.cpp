/*
 * Turns two rows of field, operator and typed value into a filter condition for the cursor in the
 * selected work area. Init() has to run first: it finds the table below the cursor and fills
 * acaptions and both field lists in the same order. searchexpr() then builds one expression tree
 * per row through item(), which leaves yes-or-no fields to logicalItem() and literals to
 * written(), joins the trees and prints them. A null tree means "no condition", so an unfinished
 * row drops out, while a yes-or-no text that is not understood throws.
 */
#include "admin/csearchclass.h"

#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ccombobox.h"
#include "core/basecontrols/clabel.h"
#include "core/basecontrols/coptiongroup.h"
#include "core/basecontrols/ctextbox.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/expr/builder.h"
#include "platform/expr/parser.h"
#include "platform/expr/printer.h"
#include "platform/object/classregistry.h"
#include "platform/ui/menusystem.h"
#include "platform/ui/services.h"
#include "platform/value/textcompare.h"

#include <QGridLayout>
#include <QRadioButton>
#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace {

const rt::ClassRegistration registration("admin", "csearchclass", "container",
                                         [] { return new csearchclass; });

using B = rt::expr::Builder;

// Starts at 1 so that a value is the list position plus one and 0 stays free for "none chosen".
// The order counts too: the first four have a comparison sign, and item() tests for "Contains or
// later" as a range.
enum Operator { Equals = 1, NotEquals, MoreThan, LessThan, IsBlank, IsNull, Contains, In, Between };

// Same order as Operator, because a choice is known by its position: "contains" at index 6 is read
// back as 7, Contains.
const char* const kOperators[] = {"equals",   "not equals", "more than", "less than", "is blank",
                                  "is NULL",  "contains",   "in",        "between"};
const char* const kComparison[] = {"=", "<>", ">", "<"};

// The operator chosen in a list, by its position (1 to 9); 0 when none is chosen.
int chosenOperator(const ccombobox* operators) { return operators->currentIndex() + 1; }

// An operator list that empties and disables its value box for the operators without a value.
class OperatorList : public ccombobox {
public:
    OperatorList(QWidget* parent, std::function<void()> changed)
        : ccombobox(parent), m_changed(std::move(changed)) {}
    void InteractiveChange() override { m_changed(); }

private:
    std::function<void()> m_changed;
};

struct BaseTable {
    QString name;
    rt::Connection* connection = nullptr;
};

// The first table of a source list: after the database prefix ("BUGS!") and before the first ",".
QString firstTable(const QString& sources) {
    // "BUGS!V_RENT, UNITS" is cut to "BUGS!V_RENT" and then to "V_RENT".
    QString name = sources.section(QLatin1Char(','), 0, 0);
    if (const int bang = name.indexOf(QLatin1Char('!')); bang >= 0) name = name.mid(bang + 1);
    return name.trimmed();
}

// The table below the cursor: its own table, or the first table of its view, going on through
// every source whose name contains "V_" for as long as the catalogue knows it as a view.
std::optional<BaseTable> baseTableOf(rt::Cursor& cursor) {
    rt::Database* db = cursor.database();
    if (!db || cursor.kind() == rt::Cursor::Kind::Program) return std::nullopt;
    BaseTable base{cursor.source(), &db->connection()};
    // One step down. The base is changed only after the catalogue has found the view, so a false
    // result leaves the last name and connection in place.
    const auto below = [&](const QString& viewName) {
        const auto view = db->catalog().view(viewName);
        if (!view) return false;
        base.connection = &db->connectionFor(*view);
        base.name = firstTable(view->tables.join(QLatin1Char(',')));
        return true;
    };
    if (cursor.kind() == rt::Cursor::Kind::View && !below(cursor.source())) return std::nullopt;
    // The limit of 16 steps ends the walk when views refer to each other in a circle. A name with
    // "V_" that is no view fails in below() and is kept as the table.
    for (int depth = 0; depth < 16 && base.name.toUpper().contains(QLatin1String("V_")); ++depth)
        if (!below(base.name)) break;
    base.name = base.connection->tableName(base.name);
    if (base.name.isEmpty()) return std::nullopt;
    return base;
}

// The number at the start of a text, as the run time reads one: 0 when there is none.
double leadingNumber(const QString& text) {
    // Anchored at the start alone, so text after the number is ignored: "12.5 m" gives 12.5.
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

// The text without a pair of quotes or brackets around the whole of it.
QString unquoted(const QString& text) {
    // A lone quote is its own first and last character; without this test it would count as a pair
    // and vanish.
    if (text.size() < 2) return text;
    const QChar first = text.front();
    const QChar last = text.back();
    const bool pair = (first == QLatin1Char('\'') && last == QLatin1Char('\'')) ||
                      (first == QLatin1Char('"') && last == QLatin1Char('"')) ||
                      (first == QLatin1Char('[') && last == QLatin1Char(']'));
    return pair ? text.mid(1, text.size() - 2) : text;
}

// A yes-or-no word as a user types one, in any case; nothing for any other text.
std::optional<bool> truthWord(const QString& text) {
    static const QStringList yes{QStringLiteral("YES"), QStringLiteral("TRUE"), QStringLiteral("T"),
                                 QStringLiteral("Y"), QStringLiteral("1")};
    static const QStringList no{QStringLiteral("NO"), QStringLiteral("FALSE"), QStringLiteral("F"),
                                QStringLiteral("N"), QStringLiteral("0")};
    const QString word = text.trimmed().toUpper();
    if (yes.contains(word)) return true;
    if (no.contains(word)) return false;
    return std::nullopt;
}

QString compact(const rt::expr::Node* node) {
    return node ? rt::expr::Printer::canonical(*node, rt::expr::Style::Compact) : QString();
}

// The length test is needed because contains() finds an empty text in any string, so a field
// without a type would match each group.
bool isOneOf(const QString& type, const char* letters) {
    return type.size() == 1 && QString::fromLatin1(letters).contains(type);
}

} // namespace

// Captions take grid rows 0 and 2, the controls rows 1 and 3, the options row 4. The field lists
// stay empty until Init(), which needs a selected cursor.
csearchclass::csearchclass(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
    auto* grid = new QGridLayout(this);
    const char* const captions[] = {"Field", "Operator", "Value"};
    for (int i = 0; i < 6; ++i) {
        auto* label = new cLabel(this);
        label->setObjectName(QStringLiteral("label%1").arg(i + 1));
        label->setText(QString::fromLatin1(captions[i % 3]));
        grid->addWidget(label, (i / 3) * 2, i % 3);
        labels << label;
    }
    for (int row = 1; row <= 2; ++row) {
        auto* fields = new ccombobox(this);
        auto* value = new ctextbox(this);
        // The lambda reads the operator list through the member when it runs, because the pointer
        // being initialised here has no value yet. The value box exists already and is captured
        // directly.
        auto* operators = new OperatorList(this, [this, row, value] {
            operatorChosen(row == 1 ? cboOperators1 : cboOperators2, value);
        });
        fields->setObjectName(QStringLiteral("cboFields%1").arg(row));
        operators->setObjectName(QStringLiteral("cboOperators%1").arg(row));
        value->setObjectName(QStringLiteral("txtExpr%1").arg(row));
        for (const char* op : kOperators) operators->addRow({QString::fromLatin1(op)});
        grid->addWidget(fields, row * 2 - 1, 0);
        grid->addWidget(operators, row * 2 - 1, 1);
        grid->addWidget(value, row * 2 - 1, 2);
        (row == 1 ? cboFields1 : cboFields2) = fields;
        (row == 1 ? cboOperators1 : cboOperators2) = operators;
        (row == 1 ? txtExpr1 : txtExpr2) = value;
    }
    optgrpAndOr = new coptiongroup(this);
    optgrpAndOr->setObjectName(QStringLiteral("optgrpAndOr"));
    optgrpAndOr->setButtonCount(2);
    optgrpAndOr->button(1)->setText(rt::ui::MenuSystem::qtText(QStringLiteral("\\<And")));
    optgrpAndOr->button(2)->setText(rt::ui::MenuSystem::qtText(QStringLiteral("\\<Or")));
    chkCaseSensitive = new cCheckBox(this);
    chkCaseSensitive->setObjectName(QStringLiteral("chkCaseSensitive"));
    chkCaseSensitive->setText(rt::ui::MenuSystem::qtText(QStringLiteral("Case Sensiti\\<ve")));
    grid->addWidget(optgrpAndOr, 4, 0);
    grid->addWidget(chkCaseSensitive, 4, 1);
}

// Can run again, as the captions and field lists are emptied before they are filled. When it
// refuses, neither acaptions nor a control has been touched. The session is kept for the date
// order written() needs later.
bool csearchclass::Init() {
    m_session = &rt::DataSession::current();
    rt::Cursor* cursor = m_session->cursor(m_session->selectedArea());
    const std::optional<BaseTable> base = cursor ? baseTableOf(*cursor) : std::nullopt;
    if (!base) {
        rt::ui::waitWindow(QStringLiteral("Filter not allowed"));
        return false;
    }
    const QList<rt::FieldInfo> tableFields = base->connection->tableFields(base->name);
    rt::Catalog& catalog = cursor->database()->catalog();
    acaptions.clear();
    // The run time's general and undefined types have no counterpart among the cursor's types.
    for (const rt::FieldInfo& f : cursor->fields()) {
        const QString caption = catalog.fieldCaption(base->name, f.name);
        // A view's computed column, or one from another joined table, is not in the base table and
        // is left out, as is a field without a caption.
        if (rt::fieldIndexOf(tableFields, f.name) < 0 || caption.isEmpty()) continue;
        acaptions.append({caption, f.name.toUpper(), rt::typeCode(f.type)});
    }
    for (ccombobox* list : {cboFields1, cboFields2}) {
        list->clear();
        // item() uses the list's index to look up the name and type in acaptions. Sorting or
        // filtering one of the two alone would pair a caption with the wrong field.
        for (const Caption& c : acaptions) list->addRow({c.caption, c.field, c.type});
        list->setMaxVisibleItems(qMax(1, int(acaptions.size())));
        list->Init();
        list->setValue(acaptions.isEmpty() ? rt::Value(QString()) : rt::Value(acaptions.first().caption));
    }
    for (ccombobox* list : {cboOperators1, cboOperators2}) {
        list->Init();
        list->setValue(rt::Value(QString::fromLatin1(kOperators[0])));
    }
    txtExpr1->Init();
    txtExpr2->Init();
    optgrpAndOr->Init();
    optgrpAndOr->setValue(rt::Value(1));
    chkCaseSensitive->Init();
    chkCaseSensitive->setValue(rt::Value(0));
    return true;
}

// The text is cleared and not just greyed out, so going back to "equals" leaves an empty row that
// adds no condition until something is typed.
void csearchclass::operatorChosen(const ccombobox* operators, ctextbox* value) {
    const int op = chosenOperator(operators);
    const bool noValue = op == IsBlank || op == IsNull;
    if (noValue) value->setValue(rt::Value(QString()));
    value->setEnabled(!noValue);
}

// Asked by item() for the field side and by written() for the literal side, so the two are raised
// to capitals together or not at all.
bool csearchclass::caseSensitive() const { return chkCaseSensitive->value().toBool(); }

// With one usable row its condition stands alone; with none the text is empty. A refusal thrown by
// logicalItem() passes through to the caller.
QString csearchclass::searchexpr() const {
    NodePtr first = item(cboFields1, cboOperators1, txtExpr1);
    NodePtr second = item(cboFields2, cboOperators2, txtExpr2);
    if (!first || !second) return compact(first ? first.get() : second.get());
    const bool useOr = optgrpAndOr->value().toInt() == 2;
    return compact(B::binary(useOr ? QStringLiteral("OR") : QStringLiteral("AND"), std::move(first),
                             std::move(second)).get());
}

QString csearchclass::searchitem(const ccombobox* fields, const ccombobox* operators,
                                 const ctextbox* value) const {
    return compact(item(fields, operators, value).get());
}

QString csearchclass::dataexpr(const QString& type, const QString& value) const {
    return compact(written(type, value).get());
}

// Gives null for a row that is no condition: no field or operator chosen, or no value where one is
// needed. The order of the branches counts, since each one that returns narrows the operators and
// types the later ones have to handle.
csearchclass::NodePtr csearchclass::item(const ccombobox* fields, const ccombobox* operators,
                                         const ctextbox* value) const {
    if (!fields || !operators || !value) return nullptr;
    const int row = fields->currentIndex();
    int op = chosenOperator(operators);
    if (row < 0 || row >= acaptions.size() || op < Equals) return nullptr;
    const QString field = acaptions[row].field;
    const QString type = acaptions[row].type;
    const QString text = rt::trimBlanks(value->value().toString());
    if (text.isEmpty() && op != IsBlank && op != IsNull) return nullptr;

    const auto fieldExpr = [&]() -> NodePtr {
        if (!caseSensitive() && isOneOf(type, "CM"))
            return B::call(QStringLiteral("UPPER"), B::list(B::call(QStringLiteral("ALLT"), B::list(B::field(field)))));
        return B::field(field);
    };
    if (op == IsBlank) return B::call(QStringLiteral("xEMPTY"), B::list(fieldExpr()));
    if (op == IsNull) return B::call(QStringLiteral("ISNULL"), B::list(fieldExpr()));
    // Comes after the blank and NULL tests, which serve logical fields too. "contains", "in" and
    // "between" are taken as "equals" here, so logicalItem() gets an operator from 1 to 4.
    if (type == QLatin1String("L")) return logicalItem(field, op >= Contains ? Equals : op, text);

    if (op == Contains) {
        NodePtr needle = written(type, text);
        if (!needle) return nullptr;
        // AT gives the position of the first match and 0 when there is none, so above 0 means
        // found.
        return B::binary(QStringLiteral(">"), B::call(QStringLiteral("AT"), B::list(std::move(needle), fieldExpr())),
                         B::number(0, 0));
    }
    if (op == In || op == Between) {
        // Items are not trimmed: a blank after a comma belongs to the next item.
        QStringList items = text.split(QLatin1Char(','));
        // "500" alone becomes 500 to 500, and a third item is dropped. Splitting a text that is
        // not empty gives at least one item, so items[0] exists.
        if (op == Between) items = {items.value(0), items.size() > 1 ? items[1] : items[0]};
        std::vector<NodePtr> args;
        args.push_back(fieldExpr());
        for (const QString& i : items) {
            NodePtr v = written(type, i);
            if (!v) return nullptr;
            args.push_back(std::move(v));
        }
        return B::call(op == In ? QStringLiteral("INLIST") : QStringLiteral("BETWEEN"), std::move(args));
    }
    if (isOneOf(type, "MGPOU")) return nullptr;
    NodePtr v = written(type, text);
    if (!v) return nullptr;
    // The operator is 1 to 4 here, the others having returned above: "more than" is 3 and picks
    // ">" at index 2.
    return B::binary(QString::fromLatin1(kComparison[op - 1]), fieldExpr(), std::move(v));
}

// The operator must be 1 to 4, as it indexes the comparison signs. A typed .T. or .F. is kept as a
// written comparison (LFLAG=.F.), while a word such as "no" under "equals" gives !LFLAG.
csearchclass::NodePtr csearchclass::logicalItem(const QString& field, int op, const QString& value) const {
    const QString upper = value.toUpper();
    const QString comparison = QString::fromLatin1(kComparison[op - 1]);
    if (upper == QLatin1String(".T.") || upper == QLatin1String(".F."))
        return B::binary(comparison, B::field(field), rt::expr::Parser::parse(value));
    const std::optional<bool> truth = truthWord(value);
    if (!truth)
        throw rt::Error(rt::errc::DataTypeMismatch,
                        QStringLiteral("\"%1\" is not a yes or no value: type yes, no, true, false, y, n, t, f, 1 or 0.")
                            .arg(value),
                        field);
    // "equals" keeps the short form of the test: the field, or the field negated.
    if (op == Equals) return *truth ? B::field(field) : B::negation(B::field(field));
    return B::binary(comparison, B::field(field), B::logical(*truth));
}

// Null means there is no literal for the value: a type outside the three groups below, or a number
// that is not finite. item() then drops the whole condition, even when just one item of a list
// fails.
csearchclass::NodePtr csearchclass::written(const QString& type, const QString& value) const {
    if (isOneOf(type, "CM")) {
        NodePtr literal = B::text(unquoted(value), remotedelimeter ? QLatin1Char('"') : QLatin1Char('['));
        if (caseSensitive()) return literal;
        return B::call(QStringLiteral("UPPER"), B::list(std::move(literal)));
    }
    if (isOneOf(type, "NFIYB")) {
        QString digits = value;
        // Commas count as thousands separators, so "1,500" after "equals" gives 1500.0000. Under
        // "between" the text was split at the comma before it came here, and the same input gives
        // 1 and 500.
        digits.remove(QLatin1Char(','));
        // A number too large to be one (1e999) is no value: the condition is not written.
        const double n = leadingNumber(digits);
        if (!std::isfinite(n)) return nullptr;
        return B::number(n, 4);
    }
    if (isOneOf(type, "DT")) {
        QString date = value;
        // Typed braces are taken off and one pair is put back below, so 12/27/2026 and
        // {12/27/2026} read alike. Before Init() there is no session, and the current date
        // settings are used.
        date.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
        // A constant the user's date order reads; one that makes no date is refused here.
        const rt::DateSettings dates = m_session ? m_session->settings().dates() : rt::currentDateSettings();
        return rt::expr::Parser::parse(QLatin1Char('{') + date + QLatin1Char('}'), dates);
    }
    return nullptr;
}
