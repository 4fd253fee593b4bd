/*
 * Lays out one column of buttons from a small table and gives it to two different form classes,
 * both registered by name so that they can be made from the class registry. A click either opens
 * the wizard named in the button's table row or, where the row names none, runs the application's
 * cleanup.
 */
#include "analysis/startmenuforms.h"

#include "analysis/aqvcontrols.h"
#include "core/app/capplication.h"
#include "core/app/doform.h"
#include "platform/object/classregistry.h"
#include "platform/ui/mainwindow.h"

#include <QVBoxLayout>

namespace {
const rt::ClassRegistration regMenu("analysis", "menuform", "cEntryForm", [] { return new menuform; });
// The main window is passed as parent, so Qt deletes this form along with it; menuform is made
// without a parent.
const rt::ClassRegistration regQvMenu("analysis", "qvmenuform", "form",
                                      [] { return new qvmenuform(rt::ui::MainWindow::instance()); });
} // namespace

void addstartmenubuttons(QWidget* form) {
    auto* layout = new QVBoxLayout(form);
    const struct {
        const char* name;
        const char* caption;
        const char* wizard; // none: Exit
    } buttons[] = {{"cmdVelkar", "Velkar", "VelkarForm"},
                   {"cmdDrumsey", "Drumsey", "DrumseyForm"},
                   {"cmdHelmetUse", "Zovave Daz", "HelmetUseForm"},
                   {"cmdExit", "Exit", nullptr}};
    for (const auto& b : buttons) {
        auto* button = new aqvcommandbutton(form);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setText(QString::fromLatin1(b.caption));
        layout->addWidget(button);
        const QString wizard = b.wizard ? QString::fromLatin1(b.wizard) : QString();
        // The name is captured by value because the table is gone once this function returns. With
        // form as the context object, the connection ends when the form is destroyed.
        QObject::connect(button, &QPushButton::clicked, form, [wizard] {
            if (!wizard.isEmpty()) DoForm(wizard);
            else if (goApp) goApp->cleanup();
        });
    }
}

menuform::menuform(QWidget* parent) : cEntryForm(parent) {
    setcaption(QString());
    setmodal(true);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    ctoolbar.clear();
    addstartmenubuttons(this);
}

qvmenuform::qvmenuform(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Form3"));
    addstartmenubuttons(this);
}
