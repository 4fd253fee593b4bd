/*
 * Keys, deletes, sums and steps through the child rows behind a detail grid, and spells out
 * amounts. To key or delete, the session of the grid's window is made current, a CSelect guard
 * selects the cursor, and the work applies to its current row; the right-click menu ends in the
 * same two methods. The words side is separate: getword splits off the cents and figuretoword
 * recurses over the whole part, using tables that Init must have filled.
 */
#include "controls/c1tomanygrid.h"

#include "core/data/cselect.h"
#include "core/data/recordprocs.h"
#include "forms/cbaseform.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/ui/services.h"

#include <QCursor>
#include <QPushButton>
#include <cmath>

namespace {

const rt::ClassRegistration regGrid("controls", "c1tomanygrid", "cgrid", [] { return new c1tomanygrid; });
const rt::ClassRegistration regWords("controls", "camounttowords", "ceditbox",
                                     [] { return new camounttowords; });

QString cells(const QStringList& words) {
    QString table;
    for (const QString& w : words) table += w.leftJustified(10, QLatin1Char(' '), true);
    return table;
}

} // namespace

c1tomanygrid::c1tomanygrid(QWidget* parent) : cgrid(parent) {
    lmovable = false;
    lresizable = false;
}

rt::DataSession& c1tomanygrid::session() const {
    if (auto* form = qobject_cast<CBaseForm*>(window())) return form->datasession();
    return rt::DataSession::defaultSession();
}

void c1tomanygrid::addline() {
    rt::DataSession& s = session();
    // Locals are destroyed in reverse order, so the guard ends while this session is still active.
    // GetNewPrimaryKeyValue takes no argument and relies on both being in place.
    rt::DataSession::Activation current(s);
    CSelect guard(&s);
    // A record source that is not open is reported by the guard, and nothing is keyed.
    if (!guard.Init(RecordSource)) return;
    GetNewPrimaryKeyValue();
}

int c1tomanygrid::deleteline(const QString& alias) {
    const QString name = alias.trimmed().isEmpty() ? RecordSource : alias;
    if (name.trimmed().isEmpty()) return 0;
    rt::DataSession& s = session();
    rt::DataSession::Activation current(s);
    CSelect guard(&s);
    if (!guard.Init(name)) return 0;
    rt::Cursor& c = s.selected();
    if (c.hasCurrentRow()) {
        c.deleteRow();
        c.skip(1);
        // Stepping on from a deleted last row runs to end of file; goBottom brings the cursor
        // back.
        if (c.eof()) c.goBottom();
    }
    viewport()->update();
    if (model()) emit model()->layoutChanged();
    return 0;
}

bool c1tomanygrid::gonextrow(int nKeyCode, int nShiftAltCtrl) {
    if ((nKeyCode != 13 && nKeyCode != 9) || nShiftAltCtrl != 0 || !model()) return false;
    // Without a current cell row() is -1, so the move goes to row 0; an empty grid goes straight
    // on to the button.
    const int row = currentIndex().row();
    if (row + 1 < model()->rowCount()) {
        setCurrentIndex(model()->index(row + 1, 0));
        return false;
    }
    QWidget* holder = parentWidget();
    auto* add = holder ? holder->findChild<QPushButton*>(QStringLiteral("cmdAdd"), Qt::FindDirectChildrenOnly) : nullptr;
    if (!add) return false;
    add->setFocus();
    return true;
}

double c1tomanygrid::gettotal(const QString& field, const QString& alias) const {
    const rt::Cursor* c = session().cursor(alias.trimmed().isEmpty() ? RecordSource : alias);
    if (!c || c->fieldIndex(field) < 0) return 0;
    double total = 0;
    const int column = c->fieldIndex(field);
    // Rows are read by record number, so summing leaves the current row alone, and only visible
    // rows count.
    for (int recNo : c->visibleRecNos()) total += c->valueAt(recNo, column).toDouble();
    return total;
}

void c1tomanygrid::RightClick() {
    if (!lshowmenu) return;
    const int bar = rt::ui::shortcutMenu(QStringLiteral("gridpopup"),
                                         {QStringLiteral("Add Line"), QStringLiteral("Delete Line")}, QCursor::pos());
    if (bar == 1) addline();
    else if (bar == 2) deleteline(RecordSource);
}

camounttowords::camounttowords(QWidget* parent) : ceditbox(parent) {
    setReadOnly(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::ClickFocus);
    // Fills the word tables before the first getword; a later call rebuilds the same ones.
    Init();
}

bool camounttowords::Init() {
    c1to10 = cells({"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten"});
    c11to20 = cells({"Eleven", "Twelve", "Thirteen", "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen",
                     "Nineteen", "Twenty"});
    c10to90 = cells({"Ten", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"});
    ckeywords = cells({"Hundred", "Thousand", "Million", "Billion"});
    // Digit k is how many decimal digits group k takes: two for tens and units, one for hundreds,
    // three for thousands, three for millions.
    ccommagap = QStringLiteral("2133");
    return ceditbox::Init();
}

QString camounttowords::cell(const QString& table, int n) {
    QString c = table.mid(10 * n - 10, 10);
    while (c.endsWith(QLatin1Char(' '))) c.chop(1);
    return c;
}

// Words the group's rightmost digits and recurses on the rest until that is 0. For 1234, group 1
// takes 34, group 2 takes 2 and group 3 takes 1; on the way back 1 gets Thousand and 12 gets
// Hundred: One Thousand Two Hundred Thirty Four.
QString camounttowords::figuretoword(double number, int group) const {
    if (!(number > 0)) return QString();
    const int size = ccommagap.at(group - 1).digitValue();
    const double power = std::pow(10.0, size);
    const double right = std::fmod(number, power);
    const double left = std::floor(number / power);
    const int r = int(right);
    QString words;
    if (r >= 1 && r <= 10) words = cell(c1to10, r);
    else if (r >= 11 && r <= 20) words = cell(c11to20, r - 10);
    else if (r >= 21 && r <= 99) {
        words = cell(c10to90, r / 10);
        if (r % 10 != 0) words += QLatin1Char(' ') + cell(c1to10, r % 10);
    } else if (r >= 100) {
        words = figuretoword(r, 1);
    }
    const int next = group == 4 ? 1 : group + 1;
    QString leftwords = figuretoword(left, next);
    const double nextpower = std::pow(10.0, ccommagap.at(next - 1).digitValue());
    // The keyword is left out when the next group is all zeros: in 1000000 neither Hundred nor
    // Thousand is added. Group 4 is exempt, since 100 billion also ends in zeros but still needs
    // its Billion.
    if ((group == 4 || std::fmod(left, nextpower) != 0) && !leftwords.isEmpty())
        leftwords = leftwords.trimmed() + QLatin1Char(' ') + cell(ckeywords, group);
    while (leftwords.endsWith(QLatin1Char(' '))) leftwords.chop(1);
    return leftwords + (leftwords.isEmpty() ? QString() : QStringLiteral(" ")) + words;
}

void camounttowords::getword(double amount) {
    if (amount == 0) {
        setValue(rt::Value::memo(QStringLiteral("Zero ")));
        return;
    }
    const double whole = std::trunc(amount);
    QString words = figuretoword(whole, 1);
    while (words.endsWith(QLatin1Char(' '))) words.chop(1);
    // Rounding is needed because 0.29 * 100 can come out just under 29; the padding turns 5 into
    // 05.
    const long long cents = std::llround((amount - whole) * 100.0);
    const QString digits = QString::number(cents).rightJustified(3, QLatin1Char('0')).right(2);
    setValue(rt::Value::memo(words + (words.isEmpty() ? QString() : QStringLiteral(" And ")) + digits +
                             QStringLiteral("/100 ")));
}
