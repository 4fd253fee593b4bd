/*
 * Builds the tables and boxes that the alcohol pages place on themselves, and checks the rates
 * entered there. Rates enter the table through setrates and are read back from the boxes, so the
 * boxes are what the checks see: load them first, then call validateallrates. Leaving a column 2
 * or 3 box runs that row's check and, unless it is an error, has the parent page recompute, which
 * in turn loads the table again. The cost and decline containers just display or collect figures;
 * the pages do their arithmetic.
 */
#include "analysis/alcoholcontainers.h"

#include "analysis/aqvwizardpage.h"
#include "analysis/drumseycalc.h"
#include "analysis/showfull.h"
#include "platform/object/classregistry.h"
#include "platform/ui/helpshortcut.h"
#include "platform/ui/services.h"
#include "platform/value/numberformat.h"
#include "core/strings/stringtables.h"

#include <QPalette>

namespace {

// The factories pass no parent. A rate table made this way has no page to refresh and no
// calculator to take its limits from until it is placed on one.
const rt::ClassRegistration regRates("analysis", "alcoholrates", "aqvcontainer", [] { return new alcoholrates; });
const rt::ClassRegistration regKabco("analysis", "alcoholkabcoselection", "aqvcontainer",
                                     [] { return new alcoholkabcoselection; });
const rt::ClassRegistration regUnrep("analysis", "alcoholunrepodata", "aqvcontainer",
                                     [] { return new alcoholunrepodata; });
const rt::ClassRegistration regCosts("analysis", "alcoholcosts", "aqvcontainer", [] { return new alcoholcosts; });
const rt::ClassRegistration regDecline("analysis", "alcoholdeclinedata", "aqvcontainer",
                                       [] { return new alcoholdeclinedata; });

// Entry 0 is blank so that the row numbers, which start at 1, index the labels directly. The rates
// table stops at FATAL (7); the costs table goes on to TOTAL (8).
const char* const kRowLabels[9] = {"", "PDO ", "MAIS 1 ", "MAIS 2 ", "MAIS 3 ", "MAIS 4 ", "MAIS 5 ", "FATAL ", "TOTAL "};

QString onedecimal(double v) { return rt::formatFixed(v, 1); }

aachoratetextbox* ratebox(QWidget* parent, const QString& name, int x, int y, int w = 80) {
    auto* b = new aachoratetextbox(parent);
    b->setObjectName(name);
    b->setGeometry(x, y, w, 22);
    b->setAlignment(Qt::AlignRight);
    return b;
}

// A display box of an amount with the currency symbol.
aqvtextbox* amountbox(QWidget* parent, const QString& name, const QString& mask, int x, int y, int w) {
    aqvtextbox* b = pagecontrols::numberbox(parent, name, mask, x, y, w);
    b->setFormat(QStringLiteral("$"));
    b->setAlignment(Qt::AlignRight);
    pagecontrols::showonly(b);
    return b;
}

// The text colour is set for the disabled state as well as the enabled ones, because the rate
// boxes spend much of their time disabled and a failed check must still show red there.
void colour(QWidget* box, bool passed) {
    const QColor c = passed ? QColor(0, 0, 0) : QColor(255, 0, 0);
    QPalette p = box->palette();
    p.setColor(QPalette::Active, QPalette::Text, c);
    p.setColor(QPalette::Inactive, QPalette::Text, c);
    p.setColor(QPalette::Disabled, QPalette::Text, c);
    box->setPalette(p);
}

} // namespace

// alcoholratebox

alcoholratebox::alcoholratebox(alcoholrates* table, int r, int c) : aachoratetextbox(table), row(r), column(c), m_table(table) {
    // The name joins row and column, so the fatal AB box is txt73.
    setObjectName(QStringLiteral("txt%1%2").arg(r).arg(c));
    setAlignment(Qt::AlignRight);
}

// The hook has to run before the check: a check that passes refreshes the page, and that
// recomputes the rates the hook compares the entry with. Column 1 has no rule tied to its row's
// other boxes, so it falls back to the plain rate box's check.
bool alcoholratebox::Valid() {
    if (onleaving) onleaving();
    if (column == 2) return m_table->validatebtextbox(row);
    if (column == 3) return m_table->validateabtextbox(row);
    return aachoratetextbox::Valid();
}

// alcoholrates

alcoholrates::alcoholrates(QWidget* parent) : aqvcontainer(parent) {
    using namespace pagecontrols;
    resize(420, 230);
    label(this, QStringLiteral("lblTitle"), QStringLiteral("Alcohol Rates"), 0, 0, 300);
    const char* heads[3] = {" Legally Intoxicated (A)", "Not Intoxicated (B)", "Any Positive (A+B)"};
    for (int c = 1; c <= 3; ++c) label(this, QStringLiteral("lblColumn%1").arg(c), QString::fromLatin1(heads[c - 1]),
                                       70 + (c - 1) * 115, 20, 112);
    for (int r = 1; r <= 7; ++r) {
        const int y = 42 + (r - 1) * 26;
        label(this, QStringLiteral("lblRow%1").arg(r), QString::fromLatin1(kRowLabels[r]), 0, y + 2, 68);
        for (int c = 1; c <= 3; ++c) {
            m_boxes[r][c] = new alcoholratebox(this, r, c);
            m_boxes[r][c]->setGeometry(70 + (c - 1) * 115, y, 100, 22);
            // Boxes start disabled; a page opens the columns or single boxes its chosen method
            // lets the user edit.
            m_boxes[r][c]->setEnabled(false);
        }
    }
}

double alcoholrates::value(int row, int col) const { return m_boxes[row][col]->value().toDouble(); }

// The boxes hold the rounded figure, not just show it, so a rate of 12.34 reads back as 12.3. An
// array smaller than 7 by 3 leaves the remaining boxes as they were.
void alcoholrates::setrates(const CalcArray<double>& rates) {
    for (int r = 1; r <= std::min(rates.rows(), 7); ++r)
        for (int c = 1; c <= std::min(rates.cols(), 3); ++c)
            m_boxes[r][c]->setValue(rt::Value(rt::round(rates(r, c), 1), 1));
}

// Sizes the caller's array itself, so an empty one may be passed. The values are the percents in
// the boxes, with PDO at 1 and the fatal row at 7.
void alcoholrates::getmaisvalues(int col, CalcArray<double>& values) const {
    values.dimension(7);
    for (int r = 1; r <= 7; ++r) values(r) = value(r, col);
}

void alcoholrates::enableratecolumn(int col, bool enabled) {
    for (int r = 1; r <= 7; ++r) m_boxes[r][col]->setEnabled(enabled);
}

// The MAIS level is one less than the row: row 3 gives MAIS 2. A row outside 1 to 7 gives an empty
// text.
QString alcoholrates::getrowdesc(int row) {
    if (row == 1) return QStringLiteral("PDO");
    if (row >= 2 && row <= 6) return QStringLiteral("MAIS %1").arg(row - 1);
    if (row == 7) return QStringLiteral("FATAL");
    return QString();
}

alcoholrates::Check alcoholrates::aratevalidation(int row) const {
    const double a = value(row, 1);
    if (a >= 0 && a <= 100) return {};
    return {2, QStringLiteral("Error : Any Involved (A) Rate For %1 Must be Between 0 and 100").arg(getrowdesc(row))};
}

// The negative test comes first because it is the error; exceeding AB is just a warning, so the
// entry stands. With AB at 20.0, a B of 25 warns and a B of -1 is refused.
alcoholrates::Check alcoholrates::bratevalidation(int row) const {
    const double b = value(row, 2), ab = value(row, 3);
    if (b < 0)
        return {2, QStringLiteral("Error : Intoxicated (B) Rate For %1 Must be greater than 0").arg(getrowdesc(row))};
    if (b > ab)
        return {1, QStringLiteral("Warning : Intoxicated (B) Rate For %1 Should be Between 0 and %2 (AB)")
                       .arg(getrowdesc(row), onedecimal(ab))};
    return {};
}

alcoholrates::Check alcoholrates::abratevalidation(int row) const {
    // The rule of the row: its upper limit of the AB rate, 0 where the data hold none.
    double rule = 0;
    // The limit comes through the parent page's calculator. Without such a page, or without a rule
    // for the row, the limit stays 0 and an AB rate above 0 draws the warning. With a rule of 30,
    // an AB of 35 warns and names 30.0 as the limit.
    auto* page = qobject_cast<aqvwizardpage*>(parentWidget());
    if (const auto* c = page ? dynamic_cast<const drumseycalc*>(page->calculator()) : nullptr)
        if (c->aalcorules.contains(row)) rule = c->aalcorules(row);
    const double ab = value(row, 3);
    if (ab >= 0 && ab <= rule) return {};
    return {1, QStringLiteral("Warning : Any Postive (AB) Rate For %1 Must be Between 0 and %2")
                   .arg(getrowdesc(row), onedecimal(rule))};
}

// Reads the boxes, so it must follow setrates. The flags are laid out afresh on each run, and the
// message list starts empty, so nothing remains from an earlier check.
void alcoholrates::validateallrates() {
    avalidflags.dimension(7, 3, 1);
    QStringList messages;
    // Going from column 3 down to 1 puts the AB messages first, then B, then A.
    for (int c = 3; c >= 1; --c) {
        for (int r = 1; r <= 7; ++r) {
            const Check check = c == 3 ? abratevalidation(r) : c == 2 ? bratevalidation(r) : aratevalidation(r);
            // A warning clears the flag just as an error does; the flags do not tell the two
            // apart.
            avalidflags(r, c) = check.code == 0 ? 1 : 0;
            colour(m_boxes[r][c], check.code == 0);
            if (!check.message.isEmpty()) messages << check.message;
        }
    }
    cerrorwarning = messages.join(QStringLiteral("\r\n"));
}

// Calls the page's refreshobjects by its name, so the table need not know the page's class;
// renaming that method breaks this link without a compile error. The direct connection makes the
// recomputation finish before the call returns.
void alcoholrates::refreshpage() {
    if (QWidget* page = parentWidget()) QMetaObject::invokeMethod(page, "refreshobjects", Qt::DirectConnection);
}

// Shared end of the B and AB checks. A warning is told and then accepted, so the page still
// recomputes with the entry.
bool alcoholrates::validateleaving(const Check& check) {
    if (!check.message.isEmpty())
        rt::ui::messageBox(check.message, 16, GetString(QStringLiteral("APPNAME_LOC"), QStringLiteral("appincl")));
    // An error returns ahead of the refresh, so this call does not carry the refused figure into
    // the calculator's rates.
    if (check.code == 2) return false;
    refreshpage();
    return true;
}

bool alcoholrates::validatebtextbox(int row) { return validateleaving(bratevalidation(row)); }
bool alcoholrates::validateabtextbox(int row) { return validateleaving(abratevalidation(row)); }

// alcoholkabcoselection

alcoholkabcoselection::alcoholkabcoselection(QWidget* parent) : helmetkabcoselection(parent) {
    using namespace pagecontrols;
    // Makes room for the two extra rows placed below the inherited box; their rates are typed
    // directly, as they do not come out of the KABCO counts.
    resize(260, 300);
    label(this, QStringLiteral("lblFatalRate"), QStringLiteral("Fatalities Portion "), 0, 228, 130);
    txtFatalRate = ratebox(this, QStringLiteral("txtFatalRate"), 140, 226);
    label(this, QStringLiteral("lblPDORate"), QStringLiteral("PDO Portion "), 0, 254, 130);
    txtPDORate = ratebox(this, QStringLiteral("txtPDORate"), 140, 252);
}

// Two of these boxes stand on the rates page and need different titles. Without a direct child
// named lblTitle the call does nothing.
void alcoholkabcoselection::settitle(const QString& title) {
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblTitle"), Qt::FindDirectChildrenOnly)) l->setText(title);
}

// alcoholunrepodata

alcoholunrepodata::alcoholunrepodata(QWidget* parent) : aqvcontainer(parent) {
    using namespace pagecontrols;
    resize(560, 80);
    label(this, QStringLiteral("lblTitle"), QStringLiteral("Unreported Adjustment Data"), 0, 0, 300);
    label(this, QStringLiteral("lblA"), QStringLiteral("Portion of Legally Intoxicated Drivers identified (A) "), 0, 24, 440);
    txtA = ratebox(this, QStringLiteral("txtA"), 450, 22);
    label(this, QStringLiteral("lblB"),
          QStringLiteral("Portion of Alcohol Involved but not Intoxicated Drivers identified (B) "), 0, 50, 440);
    txtB = ratebox(this, QStringLiteral("txtB"), 450, 48);
}

// alcoholcosts

alcoholcosts::alcoholcosts(QWidget* parent) : aqvcontainer(parent) {
    using namespace pagecontrols;
    resize(480, 260);
    label(this, QStringLiteral("lblTitle"), QStringLiteral("Alcohol Costs"), 0, 0, 300);
    const char* heads[3] = {" Legally Intoxicated (A)", " Not Intoxicated (B)", "Any Positive (A+B)"};
    for (int c = 1; c <= 3; ++c)
        label(this, QStringLiteral("lblColumn%1").arg(c), QString::fromLatin1(heads[c - 1]), 70 + (c - 1) * 135, 20, 132);
    for (int r = 1; r <= 8; ++r) {
        const int y = 42 + (r - 1) * 26;
        label(this, QStringLiteral("lblRow%1").arg(r), QString::fromLatin1(kRowLabels[r]), 0, y + 2, 68);
        for (int c = 1; c <= 3; ++c)
            m_boxes[r][c] = amountbox(this, QStringLiteral("txt%1%2").arg(r).arg(c), QStringLiteral("999,999,999,999"),
                                      70 + (c - 1) * 135, y, 130);
    }
}

// Writes at most 8 rows by 3 columns; a smaller array leaves the remaining boxes unchanged. The
// total row must already be in the array, as no sums are made here.
void alcoholcosts::setcosts(const CalcArray<double>& costs) {
    for (int r = 1; r <= std::min(costs.rows(), 8); ++r)
        for (int c = 1; c <= std::min(costs.cols(), 3); ++c) showfull(m_boxes[r][c], costs(r, c));
}

// alcoholdeclinedata

alcoholdeclinedata::alcoholdeclinedata(QWidget* parent) : aqvcontainer(parent) {
    using namespace pagecontrols;
    resize(600, 110);
    label(this, QStringLiteral("lblTitle"), QStringLiteral("Alcohol Decline Data"), 0, 0, 300);
    label(this, QStringLiteral("lblDRate"), QStringLiteral("Percent Reduction in Alcolol Involvement "), 0, 26, 420);
    txtDRate = ratebox(this, QStringLiteral("txtDRate"), 430, 24);
    // Same help id as the decline page's own help button.
    rt::setHelpContextId(txtDRate, 1578394406);
    label(this, QStringLiteral("lblABReduction"),
          QStringLiteral("Total Savings From Reduction in Any Alcohol Involved Cases "), 0, 52, 420);
    txtABReduction = amountbox(this, QStringLiteral("txtABReduction"), QStringLiteral("999,999,999,999,999"), 430, 50, 160);
    label(this, QStringLiteral("lblBReduction"),
          QStringLiteral("Total Savings From Reduction in Alcohol Intoxicated Cases "), 0, 78, 420);
    txtBReduction = amountbox(this, QStringLiteral("txtBReduction"), QStringLiteral("999,999,999,999,999"), 430, 76, 160);
}
