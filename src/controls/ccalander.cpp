/*
 * Builds a month grid with its header and keeps both in step with dcurrentdate. Init and the step
 * buttons go through newmonth, which changes the date first, then has refresharray fill acalander
 * and the cells, and refreshheader the line above. A cell that gets the focus writes its day back
 * into dcurrentdate, so acalander has to describe that date's month. LostFocus ends a choice by
 * following the two paths that the opener stored beforehand.
 */
#include "controls/ccalander.h"

#include "controls/cdatetextcal.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/ctextbox.h"
#include "forms/ctransactionform.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectpath.h"
#include "platform/object/objectproperty.h"
#include "platform/ui/services.h"
#include "platform/value/datetext.h"

#include <QEvent>
#include <QLocale>

namespace {

const rt::ClassRegistration registration("controls", "ccalander", "ccontainer",
                                         [] { return new ccalander; });

// NoFocus leaves the focus in the day cell during the click; newmonth then moves it to the new
// date's cell.
cCommandButton* stepButton(ccalander* calendar, const char* name, const char* caption, int months) {
    auto* b = new cCommandButton(calendar);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromLatin1(caption));
    b->setFocusPolicy(Qt::NoFocus);
    QObject::connect(b, &QPushButton::clicked, calendar,
                     [calendar, months] { calendar->newmonth(months); });
    return b;
}

ctextbox* headerBox(ccalander* calendar, const char* name) {
    auto* box = new ctextbox(calendar);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignCenter);
    box->lallowcalculator = false;
    return box;
}

} // namespace

ccalander::ccalander(QWidget* parent) : ccalander(parent, QSize(26, 20), 24) {}

// Init comes last because it writes into the cells and header boxes that build creates. Called
// from a constructor, it is this class's Init even if a derived class overrides it.
ccalander::ccalander(QWidget* parent, QSize cellSize, int headerHeight) : ccontainerwidget(parent) {
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setAutoFillBackground(true);
    // An explicit hide keeps Qt from showing the calendar along with its form.
    hide();
    acalander = QStringList(kCells, QString());
    build(cellSize, headerHeight);
    Init();
}

void ccalander::build(QSize cellSize, int headerHeight) {
    // The cells come first, so that they are the calendar's first members, in tab order.
    const int border = lineWidth();
    for (int n = 1; n <= kCells; ++n) {
        auto* c = new cdatetextcal(this, n);
        const int row = (n - 1) / 7, column = (n - 1) % 7;
        c->setGeometry(border + column * cellSize.width(),
                       border + headerHeight + row * cellSize.height(), cellSize.width(),
                       cellSize.height());
        c->Init();
        if (n > 1) setTabOrder(m_cells[n - 2], c);
        m_cells[n - 1] = c;
    }
    cmdPrevYear = stepButton(this, "cmdPrevYear", "<<", -12);
    cmdPrevMonth = stepButton(this, "cmdPrevMonth", "<<", -1);
    cmdNextYear = stepButton(this, "cmdNextYear", ">>", 12);
    cmdNextMonth = stepButton(this, "cmdNextMonth", ">>", 1);
    txtYear = headerBox(this, "txtYear");
    txtMonth = headerBox(this, "txtMonth");
    // << < month year > >>, over the width of the week.
    const int w = cellSize.width();
    const int top = border;
    cmdPrevYear->setGeometry(border, top, w, headerHeight);
    cmdPrevMonth->setGeometry(border + w, top, w, headerHeight);
    txtMonth->setGeometry(border + 2 * w, top, 2 * w, headerHeight);
    txtYear->setGeometry(border + 4 * w, top, w, headerHeight);
    cmdNextMonth->setGeometry(border + 5 * w, top, w, headerHeight);
    cmdNextYear->setGeometry(border + 6 * w, top, w, headerHeight);
    setFixedSize(2 * border + 7 * w, 2 * border + headerHeight + 6 * cellSize.height());
}

cdatetextcal* ccalander::cell(int n) const {
    return n >= 1 && n <= kCells ? m_cells[n - 1] : nullptr;
}

// Runs in the constructor and again at each opening by a ccalbutton, so a valid date set by the
// caller is kept.
bool ccalander::Init() {
    acalander = QStringList(kCells, QString());
    if (!dcurrentdate.isValid()) dcurrentdate = QDate::currentDate();
    newmonth(0);
    return true;
}

// Later steps do not restore a shortened day: 31 January 2024 goes to 29 February, then to 29
// March.
void ccalander::newmonth(int tnIncrement) {
    // Qt's month arithmetic keeps the day, or takes the target month's last day when it is shorter.
    if (dcurrentdate.isValid()) dcurrentdate = dcurrentdate.addMonths(tnIncrement);
    refresharray(QVariant(dcurrentdate));
    refreshheader();
}

void ccalander::refreshheader() {
    txtYear->setValue(dcurrentdate.isValid() ? rt::Value(qint64(dcurrentdate.year()))
                                             : rt::Value(QString()));
    txtMonth->setValue(rt::Value(dcurrentdate.isValid()
                                     ? QLocale::c().standaloneMonthName(dcurrentdate.month())
                                     : QString()));
}

// The argument is not stored in dcurrentdate; newmonth sets that before the call, and the focused
// cell's getdate builds on it. An invalid date returns before acalander changes, so the cells keep
// their old month.
int ccalander::refresharray(const QVariant& tdDate) {
    QDate date;
    if (tdDate.typeId() == QMetaType::QString)
        date = rt::parseDate(tdDate.toString(), rt::currentDateSettings());
    else if (tdDate.canConvert<QDate>())
        date = tdDate.toDate();
    if (!date.isValid()) {
        rt::ui::waitWindow(QStringLiteral("returned -1"), {.noWait = true});
        return -1;
    }
    const QDate first(date.year(), date.month(), 1);
    // Qt counts Monday 1 to Sunday 7; the remainder turns Sunday into 0 before 1 is added.
    const int weekday = first.dayOfWeek() % 7 + 1; // Sunday 1 .. Saturday 7
    const QString chosen = QString::number(date.day());
    acalander = QStringList(kCells, QString());
    csetfocusobj = 0;
    for (int d = 1; d <= date.daysInMonth(); ++d) {
        // Day d goes into cell weekday + d - 1, one less as a list index: with weekday 3, the 15th
        // lands at index 16, cell 17. The furthest cell a day can reach is 7 + 31 - 1 = 37.
        acalander[weekday + d - 2] = QString::number(d);
        if (acalander[weekday + d - 2] == chosen) csetfocusobj = weekday + d - 1;
    }
    for (int n = 1; n <= kCells; ++n)
        m_cells[n - 1]->setValue(rt::Value(acalander.at(n - 1)));
    // While the calendar is hidden the cell cannot take the focus; that is no fault.
    if (cdatetextcal* focused = cell(csetfocusobj); focused && isVisible())
        focused->setFocus(Qt::OtherFocusReason);
    return weekday;
}

void ccalander::LostFocus() {
    const rt::ObjectPathContext context{this, form(), {}};
    auto* box = dynamic_cast<ctextbox*>(rt::resolvePath(cdatetextbox, context));
    if (box) {
        if (!cTransactionForm::llDiscard()) {
            box->setValue(rt::Value(dcurrentdate));
            if (QObject* button = rt::resolvePath(cputwhere, context)) {
                // dDate is set before MyCode runs so that the hook can read it; the box holds the
                // new date by then too.
                rt::writeProperty(button, QStringLiteral("dDate"), dcurrentdate);
                QMetaObject::invokeMethod(button, "MyCode");
            }
        }
        // The focus moves before hide(), because hiding a focused widget makes Qt choose the next
        // one in the tab order.
        box->setFocus(Qt::OtherFocusReason);
    }
    hide();
}

void ccalander::UIEnable(bool) {
    if (isVisible()) hide();
}

void ccalander::changeEvent(QEvent* event) {
    ccontainerwidget::changeEvent(event);
    // Qt also sends this event when the form itself is enabled or disabled, and UIEnable closes
    // the calendar in either direction.
    if (event->type() == QEvent::EnabledChange) UIEnable(isEnabled());
}
