/*
 * Puts a keypad and a keyboard table in front of a CalculatorEngine. Clicks and recognised keys
 * both end in press, which runs one engine action and then redraws the display, so the widgets
 * hold no arithmetic state of their own. Closing goes through Unload, which hands the engine's
 * answer to the application once.
 */
#include "controls/ccalculator.h"

#include "core/app/capplication.h"
#include "platform/object/classregistry.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/services.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const rt::ClassRegistration registration("controls", "cCalculator", "form",
                                         [] { return new cCalculator(rt::ui::MainWindow::instance()); });
} // namespace

cCalculator::cCalculator(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Calculator"));
    auto* grid = new QGridLayout(this);
    txtVal = new QLineEdit(this);
    txtVal->setObjectName(QStringLiteral("txtVal"));
    // Disabled, the display cannot take the focus, so typed keys go to the dialog's keyPressEvent.
    txtVal->setEnabled(false);
    txtVal->setAlignment(Qt::AlignRight);
    lblMemory = new QLabel(this);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    grid->addWidget(lblMemory, 0, 0);
    grid->addWidget(txtVal, 0, 1, 1, 5);
    struct Key {
        const char* name;
        const char* caption;
        int row, column;
        // This type holds both the engine's member functions and the lambdas made by digit and op,
        // so one table serves all buttons.
        std::function<void(CalculatorEngine&)> action;
    };
    const auto digit = [](char d) { return [d](CalculatorEngine& e) { e.digit(QLatin1Char(d)); }; };
    const auto op = [](char o) { return [o](CalculatorEngine& e) { e.operation(QLatin1Char(o)); }; };
    // Row 0 belongs to the display, so the keys start at row 1. Captions are only for show: the
    // "X" button sends '*', the same character the keyboard sends.
    const QList<Key> keys = {
        {"cmdBack", "Back", 1, 1, &CalculatorEngine::back}, {"cmdCE", "CE", 1, 2, &CalculatorEngine::clearentry},
        {"cmdC", "C", 1, 3, &CalculatorEngine::clearall},
        {"cmdMC", "MC", 2, 0, &CalculatorEngine::memoryclear}, {"cmd7", "7", 2, 1, digit('7')},
        {"cmd8", "8", 2, 2, digit('8')}, {"cmd9", "9", 2, 3, digit('9')}, {"cmddiv", "/", 2, 4, op('/')},
        {"cmdSqrt", "Sqrt", 2, 5, &CalculatorEngine::squareroot},
        {"cmdMR", "MR", 3, 0, &CalculatorEngine::memoryrecall}, {"cmd4", "4", 3, 1, digit('4')},
        {"cmd5", "5", 3, 2, digit('5')}, {"cmd6", "6", 3, 3, digit('6')}, {"cmdmulti", "X", 3, 4, op('*')},
        {"cmdper", "%", 3, 5, &CalculatorEngine::percent},
        {"cmdMS", "MS", 4, 0, &CalculatorEngine::memorystore}, {"cmd1", "1", 4, 1, digit('1')},
        {"cmd2", "2", 4, 2, digit('2')}, {"cmd3", "3", 4, 3, digit('3')}, {"cmdminus", "-", 4, 4, op('-')},
        {"cmdinv", "1/x", 4, 5, &CalculatorEngine::reciprocal},
        {"cmdMPlus", "M+", 5, 0, &CalculatorEngine::memoryadd}, {"cmd0", "0", 5, 1, digit('0')},
        {"cmdPlusMin", "+/-", 5, 2, &CalculatorEngine::plusminus}, {"cmddot", ".", 5, 3, &CalculatorEngine::point},
        {"cmdplus", "+", 5, 4, op('+')}, {"cmdequal", "=", 5, 5, op('=')},
    };
    for (const Key& k : keys) {
        auto* b = new QPushButton(QString::fromLatin1(k.caption), this);
        b->setObjectName(QString::fromLatin1(k.name));
        b->setFocusPolicy(Qt::NoFocus);
        // Push buttons in a QDialog are auto-default unless told otherwise; this keeps Enter from
        // being tied to one of them.
        b->setAutoDefault(false);
        grid->addWidget(b, k.row, k.column);
        m_buttons.insert(b->objectName(), b);
        // The action is copied because the key table is local and gone once the constructor
        // returns, while the connection lives on.
        const auto action = k.action;
        connect(b, &QPushButton::clicked, this, [this, action] { press([this, action] { action(m_engine); }); });
    }
    txtVal->setText(m_engine.display());
}

bool cCalculator::initForm(const std::optional<QVariant>&) {
    adjustSize();
    // The dialog itself takes the focus, as none of its widgets is meant to.
    setFocus();
    return true;
}

void cCalculator::showForm() { rt::ui::runModal(this); }

// The answer is stored before the dialog disappears.
void cCalculator::releaseForm() {
    Unload();
    hide();
}

// The old notice is cleared first and a new one shown last, so a message from this action stays
// up. The display is refreshed before it, so the user sees both together.
void cCalculator::press(const std::function<void()>& action) {
    rt::ui::clearWaitWindow();
    action();
    txtVal->setText(m_engine.display());
    lblMemory->setText(m_engine.memoryindicator());
    const QString notice = m_engine.takenotice();
    if (!notice.isEmpty()) rt::ui::waitWindow(notice);
}

void cCalculator::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const QString text = event->text();
    // Esc is handled here so that QDialog's own treatment of it, rejecting the dialog, does not
    // run.
    if (key == Qt::Key_Escape) {
        release();
        return;
    }
    if (key == Qt::Key_Backspace) return press([this] { m_engine.back(); });
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return press([this] { m_engine.operation(QLatin1Char('=')); });
    // Going by the typed text rather than the key code lets the main keyboard and the number pad
    // share these tests, whatever Shift state produced the character.
    if (text.size() == 1) {
        const QChar c = text.at(0);
        if (c.isDigit()) return press([this, c] { m_engine.typeddigit(c); });
        if (QStringLiteral("+-*/").contains(c)) return press([this, c] { m_engine.operation(c); });
        if (c == QLatin1Char('=')) return press([this] { m_engine.operation(QLatin1Char('=')); });
        if (c == QLatin1Char('.')) return press([this] { m_engine.point(); });
    }
    QDialog::keyPressEvent(event);
}

void cCalculator::closeEvent(QCloseEvent* event) {
    Unload();
    QDialog::closeEvent(event);
}

void cCalculator::Unload() {
    // Both releaseForm and closeEvent come here, and one closing may pass through both. The first
    // call decides the result; later ones leave ncalcresult alone, even if it has been read or
    // changed since.
    if (m_unloaded) return;
    m_unloaded = true;
    if (goApp) goApp->ncalcresult = m_engine.answer();
}
