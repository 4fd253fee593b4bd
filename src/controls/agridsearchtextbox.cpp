/*
 * Joins a lookup box and its popup button into one control that stores the box's value in a bound
 * field when it was changed. GotFocus takes a copy of the text and Valid compares against it, so
 * the focus call has to come before the check. Init fits the pair to the holder's width.
 */
#include "controls/agridsearchtextbox.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("controls", "agridsearchtextbox", "ccontainer",
                                         [] { return new agridsearchtextbox; });
// One pixel of gap plus a button 19 wide.
constexpr int kButtonRoom = 20;
} // namespace

void agridsearchbox::GotFocus() {
    asearchtextbox::GotFocus();
    // Taken after the base call, so whatever that does to the text is not mistaken for typing.
    m_entered = text();
}

bool agridsearchbox::Valid() {
    if (text() == m_entered) return true;
    const bool accepted = asearchtextbox::Valid();
    // value() is read after the base check, so a value the check altered is the one written.
    writefield(cboundfield, value());
    // A second Valid without further typing then finds nothing changed and does not write again.
    m_entered = text();
    return accepted;
}

agridsearchtextbox::agridsearchtextbox(QWidget* parent) : ccontainerwidget(parent) {
    txtSearchTextBox = new agridsearchbox(this);
    txtSearchTextBox->setObjectName(QStringLiteral("txtSearchTextBox"));
    txtSearchTextBox->cpopupbutton = QStringLiteral("this.parent.cmdPopupButton");
    cmdPopupButton = new apopupbutton(this);
    cmdPopupButton->setObjectName(QStringLiteral("cmdPopupButton"));
    cmdPopupButton->clinkedobj = QStringLiteral("this.parent.txtSearchTextBox");
    const int height = txtSearchTextBox->sizeHint().height();
    txtSearchTextBox->setGeometry(0, 0, 100, height);
    cmdPopupButton->setGeometry(101, 0, kButtonRoom - 1, height);
    resize(100 + kButtonRoom, height);
}

bool agridsearchtextbox::Init() {
    const QWidget* holder = parentWidget();
    // Without a holder the constructor's width of 120 stays.
    if (!holder) return true;
    const int width = holder->width();
    const int height = txtSearchTextBox->height();
    // A holder 15 wide would give -5; the box is kept at 1 and the button lands at x 2.
    txtSearchTextBox->setGeometry(0, txtSearchTextBox->y(), std::max(width - kButtonRoom, 1), height);
    cmdPopupButton->move(txtSearchTextBox->x() + txtSearchTextBox->width() + 1, cmdPopupButton->y());
    resize(width, std::max(this->height(), height));
    return true;
}

QSize agridsearchtextbox::sizeHint() const {
    const QRect used = txtSearchTextBox->geometry().united(cmdPopupButton->geometry());
    // QRect's right() and bottom() name the last pixel inside, hence the 1: the button at 101, 19
    // wide, ends at 119 and gives 120.
    return QSize(used.right() + 1, used.bottom() + 1);
}
