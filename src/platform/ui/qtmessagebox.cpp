/*
 * Shows a box built from a style number and blocks until it is answered. MessageBoxStyle decides
 * the parts, two switches translate them to Qt's, and Box holds back Esc and close where the style
 * has no escape answer. The lists of answers and buttons run in parallel, so the clicked button's
 * index leads back to the answer number to return.
 */
#include "platform/ui/qtmessagebox.h"

#include "platform/ui/eventloop.h"
#include "platform/ui/messageboxstyle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace rt::ui {

namespace {

QMessageBox::StandardButton standardButton(int answer) {
    switch (answer) {
    case answer::Ok: return QMessageBox::Ok;
    case answer::Cancel: return QMessageBox::Cancel;
    case answer::Abort: return QMessageBox::Abort;
    case answer::Retry: return QMessageBox::Retry;
    case answer::Ignore: return QMessageBox::Ignore;
    case answer::Yes: return QMessageBox::Yes;
    case answer::No: return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon qtIcon(MessageBoxStyle::Icon icon) {
    switch (icon) {
    case MessageBoxStyle::Icon::None: return QMessageBox::NoIcon;
    case MessageBoxStyle::Icon::Stop: return QMessageBox::Critical;
    case MessageBoxStyle::Icon::Question: return QMessageBox::Question;
    case MessageBoxStyle::Icon::Exclamation: return QMessageBox::Warning;
    case MessageBoxStyle::Icon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// A box that can refuse to be dismissed: Windows offers no way out of a Yes/No question but
// its two buttons.
class Box : public QMessageBox {
public:
    explicit Box(bool dismissable, QWidget* parent) : QMessageBox(parent), m_dismissable(dismissable) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!m_dismissable && event->key() == Qt::Key_Escape) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        // A close is refused only while no button has been clicked, so that a choice made can
        // still close the box.
        if (!m_dismissable && !clickedButton()) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    bool m_dismissable;
};

} // namespace

int QtMessageBox::show(const QString& text, const QString& title, int style) {
    const MessageBoxStyle s = MessageBoxStyle::fromNumber(style);
    const int escape = s.escapeAnswer();
    Box box(escape != 0, QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setIcon(qtIcon(s.icon));
    if (escape == 0)
        box.setWindowFlag(Qt::WindowCloseButtonHint, false);

    const QList<int> answers = s.answers();
    QList<QAbstractButton*> buttons;
    for (int a : answers)
        buttons.append(box.addButton(standardButton(a)));
    // fromNumber() keeps defaultButton within answers(); for 292 it is 1, the No button.
    box.setDefaultButton(static_cast<QPushButton*>(buttons.at(s.defaultButton)));
    if (escape != 0)
        box.setEscapeButton(buttons.at(answers.indexOf(escape)));

    // The program's own nested loop, so that a cancelled program leaves the box too.
    int loop = 0;
    // loop stays 0 until runNested() hands over its id, and 0 means there is nothing to quit.
    QObject::connect(&box, &QDialog::finished, [&loop] {
        if (loop)
            EventLoop::quitNested(loop);
    });
    // show() does not make the box modal as exec() would, so modality is set here, before showing,
    // when it still takes effect.
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    EventLoop::runNested([&loop](int id) { loop = id; });
    loop = 0;
    const int index = buttons.indexOf(box.clickedButton());
    if (index >= 0)
        return answers.at(index);
    // No listed button was clicked: a box with an escape answer gives that one, the others their
    // default, No (7) for 292.
    return escape != 0 ? escape : s.defaultAnswer();
}

} // namespace rt::ui
