/*
 * Converts the value of each wizard control to selections text and back, and remembers the value
 * it returns to on a reset. initselectionscontrols walks the widget tree and runs initcontrol,
 * which calls Init first and then records the resulting value as the default where the control
 * allows defaults. Restoring depends on the type of the value a control holds at that moment, so a
 * numeric box must hold a number before stored text reaches it. Focus handlers move the form's
 * marker, and a valid rate makes the surrounding page recalculate.
 */
#include "analysis/aqvcontrols.h"

#include "analysis/selectionsprocs.h"

#include "controls/aselectedobjcursor.h"
#include "core/strings/stringtables.h"
#include "platform/object/classregistry.h"
#include "platform/ui/helpservice.h"
#include "platform/ui/helpshortcut.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <cmath>


namespace {

// These static objects register the classes during static initialisation, so controls can be made
// by name. Each factory returns a new control without a parent.
const rt::ClassRegistration regText("analysis", "aqvtextbox", "atextbox", [] { return new aqvtextbox; });
const rt::ClassRegistration regCombo("analysis", "aqvcombobox", "acombobox",
                                     [] { return new aqvcombobox; });
const rt::ClassRegistration regList("analysis", "aqvlistbox", "clistbox", [] { return new aqvlistbox; });
const rt::ClassRegistration regCheck("analysis", "aqvcheckbox", "cCheckBox",
                                     [] { return new aqvcheckbox; });
const rt::ClassRegistration regOption("analysis", "aqvoptiongroup", "coptiongroup",
                                      [] { return new aqvoptiongroup; });
const rt::ClassRegistration regEdit("analysis", "aqveditbox", "ceditbox", [] { return new aqveditbox; });
const rt::ClassRegistration regButton("analysis", "aqvcommandbutton", "acommandbutton",
                                      [] { return new aqvcommandbutton; });
const rt::ClassRegistration regContainer("analysis", "aqvcontainer", "ccontainer",
                                         [] { return new aqvcontainer; });
const rt::ClassRegistration regRate("analysis", "aachoratetextbox", "aqvtextbox",
                                    [] { return new aachoratetextbox; });
const rt::ClassRegistration regHelp("analysis", "aqvhelpbutton", "aqvcommandbutton",
                                    [] { return new aqvhelpbutton; });

const QString kCrLf = QStringLiteral("\r\n");

// A text or number value as the selections keep it.
QString valuetext(const rt::Value& v) {
    if (v.isText()) return v.toString();
    if (v.isNumber()) return QString::number(v.toDouble(), 'f', 6);
    return QString();
}

// The value a stored text gives a control whose value is now `like`.
rt::Value valuelike(const rt::Value& like, const std::optional<QString>& stored) {
    // The present value decides the type of the result; the stored text alone cannot, since "12"
    // may be a text or a number.
    if (like.isText()) return rt::Value(stored.value_or(QString()));
    if (like.isNumber()) {
        bool ok = false;
        const double n = stored ? stored->trimmed().toDouble(&ok) : 0;
        return rt::Value(ok && std::isfinite(n) ? n : 0.0, like.decimals());
    }
    return rt::Value(QString());
}

// The lines of a stored text that hold something, each cut to `width` characters.
QStringList storedlines(const QString& text, int width) {
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // The CR goes before the cut, so it does not count towards the width.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        line = line.left(width);
        // Blankness is tested after the cut, so a line whose first `width` characters are blanks
        // is dropped even if text follows. This also removes the empty piece after the last line
        // feed. Kept lines retain their leading blanks.
        if (!line.trimmed().isEmpty()) lines << line;
    }
    return lines;
}

} // namespace

SelectionsControl* SelectionsControl::of(QObject* object) {
    // A cross-cast from the QObject side to the second base class; it gives null for a null object
    // or one without the protocol.
    return dynamic_cast<SelectionsControl*>(object);
}

void initselectionscontrols(QWidget* container) {
    for (QWidget* w : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Children come before their parent, so the controls inside a container are ready when its
        // own Init records its position.
        initselectionscontrols(w);
        // A selections control runs Init from its initcontrol, so only a plain container needs the
        // direct call. Other widgets just have their children visited.
        if (SelectionsControl* c = SelectionsControl::of(w)) c->initcontrol();
        else if (auto* box = qobject_cast<aqvcontainer*>(w)) box->Init();
    }
}

// aqvtextbox
aqvtextbox::aqvtextbox(QWidget* parent) : atextbox(parent) { lallowsave = lallowsetdefaults = true; }
QString aqvtextbox::savevalue() const { return valuetext(value()); }
void aqvtextbox::restorevalue(const std::optional<QString>& stored) { setValue(valuelike(value(), stored)); }
bool aqvtextbox::acceptsvalue(const QString& stored) const {
    return !value().isNumber() || isselectionnumber(stored);
}
void aqvtextbox::setdefaultvalues() { setValue(udefault); }
void aqvtextbox::initcontrol() {
    Init();
    // Read after Init, so a value set there becomes the default. Running initcontrol again later
    // would make the value of that moment the default.
    if (lallowsetdefaults) udefault = value();
}
void aqvtextbox::GotFocus() { commsetcursor(this); }

// aqvcombobox
aqvcombobox::aqvcombobox(QWidget* parent) : acombobox(parent) { lallowsave = true; }
QString aqvcombobox::savevalue() const { return value().toString(); }
void aqvcombobox::restorevalue(const std::optional<QString>& stored) {
    setValue(rt::Value(stored.value_or(QString())));
}
void aqvcombobox::initcontrol() {
    Init();
    if (lallowsetdefaults) udefault = value();
}
void aqvcombobox::GotFocus() { commsetcursor(this); }

// aqvlistbox
aqvlistbox::aqvlistbox(QWidget* parent) : clistbox(parent) { lallowsave = true; }
// Blank items do not survive a round trip: "A", "" and "B" are saved as three lines, but
// restorevalue brings back only "A" and "B".
QString aqvlistbox::savevalue() const {
    QString text;
    for (int i = 0; i < count(); ++i) text += item(i)->text() + kCrLf;
    return text;
}
void aqvlistbox::restorevalue(const std::optional<QString>& stored) {
    clear();
    if (!stored) return;
    for (const QString& line : storedlines(*stored, 300)) addItem(line);
}
void aqvlistbox::initcontrol() { Init(); }
void aqvlistbox::GotFocus() { commsetcursor(this); }

// aqvcheckbox
aqvcheckbox::aqvcheckbox(QWidget* parent) : cCheckBox(parent) {
    lallowsave = lallowsetdefaults = true;
    setValue(rt::Value(false));
}
QString aqvcheckbox::savevalue() const { return isChecked() ? QStringLiteral("T") : QStringLiteral("F"); }
void aqvcheckbox::restorevalue(const std::optional<QString>& stored) {
    // The comparison is exact, so "t" or " T" leaves the box unticked.
    setValue(rt::Value(stored && *stored == QLatin1String("T")));
}
void aqvcheckbox::setdefaultvalues() { setValue(udefault); }
void aqvcheckbox::initcontrol() {
    Init();
    if (lallowsetdefaults) udefault = value();
}
void aqvcheckbox::GotFocus() { commsetcursor(this); }

// aqvoptiongroup
aqvoptiongroup::aqvoptiongroup(QWidget* parent) : coptiongroup(parent) {
    lallowsave = lallowsetdefaults = true;
    // The marker follows the focus from option to option (arrow keys, clicks) inside the group.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // isAncestorOf excludes the group itself, whose own focus is handled by GotFocus. `now` is
        // null when no widget has the focus.
        if (now && isAncestorOf(now)) commsetcursor(this);
    });
}
QString aqvoptiongroup::savevalue() const { return QString::number(int(value().toDouble())); }
void aqvoptiongroup::restorevalue(const std::optional<QString>& stored) {
    bool ok = false;
    // toInt takes whole numbers only: " 2 " gives 2 after trimming, while "2.5" fails and selects
    // no option.
    const int n = stored ? stored->trimmed().toInt(&ok) : 0;
    setValue(rt::Value(ok ? n : 0));
}
void aqvoptiongroup::setdefaultvalues() { setValue(udefault); }
void aqvoptiongroup::initcontrol() {
    Init();
    if (lallowsetdefaults) udefault = value();
}
void aqvoptiongroup::GotFocus() { commsetcursor(this); }

// aqveditbox
aqveditbox::aqveditbox(QWidget* parent) : ceditbox(parent) { udefault = rt::Value(QString()); }
QString aqveditbox::savevalue() const { return toPlainText(); }
void aqveditbox::restorevalue(const std::optional<QString>& stored) {
    setValue(rt::Value::memo(stored.value_or(QString())));
}
// The flag is tested here as well as in initcontrol. If a page turns it on only after initcontrol
// has run, the default is still the empty text set by the constructor.
void aqveditbox::setdefaultvalues() {
    if (lallowsetdefaults) setValue(udefault);
}
void aqveditbox::initcontrol() {
    Init();
    if (lallowsetdefaults) udefault = value();
}
void aqveditbox::GotFocus() { commsetcursor(this); }

void aqvcommandbutton::GotFocus() { commsetcursor(this); }

// aqvcontainer
bool aqvcontainer::Init() {
    // Init must run once the container stands in its final place; makevisible returns to this
    // point and discards later moves.
    noriginaltop = y();
    noriginalleft = x();
    return true;
}
void aqvcontainer::makeinvisible() {
    // Places the whole container above and left of its parent's area: at 200 x 50 it goes to
    // (-300, -150), leaving its right edge near -100. Disabling it keeps its controls out of the
    // Tab order.
    move(-width() - 100, -height() - 100);
    setEnabled(false);
}
void aqvcontainer::makevisible() {
    move(noriginalleft, noriginaltop);
    setEnabled(true);
}

// aachoratetextbox
aachoratetextbox::aachoratetextbox(QWidget* parent) : aqvtextbox(parent) {
    // A numeric start value makes restorevalue read a stored rate as a number rather than as text.
    setValue(rt::Value(0.0, 1));
    setInputMask(QStringLiteral("9999.9%"));
}
bool aachoratetextbox::Valid() {
    const double rate = value().toDouble();
    // Both limits are accepted: 0 and 100 pass, 100.1 does not.
    if (rate < 0 || rate > 100) {
        rt::ui::messageBox(QStringLiteral("Rate must be between 0 AND 100"), 16,
                           GetString(QStringLiteral("APPNAME_LOC"), QStringLiteral("appincl")));
        return false;
    }
    // The page that holds the box's container refreshes what depends on the rate.
    QWidget* container = parentWidget();
    // Exactly two levels are climbed, box to container to page, so a box placed directly on a page
    // would not reach that page's method. The call by name spares this code from knowing the page
    // class, and the direct connection finishes the refresh before Valid returns.
    if (QWidget* page = container ? container->parentWidget() : nullptr)
        QMetaObject::invokeMethod(page, "refreshobjects", Qt::DirectConnection);
    return true;
}

// aqvhelpbutton
aqvhelpbutton::aqvhelpbutton(QWidget* parent) : aqvcommandbutton(parent) {
    setPicture(QStringLiteral("..\\graphics\\help.bmp"));
    setToolTip(QStringLiteral("Help"));
    connect(this, &QPushButton::clicked, this, [this] { showhelp(); });
}
void aqvhelpbutton::showhelp() const {
    rt::HelpService* help = rt::currentHelp();
    if (!help) return;
    // An id of 0 or less counts as none and falls through to the topic.
    const qint64 id = rt::helpContextId(this);
    if (id > 0) help->showContextId(id);
    else if (!ctopic.trimmed().isEmpty()) help->showTopic(ctopic.trimmed());
    else help->showContents();
}
