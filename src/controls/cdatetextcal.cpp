/*
 * Gives a calendar's day cells their focus, key and mouse behaviour. The calendar's acalander is
 * the source for everything: day() reads the cell's entry there, and When uses it to accept or
 * refuse the focus. Taking the focus moves the calendar's date through getdate, and Enter or a
 * double click goes on to the calendar's LostFocus.
 */
#include "controls/cdatetextcal.h"

#include "controls/ccalander.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/ui/keycodes.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

// A cell made through the registry has no calendar and number 0, which is why the methods below
// test m_calendar. Its day() is 0, so it refuses the focus.
const rt::ClassRegistration registration("controls", "cdatetextcal", "ctextbox",
                                         [] { return new cdatetextcal(nullptr, 0); });

constexpr int kEnter = 13;
constexpr int kUp = 5;
constexpr int kDown = 24;

// Draws no text caret in a cell that hides it.
class CellStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_TextCursorWidth) {
            // Qt may pass no widget; the option's style object then identifies the cell.
            const QObject* owner = widget ? widget : option ? option->styleObject : nullptr;
            if (auto* cell = qobject_cast<const cdatetextcal*>(owner); cell && cell->caretHidden())
                return 0;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle* cellStyle() {
    // QWidget::setStyle does not take ownership, so the cells share one style owned by the
    // application. The QPointer turns null when that is destroyed, and the next call makes a new
    // one.
    static QPointer<CellStyle> style;
    if (!style) {
        style = new CellStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

cdatetextcal::cdatetextcal(ccalander* calendar, int number)
    : ctextbox(calendar), m_calendar(calendar), m_number(number) {
    setObjectName(QStringLiteral("txtCal%1").arg(number));
    setCursor(Qt::ArrowCursor);
    setAlignment(Qt::AlignCenter);
    setStyle(cellStyle());
    lallowcalculator = false;
}

bool cdatetextcal::Init() {
    // Gives LostFocus a valid colour to restore even before the first GotFocus.
    coldbackcolor = palette().color(QPalette::Base);
    return ctextbox::Init();
}

int cdatetextcal::day() const {
    if (!m_calendar || m_number < 1 || m_number > m_calendar->acalander.size()) return 0;
    return m_calendar->acalander.at(m_number - 1).trimmed().toInt();
}

void cdatetextcal::getdate() {
    const QDate current = m_calendar ? m_calendar->dcurrentdate : QDate();
    if (!current.isValid() || day() == 0) return;
    // Moves by the difference in days: from the 15th, the cell "31" adds 16. This stays within the
    // month as long as acalander shows the month of dcurrentdate.
    m_calendar->dcurrentdate = current.addDays(day() - current.day());
}

void cdatetextcal::setexitonescape(bool allowed) {
    QWidget* form = window();
    // The calendar can sit on forms without this property; those are left alone.
    if (rt::hasProperty(form, QStringLiteral("lallowexitonescape")))
        rt::writeProperty(form, QStringLiteral("lallowexitonescape"), allowed);
}

bool cdatetextcal::When() {
    if (day() == 0) return false;
    setexitonescape(false);
    return true;
}

bool cdatetextcal::Valid() {
    setexitonescape(true);
    return true;
}

void cdatetextcal::setCaretHidden(bool hidden) {
    m_caretHidden = hidden;
    update();
}

void cdatetextcal::setBackground(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    setPalette(p);
}

void cdatetextcal::GotFocus() {
    // A move from cell to cell asks this cell's When before the other cell's Valid, which set
    // the flag back: set it again, so that it stays false while any cell has the focus.
    setexitonescape(false);
    setCaretHidden(true);
    // The colour is saved before the highlight replaces it. This counts on a LostFocus between two
    // calls, or the highlight would be saved as the normal colour.
    coldbackcolor = palette().color(QPalette::Base);
    setBackground(palette().color(QPalette::Highlight));
    getdate();
}

void cdatetextcal::LostFocus() {
    setCaretHidden(false);
    setBackground(coldbackcolor);
}

void cdatetextcal::DblClick() {
    // An empty cell holds no day to choose.
    if (day() == 0 || !m_calendar) return;
    // The date must be set first, because the calendar's LostFocus passes on dcurrentdate as it
    // stands.
    getdate();
    m_calendar->LostFocus();
}

void cdatetextcal::InteractiveChange() {
    if (!m_calendar || m_number < 1 || m_number > m_calendar->acalander.size()) return;
    // Putting the text back is itself a change, so events are held back while it happens.
    auto scope = events().silent();
    setText(m_calendar->acalander.at(m_number - 1));
}

cdatetextcal::KeyHandling cdatetextcal::KeyPress(int nKeyCode, int nShiftAltCtrl) {
    if (nShiftAltCtrl != 0 || !m_calendar) return KeyHandling::Default;
    if (nKeyCode == kEnter) {
        DblClick();
        return KeyHandling::NoDefault;
    }
    int target = 0;
    // The limits keep the target in the grid: cell 35 goes down to 42, and cell 8 up to 1. From 36
    // down or 7 up, target stays 0 and the key keeps its ordinary handling.
    if (nKeyCode == kDown && m_number < 36)
        target = m_number + 7;
    else if (nKeyCode == kUp && m_number > 7)
        target = m_number - 7;
    if (target == 0) return KeyHandling::Default;
    if (cdatetextcal* next = m_calendar->cell(target)) next->setFocus(Qt::OtherFocusReason);
    return KeyHandling::NoDefault;
}
