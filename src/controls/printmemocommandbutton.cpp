/*
 * Prints one note by evaluating two expressions and handing their results to a report as a cursor
 * with a single row. Click activates the form's data session, evaluates the expressions, rebuilds
 * the cursor and prints it through the layout. The evaluation parses the text, checks it against
 * the fields of the open cursors and reads values through CurrentRows.
 */
#include "controls/printmemocommandbutton.h"

#include "core/app/capplication.h"
#include "core/data/cselect.h"
#include "core/data/cursorreport.h"
#include "forms/formcall.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/expr/checker.h"
#include "platform/expr/evaluator.h"
#include "platform/expr/parser.h"
#include "platform/expr/schema.h"
#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"
#include "platform/ui/application.h"
#include "platform/ui/services.h"

namespace {

const rt::ClassRegistration registration("controls", "printmemocommandbutton", "acommandbutton",
                                         [] { return new printmemocommandbutton; });

const QString kNotes = QStringLiteral("cPrnNote");

// The current rows of a session's cursors, each under its alias.
class CurrentRows : public rt::expr::RowAccess {
public:
    explicit CurrentRows(const rt::DataSession& session) : m_session(session) {}
    // An unknown alias or field throws, which evaluated() catches and reports. A cursor without a
    // current row yields the blank of the field's type, so an expression over an empty view still
    // gives a value.
    rt::Value value(const QString& table, const QString& field) const override {
        const rt::Cursor* c = m_session.cursor(table);
        if (!c || c->fieldIndex(field) < 0)
            throw rt::Error(rt::errc::FieldNotFound, QStringLiteral("Variable '%1' is not found.").arg(field));
        return c->hasCurrentRow() ? c->value(field) : c->fields()[c->fieldIndex(field)].blank();
    }

private:
    const rt::DataSession& m_session;
};

} // namespace

printmemocommandbutton::printmemocommandbutton(QWidget* parent) : acommandbutton(parent) {
    setText(QStringLiteral("Print Note"));
}

// A null result and a failed expression both come back as empty text, so Click goes on and prints
// with that part empty.
QString printmemocommandbutton::evaluated(const QString& expression) const {
    if (expression.trimmed().isEmpty()) return QString();
    const rt::DataSession& session = datasessionof(window());
    try {
        const auto tree = rt::expr::Parser::parse(expression, session.settings().dates());
        rt::expr::Schema schema;
        // Every open alias goes into the schema, so an expression may combine fields of several
        // views. The check runs before the evaluation and needs the field types gathered here.
        for (const QString& alias : session.aliases()) {
            QList<rt::expr::SchemaField> fields;
            for (const rt::FieldInfo& f : session.cursor(alias)->fields()) fields.append({f.name, f.type});
            schema.addTable(alias, fields);
        }
        rt::expr::Checker(schema).check(*tree);
        const rt::Value v = rt::expr::Evaluator(session.settings().exact ? rt::Exact::On : rt::Exact::Off,
                                                session.settings().dates())
                                .evaluate(*tree, CurrentRows(session));
        return v.isNull() ? QString() : v.toString();
    } catch (const rt::Error& e) {
        rt::ui::Application::reportError(e);
        return QString();
    }
}

void printmemocommandbutton::Click() {
    rt::DataSession& session = datasessionof(window());
    // Locals are destroyed in reverse order: keep goes before current, so the former work area is
    // selected again while this session is still the active one. Swapping the two declarations
    // would break that.
    rt::DataSession::Activation current(session);
    CSelect keep(&session);
    keep.Init();
    rt::ReportVariables vars;
    vars.set(QStringLiteral("pcreportheader"), rt::Value(creportheader));
    vars.set(QStringLiteral("pcidentifiercaption"), rt::Value(cidentifiercaption));
    vars.set(QStringLiteral("pcnotecaption"), rt::Value(cnotecaption));
    const QString identifier = evaluated(cidentifiervalue);
    const QString note = evaluated(cnotevalue);
    // A new cursor each time: what an earlier note left is not printed again.
    if (session.cursor(kNotes)) session.close(kNotes);
    auto notes = rt::Cursor::create({{QStringLiteral("midentif"), rt::Type::Memo}, {QStringLiteral("mnote"), rt::Type::Memo}});
    // The new cursor has no row yet; the two values below need one to go into.
    notes->appendBlank();
    notes->setValue(QStringLiteral("midentif"), rt::Value::memo(identifier));
    notes->setValue(QStringLiteral("mnote"), rt::Value::memo(note));
    // Ownership passes to the session here and notes is empty afterwards, which is why the print
    // call fetches the cursor by its alias.
    session.open(std::move(notes), kNotes);
    // Without goApp the layout is the bare name, and resolve() decides where that is looked for.
    const QString layout = (goApp ? goApp->csysTarvodirwithpath : QString()) + kNotes;
    if (!rt::fs::isFile(rt::fs::resolve(layout + QStringLiteral(".qvr")))) {
        rt::ui::messageBox(QStringLiteral("The note layout %1 cannot be found.").arg(layout), 48);
        // The cursor stays open in the session on this path; the next click closes it before
        // making a new one.
        return;
    }
    printcursor(layout, *session.cursor(kNotes), vars);
}
