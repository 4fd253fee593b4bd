/*
 * Builds a small dialog of a logo, two texts and two buttons, and turns the way it is left into
 * one boolean. The buttons, Esc and the close box all end in answer(), which stores the boolean in
 * goSetup and releases the form. The caller therefore reads the result from goSetup, not from the
 * form.
 */
#include "controls/exitform.h"

#include "core/app/picturefile.h"
#include "core/settings/csetup.h"
#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/menusystem.h"
#include "platform/ui/picture.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const rt::ClassRegistration registration("controls", "ExitForm", "cModalForm",
                                         [] { return new ExitForm; });

QFrame* line(QWidget* parent) {
    auto* l = new QFrame(parent);
    l->setFrameShape(QFrame::HLine);
    return l;
}
} // namespace

ExitForm::ExitForm(QWidget* parent) : cModalForm(parent) {
    setcaption(QStringLiteral("Exit"));
    // Centred on the screen each time, not where it was last.
    lsaveposition = false;
    auto* layout = new QVBoxLayout(this);
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("imgLogo"));
    const QString picture = pictureFile(QStringLiteral("..\\graphics\\vexoabt.bmp"));
    // Without the picture file the label stays empty and the dialog works all the same.
    if (rt::fs::isFile(picture)) logo->setPixmap(rt::ui::picture(picture));
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addWidget(line(this));
    auto* thanks = new QLabel(QStringLiteral("Thank You For Using Vexo's Tarvo Software"), this);
    thanks->setObjectName(QStringLiteral("Alabel1"));
    auto* quit = new QLabel(QStringLiteral("Quit Application?"), this);
    quit->setObjectName(QStringLiteral("Alabel2"));
    layout->addWidget(thanks, 0, Qt::AlignHCenter);
    layout->addWidget(quit, 0, Qt::AlignHCenter);
    layout->addWidget(line(this));
    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton(rt::ui::MenuSystem::qtText(QStringLiteral("\\<OK")), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // An auto-default button becomes the dialog's default while it has the focus; turning that off
    // leaves Cancel as the default.
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(rt::ui::MenuSystem::qtText(QStringLiteral("\\<Cancel")), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setDefault(true);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] { answer(true); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { answer(false); });
}

bool ExitForm::Init(const std::optional<QVariant>& parameter) {
    // The size has to be settled first, since centring uses it: on a screen of 1920 by 1080, a
    // form of 300 by 200 goes to 959 - 149 = 810, 539 - 99 = 440.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    if (!cModalForm::Init(parameter)) return false;
    cmdCancel->setFocus();
    return true;
}

void ExitForm::answer(bool quit) {
    // Set before release(), so that a close event that follows does not count as Cancel and
    // overwrite a true answer.
    m_answered = true;
    // Without goSetup the answer is dropped, but the form still goes.
    if (goSetup) goSetup->lPromptOnExit = quit;
    release();
}

void ExitForm::closeEvent(QCloseEvent* event) {
    if (!m_answered) answer(false);
    cModalForm::closeEvent(event);
}

void ExitForm::KeyPress(int nKeyCode, int nShiftAltCtrl) {
    if (nKeyCode == 27) {
        nodefault();
        // Clicking the button sends Esc down the same path as the mouse.
        cmdCancel->click();
        return;
    }
    cModalForm::KeyPress(nKeyCode, nShiftAltCtrl);
}
