/*
 * Turns an array of texts into a row of answer buttons and hands the number of the one clicked
 * back through goApp. The constructor makes the full set of buttons once, and Init labels, places
 * and shows as many as the array needs. A click stores its number in nreturnvalue and releases the
 * form, and Destroy copies that number to goApp, where the caller reads it.
 */
#include "admin/caskuserchoice.h"

#include "core/app/capplication.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/clabel.h"
#include "platform/object/classregistry.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/services.h"

namespace {
const rt::ClassRegistration registration("admin", "cAskUserChoice", "cModalForm",
                                         [] { return new cAskUserChoice(rt::ui::MainWindow::instance()); });

QVariantList itemsOf(const std::optional<QVariant>& parameter) {
    if (!parameter) return {};
    // The array may come as a pointer to the caller's list or as a list by value; a null pointer
    // falls through to the plain conversion.
    if (parameter->canConvert<QVariantList*>())
        if (const QVariantList* list = parameter->value<QVariantList*>()) return *list;
    return parameter->toList();
}
} // namespace

cAskUserChoice::cAskUserChoice(QWidget* parent) : cModalForm(parent) {
    setcaption(QStringLiteral("cAskUserChoice"));
    // No close box; Esc still closes it as it does every form, without a choice.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(400, 130);
    lblMessage = new cLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setEnabled(false);
    lblMessage->setGeometry(10, 10, 380, 60);
    for (int n = 1; n <= nmaxbuttons; ++n) {
        auto* b = new cCommandButton(this);
        b->setObjectName(QStringLiteral("cmdOption%1").arg(n));
        b->setGeometry(0, 85, 84, 27);
        connect(b, &QPushButton::clicked, this, [this, n] {
            // The number has to be stored before release, because Destroy passes on whatever
            // nreturnvalue holds, and that is 0 without a click.
            nreturnvalue = n;
            hide();
            release();
        });
        buttons << b;
    }
}

bool cAskUserChoice::Init(const std::optional<QVariant>& parameter) {
    if (!cModalForm::Init(parameter)) return false;
    const QVariantList items = itemsOf(parameter);
    // The caption and the message take the first two places, so an array of 4 items means 2
    // buttons.
    nbuttoncount = int(items.size()) - 2;
    // The old answer is cleared before the count is checked, so a dialog refused for too many
    // options also leaves 0.
    if (goApp) goApp->uparameter1 = 0;
    if (nbuttoncount > nmaxbuttons) {
        rt::ui::messageBox(QStringLiteral("Options can not exceed : ") +
                               QString::number(nmaxbuttons).rightJustified(10, QLatin1Char(' ')),
                           0);
        return false;
    }
    setcaption(items.value(0).toString());
    lblMessage->setText(items.value(1).toString());
    const int width = buttons.first()->width();
    // In a form 400 wide, two buttons of 84 with a gap of 10 take 178, so the first starts at (400
    // - 178) / 2 = 111 and the second at 111 + 94 = 205.
    int left = (this->width() - (width * nbuttoncount + nspacebetweenbuttons * (nbuttoncount - 1))) / 2;
    for (int n = 1; n <= nmaxbuttons; ++n) {
        cCommandButton* b = buttons[n - 1];
        b->setVisible(n <= nbuttoncount);
        if (n > nbuttoncount) continue;
        b->setText(items.value(n + 1).toString());
        b->move(left, b->y());
        left += width + nspacebetweenbuttons;
    }
    return true;
}

void cAskUserChoice::Destroy() {
    if (goApp) goApp->uparameter1 = nreturnvalue;
    cModalForm::Destroy();
}
