/*
 * Walks the widget tree of a window and lists what a user would see cut off or covered. For each
 * parent it takes the children in sight, checks that each lies inside the parent and clear of its
 * siblings, measures the text of labels, buttons and text boxes, and then goes down into plain
 * containers. Text is measured with the widget's own font and style, so the result depends on the
 * machine, and the window must have its final layout beforehand. Findings are added as readable
 * lines to one list passed down the recursion; no widget is changed.
 */
#include "wholetext.h"

#include "controls/aselectedobjcursor.h"
#include "core/basecontrols/cshape.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTextDocument>

#include <cmath>
#include <optional>

namespace wholetext {

namespace {

// Where in the window the control is: its parents' object names down from the window.
QString path(const QWidget& window, const QWidget& w) {
    QStringList names;
    // The window itself is left out, and a widget without an object name appears under its class
    // name, so the path never has an empty step.
    for (const QWidget* p = &w; p && p != &window; p = p->parentWidget())
        names.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
    return names.join(QLatin1Char('.'));
}

QString fault(const QWidget& window, const QWidget& w, const QString& text, QSize need, QSize room) {
    return QStringLiteral("%1: \"%2\" needs %3 x %4, has %5 x %6")
        .arg(path(window, w), text)
        .arg(need.width())
        .arg(need.height())
        .arg(room.width())
        .arg(room.height());
}

// An exact fit is enough: 80 x 14 fits in 80 x 14, but 81 x 14 does not.
bool fits(QSize need, QSize room) { return need.width() <= room.width() && need.height() <= room.height(); }

// The room a label draws its text in, as the label works it out: its contents less its margin and indent.
QRect labelroom(const QLabel& l) {
    QRect cr = l.contentsRect().adjusted(l.margin(), l.margin(), -l.margin(), -l.margin());
    int indent = l.indent();
    // A negative indent means none was set; a label with a frame then uses half the width of an
    // "x", as QLabel does. The indent only takes room on the side the text is aligned to: 100 wide
    // with a margin of 2, left-aligned with an indent of 3, leaves 93, while centred text keeps
    // 96.
    if (indent < 0 && l.frameWidth() > 0) indent = l.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0) {
        const Qt::Alignment a = l.alignment();
        if (a & Qt::AlignLeft) cr.setLeft(cr.left() + indent);
        if (a & Qt::AlignRight) cr.setRight(cr.right() - indent);
        if (a & Qt::AlignTop) cr.setTop(cr.top() + indent);
        if (a & Qt::AlignBottom) cr.setBottom(cr.bottom() - indent);
    }
    return cr;
}

std::optional<QString> labelfault(const QWidget& window, const QLabel& l) {
    const QString text = l.text();
    if (text.isEmpty()) return std::nullopt;
    const QRect room = labelroom(l);
    QSize need;
    // Text left on automatic is rich only if it looks like markup, the same test QLabel makes.
    // Measured as plain text, the tags would count as width.
    const bool rich = l.textFormat() == Qt::RichText || (l.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) {
        QTextDocument doc;
        // A document has a margin of its own by default, which would be added to the size needed.
        doc.setDocumentMargin(0);
        doc.setDefaultFont(l.font());
        doc.setHtml(text);
        if (l.wordWrap()) doc.setTextWidth(room.width());
        // With wrapping, the ideal width exceeds the width set when a word cannot be broken, which
        // is how such a word is caught. Fractions round up, so 80.2 needs 81.
        need = QSize(int(std::ceil(l.wordWrap() ? doc.idealWidth() : doc.size().width())), int(std::ceil(doc.size().height())));
    } else if (l.wordWrap()) {
        // The lines the label breaks the text into at its width; a word wider than that sticks out.
        need = l.fontMetrics().boundingRect(QRect(0, 0, room.width(), 1 << 20), int(l.alignment()) | Qt::TextWordWrap, text).size();
    } else {
        // An ampersand marks a shortcut only in a label with a buddy; in others it is drawn and
        // takes up width.
        need = l.fontMetrics().size(l.buddy() ? Qt::TextShowMnemonic : 0, text);
    }
    if (fits(need, room.size())) return std::nullopt;
    return fault(window, l, text, need, room.size());
}

// A button's caption (and icon) against the part of the button the style draws the caption in.
std::optional<QString> buttonfault(const QWidget& window, const QAbstractButton& b) {
    const QString text = b.text();
    if (text.isEmpty()) return std::nullopt;
    QStyleOptionButton opt;
    // initFrom copies only the general widget state such as rectangle, font and palette. The
    // caption, icon and button features have to be filled in by hand.
    opt.initFrom(&b);
    opt.text = text;
    opt.icon = b.icon();
    opt.iconSize = b.iconSize();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&b)) {
        element = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(&b)) {
        element = QStyle::SE_RadioButtonContents;
    } else if (const auto* push = qobject_cast<const QPushButton*>(&b)) {
        // A style may keep space for the frame of a default button, which makes the part left for
        // the caption smaller.
        if (push->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
        if (push->isFlat()) opt.features |= QStyleOptionButton::Flat;
    } else {
        // Other kinds of button are not measured.
        return std::nullopt;
    }
    const QRect room = b.style()->subElementRect(element, &opt, &b);
    QSize need = b.fontMetrics().size(Qt::TextShowMnemonic, text);
    // The icon stands beside the caption with a gap of 4: a caption of 50 x 14 with a 16 x 16 icon
    // needs 70 x 16.
    if (!opt.icon.isNull()) need = QSize(need.width() + opt.iconSize.width() + 4, std::max(need.height(), opt.iconSize.height()));
    if (fits(need, room.size())) return std::nullopt;
    return fault(window, b, text, need, room.size());
}

// A text box scrolls a text wider than the line between its margins: the figure loses its start.
std::optional<QString> boxfault(const QWidget& window, const QLineEdit& box) {
    // The displayed text is measured, since it can differ from the stored one under an input mask
    // or a password mode.
    const QString text = box.displayText();
    if (text.isEmpty()) return std::nullopt;
    QStyleOptionFrame panel;
    panel.initFrom(&box);
    panel.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &box) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    QRect room = box.style()->subElementRect(QStyle::SE_LineEditContents, &panel, &box).marginsRemoved(box.textMargins());
    constexpr int kLineMargin = 2; // the box's own space either side of its line
    room.adjust(kLineMargin, 0, -kLineMargin, 0);
    // One pixel is added to the text: 60 wide needs 61, which fits a contents area of 65 (65 less
    // 2 on either side) but not one of 64.
    const QSize need(box.fontMetrics().horizontalAdvance(text) + 1, box.fontMetrics().height());
    if (fits(need, room.size())) return std::nullopt;
    return fault(window, box, text, need, room.size());
}

// A shape is drawn around other controls, so holding one entirely is not an overlap; look() treats
// it separately.
bool frame(const QWidget& w) { return qobject_cast<const cshape*>(&w) != nullptr; }
bool marker(const QWidget& w) { return qobject_cast<const aselectedobjcursor*>(&w) != nullptr; }

// Qt's composite widgets lay out their own inner parts.
bool composite(const QWidget& w) {
    return qobject_cast<const QAbstractScrollArea*>(&w) || qobject_cast<const QLineEdit*>(&w) ||
           qobject_cast<const QComboBox*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w) ||
           qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QLabel*>(&w);
}

// The children the user sees: visible, and not moved out of their parent's sight.
QList<const QWidget*> shownchildren(const QWidget& parent) {
    QList<const QWidget*> out;
    for (const QObject* o : parent.children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (!w || w->isWindow() || w->isHidden() || marker(*w)) continue;
        // Only a child wholly outside is dropped. One partly outside stays in the list, so that
        // look() can report it.
        if (!w->geometry().intersects(parent.rect())) continue;
        out << w;
    }
    // A control behind a picture that covers it whole (a welcome page's focus holder) is out of sight.
    const auto picture = [](const QWidget* w) {
        const auto* l = qobject_cast<const QLabel*>(w);
        return l && !l->pixmap().isNull();
    };
    // Children are listed from back to front, so only a later one can cover an earlier one. Going
    // backwards keeps the indexes still to be visited valid after a removal.
    for (int i = int(out.size()) - 1; i >= 0; --i)
        for (int j = i + 1; j < out.size(); ++j)
            if (picture(out[j]) && out[j]->geometry().contains(out[i]->geometry())) {
                out.removeAt(i);
                break;
            }
    return out;
}

void look(const QWidget& window, const QWidget& parent, QStringList& found) {
    const QList<const QWidget*> children = shownchildren(parent);
    for (int i = 0; i < children.size(); ++i) {
        const QWidget& a = *children[i];
        if (!parent.rect().contains(a.geometry()))
            found << QStringLiteral("%1: runs past its parent (%2,%3 %4 x %5 in %6 x %7)")
                         .arg(path(window, a))
                         .arg(a.x())
                         .arg(a.y())
                         .arg(a.width())
                         .arg(a.height())
                         .arg(parent.width())
                         .arg(parent.height());
        // Starting after i compares each pair once and reports an overlap once. Controls that
        // merely touch do not intersect.
        for (int j = i + 1; j < children.size(); ++j) {
            const QWidget& b = *children[j];
            if (!a.geometry().intersects(b.geometry())) continue;
            if (frame(a) || frame(b)) {
                const QWidget& f = frame(a) ? a : b;
                const QWidget& held = frame(a) ? b : a;
                // Two frames may cross freely, and a control completely inside a frame is as
                // intended; what remains is a control that the frame's edge passes through.
                if (frame(held) || f.geometry().contains(held.geometry())) continue;
                found << QStringLiteral("%1: the frame %2 cuts through it").arg(path(window, held), f.objectName());
                continue;
            }
            found << QStringLiteral("%1 and %2 overlap").arg(path(window, a), path(window, b));
        }
        std::optional<QString> text;
        if (const auto* l = qobject_cast<const QLabel*>(&a)) text = labelfault(window, *l);
        else if (const auto* b = qobject_cast<const QAbstractButton*>(&a)) text = buttonfault(window, *b);
        else if (const auto* box = qobject_cast<const QLineEdit*>(&a)) text = boxfault(window, *box);
        if (text) found << *text;
        // The parts inside a composite widget are Qt's own and may overlap by design, so the walk
        // stops there.
        if (!composite(a)) look(window, a, found);
    }
}

} // namespace

// An empty list means that nothing was found. The window's children are examined, not the window
// itself.
QStringList faults(const QWidget& window) {
    QStringList found;
    look(window, window, found);
    return found;
}

} // namespace wholetext
