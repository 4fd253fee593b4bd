/*
 * Builds the application toolbar from a table: the constructor walks kMembers in order, adding a
 * separator or a button for each row and giving each button the action its row calls for.
 */
#include "forms/maintoolbar.h"

#include "core/app/capplication.h"
#include "core/app/doform.h"
#include "forms/cadmintoolbarbutton.h"
#include "platform/object/classregistry.h"

namespace {

// The factory runs Init itself, so a bar created by class name arrives initialised; code that
// constructs MainToolbar directly must call Init.
const rt::ClassRegistration registration("forms", "MainToolbar", "cadmintoolbar", [] {
    auto* bar = new MainToolbar;
    bar->Init();
    return bar;
});

struct ButtonRow {
    const char* name;
    const char* picture;
    const char* tip;
    const char* text;
    const char* form; // the wizard it opens; none for Exit
    bool shown;
};

const ButtonRow kMembers[] = {
    {"cmdVelkar", "velkarsmall.bmp", "Velkar", "", "VelkarForm", true},
    {"Separator1", nullptr, nullptr, nullptr, nullptr, true},
    {"cmdDrumsey", "crashsmall.bmp", "Drumsey", "", "DrumseyForm", true},
    {"Separator2", nullptr, nullptr, nullptr, nullptr, true},
    {"cmdHelmetUse", "certi.bmp", "Zovave Daz", "", "HelmetUseForm", false},
    {"Separator3", nullptr, nullptr, nullptr, nullptr, true},
    {"cmdExit", "exit.bmp", "Exit", "Exit", nullptr, true},
};

} // namespace

MainToolbar::MainToolbar(QWidget* parent) : cadmintoolbar(parent) {
    for (const ButtonRow& m : kMembers) {
        // A null tip is what marks a row as a separator; its other text fields are null too and
        // are not read.
        if (!m.tip) {
            addseparatorto(QString::fromLatin1(m.name));
            continue;
        }
        auto* b = new cadmintoolbarbutton;
        b->setObjectName(QString::fromLatin1(m.name));
        b->setToolTip(QString::fromLatin1(m.tip));
        b->ctext = QString::fromLatin1(m.text);
        b->setgraphic(QString::fromLatin1(m.picture));
        if (m.form) {
            const QString form = QString::fromLatin1(m.form);
            b->onclick = [form] {
                DoForm(form);
                return 0;
            };
        } else {
            // goApp is tested at the click, not when the bar is built.
            b->onclick = [] {
                if (goApp) goApp->cleanup();
                return 0;
            };
        }
        addbutton(b);
        // Comes after addbutton because the action is looked up among the bar's members by the
        // button's object name. Hiding goes through that action, and a missing one leaves the
        // button disabled only.
        if (!m.shown) {
            b->setEnabled(false);
            if (QAction* action = memberaction(b->objectName())) action->setVisible(false);
        }
    }
}
