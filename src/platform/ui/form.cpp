/*
 * Keeps the open forms in one list, the latest activated at the end, and shows a window modally by
 * tying it to a nested event loop. The tie is a ModalWatch made as the window's child, so hiding,
 * closing or destroying the window ends the loop and lets runModal return.
 */
#include "platform/ui/form.h"

#include "platform/ui/eventloop.h"
#include "platform/ui/screenfit.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace rt::ui {

namespace {
QList<Form*>& forms() {
    static QList<Form*> list;
    return list;
}

// Ends a nested loop when its window is hidden, closed or destroyed.
class ModalWatch : public QObject {
public:
    ModalWatch(QWidget* window, int id) : QObject(window), m_id(id) {
        window->installEventFilter(this);
    }
    ~ModalWatch() override { EventLoop::quitNested(m_id); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Close)
            EventLoop::quitNested(m_id);
        return false;
    }

private:
    int m_id;
};
} // namespace

Form::Form() { forms().append(this); }
Form::~Form() { forms().removeAll(this); }

void Form::release() {
    // Taken off the list first, so the form no longer counts as open while releaseForm runs.
    forms().removeAll(this);
    releaseForm();
}

QList<Form*> Form::openForms() { return forms(); }

void Form::activate(Form* form) {
    if (!forms().contains(form)) return;
    forms().removeAll(form);
    forms().append(form);
}

Form* Form::activeForm() {
    // Searched from the end: with forms A and B and then a toolbar in the list, B is the answer.
    for (auto it = forms().crbegin(); it != forms().crend(); ++it)
        if (!(*it)->isToolbar()) return *it;
    return nullptr;
}

bool Form::isOpen(const Form* form) { return forms().contains(const_cast<Form*>(form)); }

void runModal(QWidget* window) {
    QPointer<QWidget> guard(window);
    window->setWindowModality(Qt::ApplicationModal);
    fitOnScreen(window);
    EventLoop::runNested([&](int id) {
        auto* watch = new ModalWatch(window, id);
        window->show();
        // A window that never became visible may send no Hide event; deleting the watch ends the
        // wait through its destructor before the loop starts.
        if (!window->isVisible()) delete watch;
    });
    if (guard) {
        for (QObject* child : guard->children())
            if (dynamic_cast<ModalWatch*>(child)) delete child;
    }
}

} // namespace rt::ui
