/*
 * Decides in take() whether a form runs modal; activate() and release() then hold and return the
 * toolbars to match. take() must come before activate(), as modal starts false, and the destructor
 * releases too, in case release() was not called.
 */
#include "housing/tarvoformmode.h"

#include "controls/housingcontrols.h"
#include "core/app/doform.h"
#include "core/app/happlication.h"
#include "forms/cmodalform.h"

#include <QWidget>
#include <utility>

TarvoFormMode::~TarvoFormMode() { release(); }

bool TarvoFormMode::take(const QString& formclass, const QStringList& navigationmodal) {
    displayonly = displayOnlyHandOver() || (goApp && goApp->isdisplayonlyfor(formclass));
    // Without a housing application the form counts as opened from the menu.
    auto* app = housingApp();
    frommenu = !app || app->lisfrommenu;
    // One-shot: a form opened later from the menu is not taken for a navigation.
    if (app) app->lisfrommenu = true;
    const QString module = app ? app->cmodule.trimmed().toUpper() : QString();
    modal = displayonly || (!frommenu && navigationmodal.contains(module));
    return modal;
}

void TarvoFormMode::makedialog(QWidget* form) {
    form->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint);
}

void TarvoFormMode::activate(QWidget* form) {
    if (modal && !m_toolbarsoff) m_toolbarsoff = cModalForm::switchtoolbarsoff();
    for (aLabel* label : form->findChildren<aLabel*>()) label->setEnabled(true);
}

void TarvoFormMode::release() {
    // The flag is cleared as it is read, so a second release(), such as the destructor's, does not
    // give the toolbars back twice.
    if (std::exchange(m_toolbarsoff, false)) cModalForm::givetoolbarsback();
}
