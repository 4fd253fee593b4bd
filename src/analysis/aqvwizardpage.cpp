/*
 * Moves a page's choices between three places: its controls, its cursor in the form's data
 * session, and the text block of the selections file. Init names and makes the cursor, so the
 * flags and the object name must be set before it. Saving and restoring by group works between
 * controls and cursor; savevalue and restorevalue work between cursor and text only, so a block
 * that was read in reaches the controls through a later restorepageselectionsdata. Outside a
 * wizard there is no session, and the cursor work is skipped.
 */
#include "analysis/aqvwizardpage.h"

#include "analysis/aqvwizardform.h"
#include "analysis/selectionsprocs.h"
#include "controls/cwizardform.h"
#include "core/data/cselect.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"

#include <QHash>

namespace {

const rt::ClassRegistration registration("analysis", "aqvwizardpage", "awizardpage",
                                         [] { return new aqvwizardpage; });

// Writing, reading and checking a block must use the same letter for a field, or text written one
// way would be read another. Integer, double and currency count as N; a type not listed, dates
// included, goes through as C.
QChar typeletter(rt::Type t) {
    switch (t) {
    case rt::Type::Memo: return QLatin1Char('M');
    case rt::Type::Logical: return QLatin1Char('L');
    case rt::Type::Numeric:
    case rt::Type::Integer:
    case rt::Type::Double:
    case rt::Type::Currency: return QLatin1Char('N');
    default: return QLatin1Char('C');
    }
}

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

aqvwizardpage::aqvwizardpage(QWidget* parent) : awizardpage(parent) {
    cmdPageHelp = new aqvhelpbutton(this);
    cmdPageHelp->setObjectName(QStringLiteral("cmdPageHelp"));
    cmdPageHelp->hide();
}

rt::DataSession* aqvwizardpage::session() const {
    cWizardForm* form = wizard();
    return form ? &form->datasession() : nullptr;
}

bool aqvwizardpage::Init() {
    cpageselectionscursor = QStringLiteral("c") + objectName() + QStringLiteral("Cur");
    cspecialdatacur = QStringLiteral("cSpecial") + objectName() + QStringLiteral("Cur");
    if (rt::DataSession* s = session()) {
        rt::DataSession::Activation current(*s);
        CSelect keep;
        keep.Init();
        if (lallowsavepageselections) createpageselectionscursor(cpageselectionscursor);
        if (lallowsavespecialdata) createspecialdatacursor(cspecialdatacur);
    }
    lallowsave = lallowsavepageselections || lallowsavespecialdata;
    initselectionscontrols(this);
    return true;
}

void aqvwizardpage::createpageselectionscursor(const QString& name) {
    rt::DataSession* s = session();
    if (!s) return;
    if (s->cursor(name)) s->close(name);
    s->open(rt::Cursor::create({{QStringLiteral("cGroup"), rt::Type::Character, 30, 0},
                                {QStringLiteral("mObjName"), rt::Type::Memo, 4, 0},
                                {QStringLiteral("mValue"), rt::Type::Memo, 4, 0}}),
            name);
}

rt::Cursor* aqvwizardpage::pageselectionscursor() const {
    rt::DataSession* s = session();
    return s && lallowsavepageselections ? s->cursor(cpageselectionscursor) : nullptr;
}

// With both flags on, the page selections cursor wins and the special data stays out of the text
// block.
rt::Cursor* aqvwizardpage::blockcursor() const {
    rt::DataSession* s = session();
    if (!s) return nullptr;
    if (lallowsavepageselections) return s->cursor(cpageselectionscursor);
    if (lallowsavespecialdata) return s->cursor(cspecialdatacur);
    return nullptr;
}

void aqvwizardpage::savepageselectionsdata(const QString& group) {
    if (!lallowsavepageselections) return;
    // Saving adds rows, so the group's old ones go first; otherwise a second save of one state
    // would leave two rows per control.
    clearpageselectionsdata(group);
    saveqvobjselections(*this, group);
}

void aqvwizardpage::restorepageselectionsdata(const QString& group) {
    if (lallowsavepageselections) restoreqvobjselections(*this, group);
}

// An empty group matches only rows with a blank cGroup, not every row.
void aqvwizardpage::clearpageselectionsdata(const QString& group) {
    rt::Cursor* c = pageselectionscursor();
    if (!c) return;
    const QString wanted = group.trimmed();
    for (c->goTop(); !c->eof(); c->skip(1))
        if (!c->isDeleted() && c->value(QStringLiteral("cGroup")).toString().trimmed() == wanted)
            c->deleteRow();
}

void aqvwizardpage::setpagedefaults() {
    if (lallowsavepageselections) setqvobjdefaults(*this);
}

QString aqvwizardpage::savevalue() const {
    rt::Cursor* c = blockcursor();
    if (!c) return QString();
    QString block;
    const QList<rt::FieldInfo>& fields = c->fields();
    for (c->goTop(); !c->eof(); c->skip(1)) {
        if (c->isDeleted()) continue;
        // A row with an empty group, control txtA and value 5 becomes TAB txtA TAB 5 TAB CR LF;
        // the leading TAB keeps the name in second place.
        for (int i = 0; i < fields.size(); ++i)
            block += convtypelentostr(c->value(i), typeletter(fields[i].type), fields[i].width,
                                      fields[i].decimals)
                         .trimmed() +
                     QLatin1Char('\t');
        block += kCrLf;
    }
    return block;
}

void aqvwizardpage::restorevalue(const std::optional<QString>& stored) {
    rt::Cursor* c = blockcursor();
    if (!c) return;
    for (c->goTop(); !c->eof(); c->skip(1))
        if (!c->isDeleted()) c->deleteRow();
    const QList<rt::FieldInfo>& fields = c->fields();
    for (QString line : stored.value_or(QString()).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // The trim serves this test alone. Trimming the line itself would drop the leading TAB of
        // a row with an empty group and shift its fields one place left.
        if (line.trimmed().isEmpty()) continue;
        QStringList pieces = line.split(QLatin1Char('\t'));
        c->appendBlank();
        // The TAB after the last field yields one piece more than there are fields, which the
        // first bound ignores; the second lets a short line leave its remaining fields blank.
        for (int i = 0; i < fields.size() && i < pieces.size(); ++i) {
            c->setValue(i, convstrtotypelen(pieces[i], typeletter(fields[i].type), fields[i].width,
                                            fields[i].decimals));
        }
    }
    c->goTop();
}

bool aqvwizardpage::acceptsvalue(const QString& stored) const {
    rt::Cursor* c = blockcursor();
    if (!c) return true;
    const QList<rt::FieldInfo>& fields = c->fields();
    // The rows of the page selections name the control their value goes to.
    QHash<QString, SelectionsControl*> controls;
    int name = -1, value = -1;
    // For special data, name and value stay -1, so only the numeric check below applies.
    if (c == pageselectionscursor()) {
        for (const auto& [path, control] : saveablecontrols(const_cast<aqvwizardpage*>(this)))
            controls.insert(path, control);
        for (int i = 0; i < fields.size(); ++i) {
            if (fields[i].name.compare(QLatin1String("mObjName"), Qt::CaseInsensitive) == 0) name = i;
            if (fields[i].name.compare(QLatin1String("mValue"), Qt::CaseInsensitive) == 0) value = i;
        }
    }
    for (const QString& line : stored.split(QLatin1Char('\n'))) {
        const QStringList pieces = line.split(QLatin1Char('\t'));
        // A written row ends in TAB CR LF, so its CR falls in a piece past the last field and is
        // not tested as a number.
        for (int i = 0; i < fields.size() && i < pieces.size(); ++i)
            if (typeletter(fields[i].type) == QLatin1Char('N') && !isselectionnumber(pieces[i])) return false;
        if (name < 0 || value < 0 || pieces.size() <= std::max(name, value)) continue;
        const SelectionsControl* control = controls.value(unescapeselection(pieces[name]));
        // A row naming a control the page does not have is passed over, not refused.
        if (control && !control->acceptsvalue(unescapeselection(pieces[value]))) return false;
    }
    return true;
}

acalcmain* aqvwizardpage::calculator() const {
    auto* form = qobject_cast<aqvwizardform*>(wizard());
    return form ? form->calculator() : nullptr;
}

void aqvwizardpage::setformcaption() {
    if (cWizardForm* form = wizard()) form->setcaption(cpagecaption);
}
