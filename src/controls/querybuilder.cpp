/*
 * Builds a filter condition clause by clause, together with a sort order, for the form that opened
 * the dialog. Init finds that form's data session, binds the condition box to its
 * v_letquery.mquery and takes fields, sources and the current order from goApp. Adding a clause
 * looks up the field's type, writes the value in the form that type needs and appends the result
 * through setcondition, which also stores it in the bound field. OK verifies the condition in the
 * opener's session and returns the order in goApp->uparameter1.
 */
#include "controls/querybuilder.h"

#include "controls/moverlists.h"
#include "core/basecontrols/clistbox.h"
#include "core/app/capplication.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ccombobox.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/ceditbox.h"
#include "core/basecontrols/clabel.h"
#include "core/basecontrols/coptiongroup.h"
#include "core/basecontrols/ctextbox.h"
#include "platform/data/datasession.h"
#include "platform/expr/printer.h"
#include "platform/object/classregistry.h"
#include "platform/object/procedureregistry.h"
#include "platform/ui/controlsource.h"
#include "platform/ui/form.h"
#include "platform/ui/menusystem.h"
#include "platform/ui/services.h"
#include "platform/ui/sessioncontrolsources.h"
#include "platform/value/datetext.h"
#include "platform/value/textcompare.h"
#include "core/strings/stringtables.h"

#include <QRadioButton>
#include <QRegularExpression>

namespace {

const rt::ClassRegistration registration("controls", "QueryBuilder", "cModalForm", [] { return new QueryBuilder; });

// The first text is what the user sees, the second what goes into the condition; they differ only
// for "Exactly Like", written as "==". BoundColumn 2 in the constructor makes the combo box return
// the second.
const char* const kOperators[][2] = {{"=", "="},   {"<>", "<>"},     {">", ">"},
                                     {">=", ">="}, {"<", "<"},       {"<=", "<="},
                                     {"Like", "Like"}, {"Exactly Like", "=="}, {"In", "In"},
                                     {"Between", "Between"}};

const QString kBlankValue(100, QLatin1Char(' '));

QString appTitle() { return GetString(QStringLiteral("APPNAME_LOC"), QStringLiteral("appincl")); }

// Not usable for the condition box, whose constructor also needs a callback; that one gets its
// object name by hand.
template <typename T>
T* control(QWidget* parent, const char* name) {
    auto* c = new T(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

cLabel* label(QWidget* parent, const char* caption, int x, int y) {
    auto* l = new cLabel(parent);
    l->setText(QString::fromLatin1(caption));
    l->move(x, y);
    return l;
}

// The condition box; each change of its text, typed or written, enables Verify by it.
class ConditionBox : public ceditbox {
public:
    ConditionBox(QWidget* parent, std::function<void()> changed) : ceditbox(parent), m_changed(std::move(changed)) {
        connect(this, &QPlainTextEdit::textChanged, this, [this] { m_changed(); });
    }

private:
    std::function<void()> m_changed;
};

bool isTextType(const QString& t) { return t == QLatin1String("C") || t == QLatin1String("M"); }
bool isDateType(const QString& t) { return t == QLatin1String("D") || t == QLatin1String("T"); }

} // namespace

QueryBuilder::QueryBuilder(QWidget* parent) : cModalForm(parent) {
    setcaption(QStringLiteral("Query Builder"));
    ctoolbar.clear();
    resize(560, 470);
    label(this, "Field", 10, 10);
    cboFields = control<ccombobox>(this, "cboFields");
    cboFields->setGeometry(10, 28, 200, 22);
    label(this, "Operator", 220, 10);
    cboOperators = control<ccombobox>(this, "cboOperators");
    cboOperators->setGeometry(220, 28, 100, 22);
    for (const auto& op : kOperators) cboOperators->addRow({QString::fromLatin1(op[0]), QString::fromLatin1(op[1])});
    cboOperators->BoundColumn = 2;
    label(this, "Value", 330, 10);
    txtValue = control<ctextbox>(this, "txtValue");
    txtValue->setGeometry(330, 28, 220, 22);
    opgAndOr = control<coptiongroup>(this, "opgAndOr");
    opgAndOr->setButtonCount(2);
    opgAndOr->button(1)->setText(rt::ui::MenuSystem::qtText(QStringLiteral("\\<And")));
    opgAndOr->button(2)->setText(rt::ui::MenuSystem::qtText(QStringLiteral("\\<Or")));
    opgAndOr->setValue(rt::Value(1));
    opgAndOr->setGeometry(10, 56, 80, 50);
    label(this, "Not", 100, 58);
    chkNot = control<cCheckBox>(this, "chkNot");
    chkNot->move(130, 56);
    label(this, "Case", 160, 58);
    chkCase = control<cCheckBox>(this, "chkCase");
    chkCase->move(195, 56);
    chkCase->setValue(rt::Value(1));
    // The callback uses cmdVerify, which is created further down, so the text of this box must not
    // change before then.
    edtQuery = new ConditionBox(this, [this] { conditionchanged(); });
    edtQuery->setObjectName(QStringLiteral("edtQuery"));
    edtQuery->ControlSource = QStringLiteral("v_letquery.mquery");
    edtQuery->setGeometry(10, 112, 540, 90);
    cmdAdd = control<cCommandButton>(this, "cmdAdd");
    cmdAdd->setText(rt::ui::MenuSystem::qtText(QStringLiteral("\\<Add in Query")));
    cmdClear = control<cCommandButton>(this, "cmdClear");
    cmdClear->setText(rt::ui::MenuSystem::qtText(QStringLiteral("\\<Clear Query")));
    cmdVerify = control<cCommandButton>(this, "cmdVerify");
    cmdVerify->setText(rt::ui::MenuSystem::qtText(QStringLiteral("\\<Verify Query")));
    int left = 10;
    // Each button is 110 wide with a gap of 5, which puts them at 10, 125 and 240.
    for (cCommandButton* b : {cmdAdd, cmdClear, cmdVerify}) {
        b->setGeometry(left, 208, 110, 26);
        left += 115;
    }
    cntOrderMoverList = control<ordermoverlist>(this, "cntOrderMoverList");
    cntOrderMoverList->move(10, 240);
    cntOrderMoverList->Init();
    cmdOk = control<cCommandButton>(this, "cmdOk");
    cmdOk->setText(rt::ui::MenuSystem::qtText(QStringLiteral("\\<Ok")));
    cmdOk->setGeometry(380, 436, 80, 26);
    cmdCancel = control<cCommandButton>(this, "cmdCancel");
    cmdCancel->setText(rt::ui::MenuSystem::qtText(QStringLiteral("\\<Cancel")));
    cmdCancel->setGeometry(470, 436, 80, 26);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { addclick(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { clearclick(); });
    connect(cmdVerify, &QPushButton::clicked, this, [this] { verifyquery(false); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { okclick(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { release(); });
}

// Members are destroyed before the QWidget base deletes its children, so edtQuery outlives
// m_openerSources. Without detaching, the box would be left with a pointer to a destroyed object.
QueryBuilder::~QueryBuilder() {
    // The box reads the opener's data no more once the dialog goes.
    if (edtQuery) rt::ui::attachControlSources(edtQuery, nullptr);
}

bool QueryBuilder::Init(const std::optional<QVariant>& parameter) {
    // The opener's data: the form beneath this one when it was made.
    const QList<rt::ui::Form*> forms = rt::ui::Form::openForms();
    // The search runs from the end of the list and stops at the first form that is not this
    // dialog, a released form or a toolbar. If there is none, m_opener stays null, the box is left
    // unbound and every field type is "U".
    for (auto it = forms.crbegin(); it != forms.crend() && !m_opener; ++it) {
        auto* f = dynamic_cast<CBaseForm*>(*it);
        if (f && f != this && !f->isreleased() && !(*it)->isToolbar()) m_opener = &f->datasession();
    }
    if (!cModalForm::Init(parameter)) return false;
    if (m_opener) {
        // The order matters: the sources must exist before they are attached, and be attached
        // before the box's own Init, so that it starts on the opener's data.
        m_openerSources = std::make_unique<rt::ui::SessionControlSources>(*m_opener);
        rt::ui::attachControlSources(edtQuery, m_openerSources.get());
        edtQuery->Init();
    }
    if (goApp) {
        for (const QString& f : std::as_const(goApp->aDataFields)) cboFields->addRow({f});
        QStringList sources;
        for (const QString& s : std::as_const(goApp->adatasources)) sources << s.trimmed();
        cdatasourcesstr = sources.join(QLatin1Char(','));
        // uparameter1 carries the order text in here and back out in okclick. Fields already named
        // in it are left out of the available list.
        cntOrderMoverList->setselectedorders(goApp->uparameter1.toString(), goApp->aDataFields);
    }
    txtValue->setValue(rt::Value(kBlankValue));
    conditionchanged();
    return true;
}

// A condition of nothing but blanks counts as empty and disables the button.
void QueryBuilder::conditionchanged() {
    cmdVerify->setEnabled(!edtQuery->toPlainText().trimmed().isEmpty());
}

// The text is written to the field at once when the control source leads to one; otherwise it
// lives only in the box.
void QueryBuilder::setcondition(const QString& text) {
    edtQuery->setValue(rt::Value::memo(text));
    if (rt::ui::boundField(edtQuery, edtQuery->ControlSource)) edtQuery->storeValue();
}

// The sources are searched in their listed order and the first one that has the field decides, so
// a name found in two views gets the type of the earlier. "U" is the answer when no open source
// has it.
QString QueryBuilder::getfieldtype(const QString& tcfield) const {
    if (!m_opener || !goApp) return QStringLiteral("U");
    for (const QString& source : std::as_const(goApp->adatasources)) {
        const rt::Cursor* c = m_opener->cursor(source.trimmed());
        const int i = c ? c->fieldIndex(tcfield.trimmed()) : -1;
        if (i >= 0) return rt::typeCode(c->fields()[i].type);
    }
    return QStringLiteral("U");
}

// Returns the value as it must stand in the condition, or nullopt when the text does not fit the
// type. A text field with In, the value Rome,Oslo and upper set gives
// (UPPER('Rome'),UPPER('Oslo')); Between with A,M and upper off gives 'A' AND 'M'. Blanks around a
// comma stay part of a text piece, while date pieces are trimmed.
std::optional<QString> QueryBuilder::writtenvalue(const QString& type, const QString& op, const QString& value,
                                                  bool upper) const {
    const bool in = op == QLatin1String("In");
    const bool between = op == QLatin1String("Between");
    if (isTextType(type) || isDateType(type)) {
        // Each piece exactly as typed (blanks included) for In and Between.
        const QStringList pieces = in || between ? value.split(QLatin1Char(',')) : QStringList{value};
        QStringList written;
        for (const QString& piece : pieces) {
            if (isTextType(type)) {
                const QString literal = rt::expr::Printer::textLiteral(piece, QLatin1Char('\''));
                written << (upper ? QStringLiteral("UPPER(") + literal + QLatin1Char(')') : literal);
                continue;
            }
            // The typed date is read by the opener's date settings but written year first, so the
            // stored condition reads the same under any setting. One piece that is no date rejects
            // the whole value.
            const QDate d = rt::parseDate(piece.trimmed(), m_opener ? m_opener->settings().dates()
                                                                    : rt::currentDateSettings());
            if (!d.isValid()) return std::nullopt; // a date piece only when it is a date
            written << QStringLiteral("{^%1}").arg(d.toString(QStringLiteral("yyyy/MM/dd")));
        }
        if (in) return QLatin1Char('(') + written.join(QLatin1Char(',')) + QLatin1Char(')');
        if (between) return written.join(QStringLiteral(" AND "));
        return written.first();
    }
    // Any other type: the typed text itself, when it is nothing but literals of the field's type
    // and what the operator needs around them.
    const bool logical = type == QLatin1String("L");
    const bool unknown = type == QLatin1String("U");
    // Accepts 12, 12., .5 and -3, but not 1e5 or 1,000.
    const QString number = QStringLiteral("[-+]?(?:\\d+(?:\\.\\d*)?|\\.\\d+)");
    const QString truth = QStringLiteral("\\.[TtFfYyNn]\\.");
    // A field of unknown type may take either a number or a truth value, since nothing tells which
    // is right.
    const QString literal = logical ? truth : unknown ? QStringLiteral("(?:%1|%2)").arg(number, truth) : number;
    QString shape = QStringLiteral("^%1$").arg(literal);
    // Here the user types the brackets too, as in (1, 2.5), unlike text and date fields, where
    // they are added. arg() replaces every %1, so each item must have the same literal form.
    if (in) shape = QStringLiteral("^\\(\\s*%1(?:\\s*,\\s*%1)*\\s*\\)$").arg(literal);
    // The word is typed as well: 10 AND 20 passes, in any case of the letters, and 10,20 does not.
    if (between) shape = QStringLiteral("^%1\\s+AND\\s+%1$").arg(literal);
    const QRegularExpression re(shape, QRegularExpression::CaseInsensitiveOption);
    // The anchors make the pattern cover the whole text, so 5 passes while 5+1 and an empty value
    // are refused.
    if (!re.match(value).hasMatch()) return std::nullopt;
    return value;
}

// With field ccity, operator =, value Rome and Case ticked, the clause becomes UPPER(ccity) =
// UPPER('Rome'). With Not ticked, nrent > 500 becomes NOT ( nrent > 500 ).
void QueryBuilder::addclick() {
    const int fieldRow = cboFields->currentIndex();
    if (fieldRow < 0 || cboOperators->currentIndex() < 0) return;
    QString field = cboFields->itemText(fieldRow).trimmed();
    const QString op = cboOperators->value().toString();
    const QString type = getfieldtype(field);
    // The box is preset with 100 blanks; trimming leaves only what was typed, or an empty text.
    const QString typed = rt::trimBlanks(txtValue->value().toString());
    // UPPER goes around both the field and the value, so a ticked Case box makes the comparison
    // ignore case. It has no effect on types other than text.
    const bool upper = chkCase->value().toBool() && isTextType(type);
    const std::optional<QString> value = writtenvalue(type, op, typed, upper);
    // A refused value leaves both the condition and the typed text as they were, so the user can
    // correct it.
    if (!value) return;
    if (upper) field = QStringLiteral("UPPER(") + field + QLatin1Char(')');
    QString text = edtQuery->toPlainText().trimmed();
    // Only a second or later clause gets a joining word, so the And/Or choice has no effect on the
    // first. Trimming above removes the blank that the previous clause ended with, and the joining
    // word brings its own.
    if (!text.isEmpty()) text += opgAndOr->value().toInt() == 2 ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
    const bool negate = chkNot->value().toBool();
    if (negate) text += QStringLiteral("NOT ( ");
    text += field + QLatin1Char(' ') + op + QLatin1Char(' ') + *value;
    if (!value->isEmpty()) text += QLatin1Char(' ');
    if (negate) text += QStringLiteral(") ");
    setcondition(text);
    txtValue->setValue(rt::Value(kBlankValue));
}

// The change of text also reaches conditionchanged, which disables the verify button.
void QueryBuilder::clearclick() { setcondition(QString()); }

// The procedure's return value is not used: the condition is invalid exactly when the call throws
// an rt::Error. tldontshow suppresses only the success message; an invalid condition is always
// reported.
bool QueryBuilder::verifyquery(bool tldontshow) {
    bool valid = true;
    {
        // The condition is verified in the opener's data, where its sources are.
        std::optional<rt::DataSession::Activation> current;
        // The activation is optional because there may be no opener. The enclosing block ends it
        // before a message box opens, so the opener's session is not held active while the user
        // reads.
        if (m_opener) current.emplace(*m_opener);
        try {
            rt::ProcedureRegistry::instance().call(QStringLiteral("hs8hcustqueryverif1"),
                                                   {rt::Value(cdatasourcesstr), rt::Value(edtQuery->toPlainText())});
        } catch (const rt::Error&) {
            valid = false;
        }
    }
    if (!valid) {
        rt::ui::messageBox(QStringLiteral("Invalid Query"), 16, appTitle());
        return false;
    }
    if (!tldontshow) rt::ui::messageBox(QStringLiteral("Query is Valid"), 64, appTitle());
    return true;
}

void QueryBuilder::okclick() {
    // An invalid condition keeps the dialog open and the order unsaved. An empty condition is
    // verified here too, although the verify button is disabled for it.
    if (!verifyquery(true)) return;
    // This is the only place that writes the order back, so closing by Cancel leaves uparameter1
    // as it was.
    if (goApp) goApp->uparameter1 = cntOrderMoverList->getselectedorders();
    release();
}
