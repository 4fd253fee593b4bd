#include "core/app/cmessage.h"

#include "core/app/cwaitmessage.h"
#include "core/strings/messages.h"
#include "platform/ui/mainwindow.h"

CMessage::CMessage(const QString& text, QObject* parent) : ccustom(parent) {
    if (auto* window = rt::ui::MainWindow::instance()) coldmessage = window->statusMessage();
    show(text);
}

CMessage::~CMessage() { show(coldmessage); }

void CMessage::show(const QString& text) {
    if (auto* window = rt::ui::MainWindow::instance()) window->setStatusMessage(text);
}

std::unique_ptr<QObject> makeMessage(const QString& text) {
    // Message objects take their text at creation, so they are made here rather than by the
    // class registry, which makes objects without arguments.
    const QString cls = GetMessageClass().toUpper();
    if (cls == QLatin1String("CWAITMESSAGE")) return std::make_unique<cwaitmessage>(text);
    if (cls == QLatin1String("CMESSAGE")) return std::make_unique<CMessage>(text);
    return nullptr;
}
