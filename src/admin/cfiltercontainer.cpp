/*
 * Turns one filter row (field, operator, toggles and one or two values) into a condition text, and
 * parses such a text back into the controls. Init fills the operator list, resets the row and sets
 * what is shown; afterwards a change of operator runs refreshfilterobjects through the combo box
 * signal. buildfilterstring reads the controls through getvalue and leaves its result in
 * cfilterstring, while setfiltervalues goes from cfilterstring through splitfilterstring and
 * setvalue back to the controls. Both directions branch on cfieldtype as an upper-case letter, so
 * the field type and the control names must be set before Init runs.
 */
#include "admin/cfiltercontainer.h"

#include "admin/cfiltervaluecontrols.h"
#include "core/app/capplication.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ccombobox.h"
#include "core/basecontrols/clabel.h"
#include "platform/error.h"
#include "platform/expr/printer.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/ui/formatcodes.h"
#include "platform/ui/inputmask.h"
#include "platform/ui/services.h"
#include "platform/value/datetext.h"
#include "platform/value/numberformat.h"
#include "platform/value/textcompare.h"
#include "platform/data/keyorder.h"
#include "core/strings/stringtables.h"

#include <QHBoxLayout>
#include <cmath>

namespace {

const rt::ClassRegistration registration("admin", "cfiltercontainer", "ccontainer",
                                         [] { return new cfiltercontainer; });

// The date written for an empty one in SQL Server conditions, where CONVERT is given a date in
// every case.
const QDate kServerEmptyDate(1800, 1, 1);

// Year first and zero-padded, the order readYmd expects: 5 March 2026 gives 2026/03/05.
QString ymd(const QDate& d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }

// Twelve-hour clock with AM or PM: 15:04:05 gives 03:04:05 PM, which readStamp parses with the
// same pattern.
QString stamp12(const QDateTime& t) { return t.time().toString(QStringLiteral("hh:mm:ss AP")); }

// A mask's literal character at a position, or nothing for a position that takes input.
bool isInputPosition(QChar m) {
    // The test is case-sensitive, so any character outside this set, a lower-case x included,
    // counts as a literal of the mask.
    return QStringLiteral("X9#ANL!Y").contains(m);
}

// The value without the unfilled tail of its mask: from the end, positions left blank under an
// input position or holding the mask's own literal go; the first other position stops it.
QString withoutUnfilledTail(const QString& value, const QString& mask) {
    // Value and mask are compared position by position, which has a meaning only at equal length;
    // a value of another length comes back unchanged.
    if (mask.isEmpty() || value.size() != mask.size()) return value;
    // With mask 999-9999 and value "555-    ", the four blanks go, then the hyphen because it is
    // the mask's own, and the last 5 stops the loop: "555" remains.
    qsizetype end = value.size();
    while (end > 0) {
        const QChar v = value[end - 1];
        const QChar m = mask[end - 1];
        const bool blankInput = isInputPosition(m) && v == QLatin1Char(' ');
        const bool literal = !isInputPosition(m) && v == m;
        if (!blankInput && !literal) break;
        --end;
    }
    return value.left(end);
}

// A text as a masked box holds it: without the mask's own characters when the box only shows them.
QString heldform(const QString& text, const cfiltertextbox& box) {
    const rt::ui::InputMask mask(box.InputMask());
    if (mask.isEmpty() || !rt::ui::FormatCodes::parse(box.Format()).literalsNotStored) return text;
    QString literals;
    for (int i = 0; i < mask.size(); ++i)
        if (!mask.isEditable(i)) literals += mask.text()[i];
    QString held;
    // Removal goes by character and not by position, so the text need not have the mask's length:
    // under 999-9999, 555-1234 is held as 5551234.
    for (const QChar c : text)
        if (!literals.contains(c)) held += c;
    return held;
}

// The text between the first and the last character, with doubled single quotes made single.
QString unquote(const QString& text) {
    // A shorter text cannot hold both an opening and a closing quote.
    if (text.size() < 2) return QString();
    // The outer quotes must go before the doubled ones are joined; in the other order the empty
    // literal '' would shrink to a lone quote. 'O''Neil' gives O'Neil.
    QString inner = text.mid(1, text.size() - 2);
    inner.replace(QStringLiteral("''"), QStringLiteral("'"));
    return inner;
}

// Just two characters of the third part are read, so a time behind the day does no harm. A part
// that is not a number becomes 0, which makes the date invalid.
QDate readYmd(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3) return QDate();
    return QDate(parts[0].toInt(), parts[1].toInt(), parts[2].left(2).toInt());
}

// Splits at the first blank into date and time. monthFirst selects the braces form 12/27/2026;
// otherwise the date is read as 2026/12/27.
QDateTime readStamp(const QString& text, bool monthFirst) {
    const QString t = text.trimmed();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    const QString date = blank < 0 ? t : t.left(blank);
    const QString time = blank < 0 ? QString() : t.mid(blank + 1).trimmed();
    QDate d;
    if (monthFirst) {
        const QStringList p = date.split(QLatin1Char('/'));
        if (p.size() == 3) d = QDate(p[2].toInt(), p[0].toInt(), p[1].toInt());
    } else {
        d = readYmd(date);
    }
    QTime tm = QTime::fromString(time, QStringLiteral("hh:mm:ss AP"));
    // The second pattern takes an hour without its leading zero, such as 3:04:05 PM.
    if (!tm.isValid()) tm = QTime::fromString(time, QStringLiteral("h:mm:ss AP"));
    // A missing or unreadable time counts as midnight, so the date alone decides whether the
    // result is valid.
    if (!tm.isValid()) tm = QTime(0, 0);
    return d.isValid() ? QDateTime(d, tm) : QDateTime();
}

} // namespace

cfiltercontainer::cfiltercontainer(QWidget* parent) : ccontainerwidget(parent) {
    setLineWidth(0);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    lblFldCaption = new cLabel(this);
    lblFldCaption->setObjectName(QStringLiteral("lblFldCaption"));
    lblFldCaption->setMinimumWidth(110);
    cboOperator = new ccombobox(this);
    cboOperator->setObjectName(QStringLiteral("cboOperator"));
    // The signal comes for a choice from code as well as for the user's, but not when the chosen
    // row is already current; Init and setfiltervalues therefore also call refreshfilterobjects
    // themselves. Rows are first added in Init, when lblAnd, which the slot uses, already exists.
    connect(cboOperator, &QComboBox::currentIndexChanged, this, [this] { refreshfilterobjects(); });
    chkMatchCase = new cCheckBox(this);
    chkMatchCase->setObjectName(QStringLiteral("chkMatchCase"));
    chkMatchCase->setToolTip(QStringLiteral("Case"));
    chkNot = new cCheckBox(this);
    chkNot->setObjectName(QStringLiteral("chkNot"));
    chkNot->setToolTip(QStringLiteral("NOT"));
    lblAnd = new cLabel(this);
    lblAnd->setObjectName(QStringLiteral("lblAnd"));
    lblAnd->setText(QStringLiteral("AND"));
    lblAnd->hide();
    // lblAnd is not placed here, because its position is between the two values that
    // addvaluecontrols adds later.
    for (QWidget* w : {static_cast<QWidget*>(lblFldCaption), static_cast<QWidget*>(cboOperator),
                       static_cast<QWidget*>(chkMatchCase), static_cast<QWidget*>(chkNot)})
        m_row->addWidget(w);
}

// Null arguments are skipped, so a container with one value passes null for the rest. The layout
// makes the widgets children of this container, which valuecontrol's search depends on. Call it
// once: the stretch at the end keeps the row to the left, and later widgets would land behind it.
void cfiltercontainer::addvaluecontrols(QWidget* value1, QWidget* popup1, QWidget* value2, QWidget* popup2) {
    for (QWidget* w : {value1, popup1, static_cast<QWidget*>(lblAnd), value2, popup2})
        if (w) m_row->addWidget(w);
    m_row->addStretch();
}

// The empty name is caught first because findChild matches any child when given a null name. The
// search stays with direct children, so a widget of the same name inside a value control is not
// found.
QWidget* cfiltercontainer::valuecontrol(const QString& name) const {
    return name.isEmpty() ? nullptr : findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

// Decides only how getvalue writes dates and stamps. lgeneratecursorfilter forces the braces form
// even with remote data, and without an application object the answer is false.
bool cfiltercontainer::sqlserver() const {
    return goApp && !goApp->llocaldata && goApp->cremotedatatype.trimmed().toUpper() == QLatin1String("SQL") &&
           !lgeneratecursorfilter;
}

void cfiltercontainer::filloperators() {
    // A repeated Init must not add the rows twice. The list is therefore fixed by the type, the
    // data location and cobjectname2 as they stand at the first call.
    if (m_filled) return;
    m_filled = true;
    const bool local = !goApp || goApp->llocaldata;
    const QString type = cfieldtype.trimmed().toUpper();
    // A local character field with a second value control gets all eleven operators; a remote
    // logical field without one gets ALL, =, != and IS NULL.
    QStringList ops{QStringLiteral("ALL"), QStringLiteral("=")};
    if (local) ops << QStringLiteral("==");
    ops << QStringLiteral("!=");
    if (type != QLatin1String("L"))
        ops << QStringLiteral(">") << QStringLiteral(">=") << QStringLiteral("<") << QStringLiteral("<=");
    if (type == QLatin1String("C")) ops << QStringLiteral("LIKE");
    ops << QStringLiteral("IS NULL");
    if (!cobjectname2.isEmpty()) ops << QStringLiteral("BETWEEN");
    for (const QString& op : ops) cboOperator->addRow({op});
}

QStringList cfiltercontainer::operators() const {
    QStringList out;
    for (int i = 0; i < cboOperator->count(); ++i) out << cboOperator->itemText(i);
    return out;
}

QString cfiltercontainer::chosenoperator() const { return cboOperator->value().toString(); }

// The rows are upper case, so an operator given as " like " is brought to LIKE before it is looked
// up.
void cfiltercontainer::chooseoperator(const QString& op) { cboOperator->setValue(rt::Value(op.trimmed().toUpper())); }

bool cfiltercontainer::Init() {
    ccontainerwidget::Init();
    // Must come before filloperators and the other steps, which compare the type with upper-case
    // letters.
    cfieldtype = cfieldtype.trimmed().toUpper();
    filloperators();
    const QString use = goApp ? goApp->getsetting(QStringLiteral("Data Settings"), QStringLiteral("Use Local Data"),
                                                  QStringLiteral("YES"))
                              : QStringLiteral("YES");
    // Case is offered only for character fields under the local data setting; caseapplies later
    // takes this visibility as part of its answer.
    chkMatchCase->setVisible(laccessmatchcasebutton && cfieldtype == QLatin1String("C") &&
                             use.trimmed().toUpper() == QLatin1String("YES"));
    // Needs the filled list, since it chooses the ALL row.
    initializeobjectdefaults();
    refreshfilterobjects();
    // A caption given beforehand wins over the label's text; a row that may not be ordered by ends
    // with an empty caption.
    if (lallowordering && cordercaption.isEmpty()) cordercaption = lblFldCaption->text().trimmed();
    if (!lallowordering) cordercaption.clear();
    return true;
}

bool cfiltercontainer::caseapplies() const {
    // isHidden looks at the toggle's own state, whereas isVisible would also be false while the
    // surrounding page is not on screen, and Case would then be lost from the condition.
    return !chkMatchCase->isHidden() && chkMatchCase->isEnabled();
}

// Dispatches on the control's class; a null control or one of another class is left alone.
// rawvalue reads back through the same three classes.
void cfiltercontainer::setcontrolvalue(QWidget* control, const rt::Value& value) {
    if (auto* combo = qobject_cast<cfiltercombobox*>(control)) combo->setshowntext(value.toString());
    else if (auto* box = qobject_cast<cfiltertextbox*>(control)) box->setValue(value);
    else if (auto* check = qobject_cast<cCheckBox*>(control)) check->setValue(rt::Value(value.toBool()));
}

rt::Value cfiltercontainer::rawvalue(const QString& name) const {
    QWidget* control = valuecontrol(name);
    if (auto* combo = qobject_cast<cfiltercombobox*>(control)) return rt::Value(combo->showntext());
    if (auto* box = qobject_cast<cfiltertextbox*>(control)) return box->value();
    if (auto* check = qobject_cast<cCheckBox*>(control)) return rt::Value(check->value().toBool());
    // An empty value stands for a missing or unknown control.
    return rt::Value();
}

void cfiltercontainer::initializeobjectdefaults() {
    chooseoperator(QStringLiteral("ALL"));
    chkMatchCase->setValue(rt::Value(0));
    chkNot->setValue(rt::Value(0));
    // The cleared value carries the field's type, so the box holds a date, number or text of the
    // right kind. For a type not listed here the function returns and the value controls keep
    // their content.
    rt::Value empty;
    if (cfieldtype == QLatin1String("C")) empty = rt::Value(QString());
    else if (cfieldtype == QLatin1String("N") || cfieldtype == QLatin1String("Y")) empty = rt::Value(0.0, 2);
    else if (cfieldtype == QLatin1String("D")) empty = rt::Value(QDate());
    else if (cfieldtype == QLatin1String("T")) empty = rt::Value(QDateTime());
    else if (cfieldtype == QLatin1String("L")) empty = rt::Value(false);
    else return;
    // The second control is cleared even while hidden; otherwise an old upper bound would reappear
    // when BETWEEN is chosen.
    for (const QString& name : {cobjectname1, cobjectname2})
        if (QWidget* c = valuecontrol(name)) setcontrolvalue(c, empty);
}

void cfiltercontainer::refreshfilterobjects() {
    const QString op = chosenoperator();
    QWidget* value1 = valuecontrol(cobjectname1);
    QWidget* value2 = valuecontrol(cobjectname2);
    QWidget* popup1 = valuecontrol(cvalue1popupobject);
    QWidget* popup2 = valuecontrol(cvalue2popupobject);
    // The starting values fit a plain comparison with one operand, and the branches change only
    // what differs. BETWEEN keeps the first control and adds the second; IS NULL leaves NOT usable
    // but shows no value.
    bool caseOn = true, notOn = true, first = true, second = false, andLabel = false;
    if (op.isEmpty() || op == QLatin1String("ALL")) {
        caseOn = notOn = first = false;
    } else if (op == QLatin1String("IS NULL")) {
        caseOn = first = false;
    } else if (op == QLatin1String("BETWEEN")) {
        second = andLabel = true;
    }
    // Disabling does not untick. A ticked Case under IS NULL stays ticked, and caseapplies keeps
    // it out of the condition by testing the enabled state.
    chkMatchCase->setEnabled(caseOn);
    chkNot->setEnabled(notOn);
    for (QWidget* w : {value1, popup1})
        if (w) w->setVisible(first);
    for (QWidget* w : {value2, popup2})
        if (w) w->setVisible(second);
    lblAnd->setVisible(andLabel);
    // LIKE takes wildcards: the first box's mask is set aside meanwhile.
    if (cfieldtype == QLatin1String("C"))
        if (auto* box = qobject_cast<cfiltertextbox*>(value1)) {
            // This can run repeatedly while LIKE stays chosen, so the flag records that a mask is
            // waiting to be restored. With the mask gone, withoutUnfilledTail also leaves the
            // typed pattern whole.
            if (op == QLatin1String("LIKE") && !m_maskaside && !box->InputMask().isEmpty()) {
                m_setasidemask = box->InputMask();
                m_maskaside = true;
                box->setInputMask(QString());
            } else if (op != QLatin1String("LIKE") && m_maskaside) {
                box->setInputMask(m_setasidemask);
                m_maskaside = false;
            }
        }
}

QString cfiltercontainer::getvalue(const QString& tcobject, bool tlcase, bool tlemptydatewarning) {
    QWidget* control = valuecontrol(tcobject);
    const rt::Value v = rawvalue(tcobject);
    if (cfieldtype == QLatin1String("C")) {
        QString text = v.toString();
        // The tail must be cut before the blanks are trimmed: trimming first would change the
        // length, the mask would no longer be compared, and "555-    " would end as "555-".
        if (auto* box = qobject_cast<cfiltertextbox*>(control)) text = withoutUnfilledTail(text, box->InputMask());
        text = rt::trimBlanks(text);
        // Matches the UPPER() that buildfilterstring puts around the field under the same flag.
        if (tlcase) text = text.toUpper();
        return rt::expr::Printer::textLiteral(text, QLatin1Char('\''));
    }
    if (cfieldtype == QLatin1String("N") || cfieldtype == QLatin1String("Y")) {
        const double n = v.toDouble();
        // Throwing here leaves the previous cfilterstring in place, because buildfilterstring
        // assigns it only after its values are made.
        if (!std::isfinite(n))
            throw rt::Error(rt::errc::NumericOverflow,
                            QStringLiteral("%1: the value is not a number the filter can use.")
                                .arg(lblFldCaption->text().trimmed()),
                            cfieldname);
        return rt::formatFixed(n, 2);
    }
    if (cfieldtype == QLatin1String("D") || cfieldtype == QLatin1String("T")) {
        const bool stamp = cfieldtype == QLatin1String("T");
        // A plain date becomes a stamp at midnight, so both types share the validity test below;
        // an empty date gives an invalid stamp.
        QDateTime when = stamp ? v.toDateTime() : QDateTime(v.toDate(), QTime(0, 0));
        if (sqlserver()) {
            if (!when.isValid()) {
                when = QDateTime(kServerEmptyDate, QTime(0, 0));
                // buildfilterstring asks for the warning only with the first value, so BETWEEN
                // with two empty dates reports once. The message does not stop the work: the
                // condition is still built with the default date.
                if (tlemptydatewarning && chosenoperator() != QLatin1String("IS NULL"))
                    rt::ui::messageBox(
                        QStringLiteral("For SQL SERVER you can not use empty date in comparision. Either use IS NULL "
                                       "clause OR provide date value. System will put %1 as a default date.")
                            .arg(rt::formatDate(kServerEmptyDate, rt::currentDateSettings())),
                        16, GetString(QStringLiteral("APPNAME_LOC"), QStringLiteral("appincl")));
            }
            return QStringLiteral("CONVERT(datetime, '%1', 120)")
                .arg(stamp ? ymd(when.date()) + QLatin1Char(' ') + stamp12(when) : ymd(when.date()));
        }
        // setvalue reads this form back as an empty date or stamp.
        if (!when.isValid()) return QStringLiteral("{/}");
        // Stamps are written month first without a caret, as {12/27/2026 03:04:05 PM}, and dates
        // year first with one; setvalue tells the two apart by the caret.
        if (stamp) return QStringLiteral("{%1 %2}").arg(when.date().toString(QStringLiteral("MM/dd/yyyy")), stamp12(when));
        return QStringLiteral("{^%1}").arg(ymd(when.date()));
    }
    if (cfieldtype == QLatin1String("L")) return v.toBool() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    return v.toString();
}

QString cfiltercontainer::expressionfield(bool tldontaddalias) const {
    QString field = cfieldname.trimmed().toUpper();
    // Without a dot indexOf gives -1, and the cut starts at 0 and keeps the whole name:
    // OWNER.CCITY becomes CCITY, NRENT stays.
    if (tldontaddalias) field = field.mid(field.indexOf(QLatin1Char('.')) + 1);
    return field;
}

void cfiltercontainer::buildfilterstring(bool tldontaddalias) {
    const QString op = chosenoperator();
    if (op.isEmpty() || op == QLatin1String("ALL")) {
        cfilterstring.clear();
        return;
    }
    // One flag drives both sides of the comparison: the field is wrapped in UPPER() and getvalue
    // upper-cases the text.
    const bool withCase = caseapplies() && chkMatchCase->value().toBool();
    QString field = expressionfield(tldontaddalias);
    if (withCase) field = QStringLiteral("UPPER(") + field + QLatin1Char(')');
    const QString negation = chkNot->value().toBool() ? QStringLiteral("!") : QString();
    const bool expressionForm = rt::readProperty(window(), QStringLiteral("lFilterForView")).toBool();
    QString operands;
    if (op == QLatin1String("BETWEEN")) {
        // The order is decided below on the control values and not on these literals, since as
        // text 1000.00 would sort before 900.00. With 900 and 500 entered, the finished literals
        // are swapped to 500.00 and 900.00.
        QString low = getvalue(cobjectname1, withCase, true);
        QString high = getvalue(cobjectname2, withCase, false);
        // The smaller value first, as the controls hold them; equal values keep their order.
        if (rt::compareValues(rawvalue(cobjectname2), rawvalue(cobjectname1)) < 0) std::swap(low, high);
        if (expressionForm) {
            // Passing the texts in one arg call fills the places in a single pass, so a typed
            // value that contains %1 is not taken for a placeholder.
            cfilterstring = QStringLiteral("(%1 BETWEEN(%2, %3, %4 )  )").arg(negation, field, low, high);
            return;
        }
        operands = QLatin1Char(' ') + low + QStringLiteral(" AND ") + high;
    } else if (op == QLatin1String("IS NULL")) {
        operands.clear();
    } else {
        const QString value = getvalue(cobjectname1, withCase, true);
        if (expressionForm && op == QLatin1String("LIKE")) {
            // A closing SQL wildcard ("Bos%") becomes the expression's "*"; a value typed
            // without one is kept whole.
            QString pattern = value;
            // The pattern still has its quotes, so the last typed character is the second from the
            // end: in 'Bos%', six characters long, that is index 4. Three characters are the least
            // that leave one between the quotes. A % elsewhere stays.
            if (pattern.size() >= 3 && pattern[pattern.size() - 2] == QLatin1Char('%'))
                pattern[pattern.size() - 2] = QLatin1Char('*');
            cfilterstring = QStringLiteral("(%1 LIKE(%2, %3 )  )").arg(negation, pattern, field);
            return;
        }
        operands = QLatin1Char(' ') + value;
    }
    // The blanks around field and operator are needed: splitfilterstring finds the parts by them.
    cfilterstring = QStringLiteral("(") + negation + QLatin1Char(' ') + field + QLatin1Char(' ') + op + operands +
                    QStringLiteral(" )");
}

void cfiltercontainer::setfiltervalues() {
    // Resetting first means a text that cannot be split leaves the row at ALL with empty values
    // instead of the previous condition's.
    initializeobjectdefaults();
    splitfilterstring();
    refreshfilterobjects();
}

void cfiltercontainer::splitfilterstring() {
    QString text = cfilterstring.trimmed();
    if (text.isEmpty()) return;
    bool negation = false, withCase = false;
    if (text.startsWith(QLatin1Char('!'))) {
        negation = true;
        text = text.mid(1).trimmed();
    }
    // For "! UPPER(OWNER.CCITY) LIKE 'BOS%'" the steps give NOT, then Case from the first word,
    // then LIKE and 'BOS%'. The field name is dropped without being compared with cfieldname, so
    // the caller must hand over a condition of this row's field.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0) return;
    withCase = text.left(blank).toUpper().startsWith(QLatin1String("UPPER"));
    text = text.mid(blank + 1).trimmed();
    QString op = QStringLiteral("ALL"), value1, value2;
    // Tested before the split at a blank, which would take only IS as the operator.
    if (text.toUpper().startsWith(QLatin1String("IS NULL"))) {
        op = QStringLiteral("IS NULL");
    } else {
        const qsizetype next = text.indexOf(QLatin1Char(' '));
        // An operator without a value ends the reading before any control is touched.
        if (next < 0) return;
        op = text.left(next).toUpper();
        value1 = text.mid(next + 1).trimmed();
        if (op == QLatin1String("BETWEEN")) {
            // After a text's closing quote for a character value; the first " AND " otherwise.
            qsizetype from = 0;
            // In 'A AND B' AND 'C' a plain search would split inside the first value, so the
            // search starts at its closing quote.
            if (cfieldtype == QLatin1String("C") && value1.startsWith(QLatin1Char('\''))) {
                qsizetype i = 1;
                while (i < value1.size()) {
                    if (value1[i] == QLatin1Char('\'')) {
                        // A doubled quote belongs to the text, as in 'O''Neil', and is stepped
                        // over as a pair.
                        if (i + 1 < value1.size() && value1[i + 1] == QLatin1Char('\'')) {
                            i += 2;
                            continue;
                        }
                        break;
                    }
                    ++i;
                }
                // Without a closing quote this is the end of the text, so no separator is found
                // and everything stays in the first value.
                from = i;
            }
            const qsizetype sep = value1.indexOf(QStringLiteral(" AND "), from, Qt::CaseInsensitive);
            if (sep >= 0) {
                // Five is the length of " AND " with both its blanks.
                value2 = value1.mid(sep + 5).trimmed();
                value1 = value1.left(sep).trimmed();
            }
        }
    }
    chkMatchCase->setValue(rt::Value(withCase ? 1 : 0));
    chkNot->setValue(rt::Value(negation ? 1 : 0));
    // The operator must be chosen before the values are set: choosing LIKE removes the box's mask
    // through refreshfilterobjects, and setvalue then keeps characters that heldform would drop as
    // the mask's literals.
    chooseoperator(op);
    if (op == QLatin1String("IS NULL")) return;
    setvalue(cobjectname1, value1);
    if (op == QLatin1String("BETWEEN") && valuecontrol(cobjectname2)) setvalue(cobjectname2, value2);
}

void cfiltercontainer::setvalue(const QString& tcobject, const QString& tcvalue) {
    const QString text = tcvalue.trimmed();
    QWidget* control = valuecontrol(tcobject);
    // An empty value text leaves the control at the default set by initializeobjectdefaults.
    if (text.isEmpty() || !control) return;
    rt::Value v;
    if (cfieldtype == QLatin1String("C")) {
        QString t = unquote(text);
        if (auto* box = qobject_cast<cfiltertextbox*>(control)) t = heldform(t, *box);
        v = rt::Value(t);
    } else if (cfieldtype == QLatin1String("N") || cfieldtype == QLatin1String("Y")) {
        // Text that is no number reads as 0.
        v = rt::Value(text.toDouble(), 2);
    } else if (cfieldtype == QLatin1String("D") || cfieldtype == QLatin1String("T")) {
        QString inner;
        bool monthFirst = false;
        if (text.contains(QStringLiteral("CONVERT("), Qt::CaseInsensitive)) {
            // In CONVERT(datetime, '2026/12/27', 120) the quoted date lies between the first and
            // the last comma; the next steps trim it and cut its quotes.
            const qsizetype first = text.indexOf(QLatin1Char(','));
            const qsizetype last = text.lastIndexOf(QLatin1Char(','));
            inner = text.mid(first + 1, last - first - 1).trimmed();
            inner = inner.mid(1, inner.size() - 2);
        } else if (text.startsWith(QStringLiteral("{^"))) {
            // The length leaves out the two opening characters: in {^2026/12/27} the brace is at
            // 12, so ten characters are taken.
            inner = text.mid(2, text.indexOf(QLatin1Char('}')) - 2);
        } else if (text.startsWith(QLatin1Char('{')) && cfieldtype == QLatin1String("T")) {
            inner = text.mid(1, text.indexOf(QLatin1Char('}')) - 1);
            monthFirst = true;
        }
        // A form not matched above leaves the inner text empty, which both readers turn into an
        // invalid, that is empty, value.
        if (cfieldtype == QLatin1String("D")) v = rt::Value(readYmd(inner));
        else v = rt::Value(readStamp(inner, monthFirst));
    } else if (cfieldtype == QLatin1String("L")) {
        // Besides .T. a 1 counts as true; any other text is false.
        v = rt::Value(text.toUpper() == QLatin1String(".T.") || text == QLatin1String("1"));
    } else {
        v = rt::Value(text);
    }
    setcontrolvalue(control, v);
}
