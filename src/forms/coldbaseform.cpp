/*
 * Takes a form from loading to closing, with its session settings, data environment, toolbar and
 * window position. Init takes over the loaded environment, creates the toolbar and enters a form
 * that is not modal in the application's collection and window list; Destroy undoes those entries
 * and saves the position. Activate and Deactivate show and hide the toolbar in between. The
 * application object, main window and toolbar may each be absent, so they are tested before use.
 */
#include "forms/coldbaseform.h"

#include "core/app/capplication.h"
#include "core/app/ccollection.h"
#include "core/data/cdeloader.h"
#include "core/settings/csetup.h"
#include "forms/ctoolbar.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/menusystem.h"
#include "core/app/mainmenusystem.h"

namespace {
const rt::ClassRegistration registration("forms", "coldbaseform", "form", [] { return new coldbaseform; });
} // namespace

coldbaseform::coldbaseform(QWidget* parent) : CBaseForm(parent) {
    setWindowTitle(QStringLiteral("CBaseForm"));
}

std::unique_ptr<CDELoader> coldbaseform::createloader() {
    auto loader = std::make_unique<CDELoader>();
    loader->clogenvironment.clear(); // no change-log environment
    return loader;
}

void coldbaseform::Load() {
    rt::SessionSettings& s = datasession().settings();
    s.hideDeleted = true;
    if (goSetup) {
        s.dateFormat = goSetup->csetdate;
        if (goSetup->lcentury) s.century = true;
    }
}

bool coldbaseform::Init(const std::optional<QVariant>&) {
    if (CBaseForm* opener = activeform(); opener && opener != this && opener->toolbar()) opener->toolbar()->hide();
    // The environment is taken from the loader before the loader is released, and requery runs
    // only once the form holds it. Without a loaded environment all three steps are skipped.
    if (oDELoader && oDELoader->oDataEnvironment) {
        oDataEnvironment = oDELoader->oDataEnvironment;
        oDELoader.reset();
        requery();
    }
    createtoolbar();
    if (lsaveposition) restoreposition();
    // Destroy makes the same test before removing the form, so the two conditions must stay in
    // step.
    if (!ismodal()) {
        if (CReferenceCollection* forms = goApp ? goApp->oForms() : nullptr) {
            initmultipleinstance();
            forms->add(this);
        }
        addwindowbar();
    }
    return true;
}

void coldbaseform::Activate() {
    if (auto* window = rt::ui::MainWindow::instance()) window->setStatusMessage(caption());
    if (otoolbar) otoolbar->show();
}

void coldbaseform::Deactivate() {
    if (otoolbar) otoolbar->hide();
}

void coldbaseform::Destroy() {
    if (m_destroyed) return;
    m_destroyed = true;
    hide();
    if (auto* window = rt::ui::MainWindow::instance()) window->setStatusMessage(QString());
    if (!ismodal() && goApp && goApp->oForms()) goApp->oForms()->remove(objectName());
    // Inside this class ctoolbar is the toolbar's name as text, not the type. With an empty name
    // the toolbar is left alone here.
    if (!ctoolbar.trimmed().isEmpty()) {
        if (goApp && goApp->oToolbars()) goApp->oToolbars()->remove(ctoolbar.trimmed());
        if (otoolbar) {
            // Destroy saves the bar's position; the destructor calls it again, which then does
            // nothing.
            otoolbar->Destroy();
            delete otoolbar.data();
        }
    }
    saveposition();
    if (nbarnumber != 0)
        if (rt::ui::MainWindow::instance()) mainMenuSystem().removeBar(QStringLiteral("window"), nbarnumber);
}

void coldbaseform::saveposition(const QString& key) {
    if (!lsaveposition || !goApp) return;
    QString entry = key.isEmpty() ? caption() : key;
    // Only a caption is shortened, never a key that was passed in. With nformnumber 2, a caption
    // ending in the separator and "2" loses both, so numbered instances share one entry; an ending
    // of "3" would stay.
    const qsizetype cut = key.isEmpty() ? entry.lastIndexOf(cformnumberseparator) : -1;
    if (cut > 0 && nformnumber > 0 && entry.mid(cut + cformnumberseparator.size()) == QString::number(nformnumber))
        entry = entry.left(cut);
    if (entry.isEmpty()) return;
    // Top comes before left: a form at x 340 and y 120 is stored as "120,340".
    QString value = QStringLiteral("%1,%2").arg(y()).arg(x());
    if (windowState() & Qt::WindowMinimized) value = QStringLiteral("MINIMIZED");
    else if (windowState() & Qt::WindowMaximized) value = QStringLiteral("MAXIMIZED");
    goApp->setsetting(QStringLiteral("Window Positions"), entry, rt::Value(value));
}

void coldbaseform::refreshform(const QString& tcEofBof) {
    // If the caller has already switched updates off, they stay off, so a nested call does not end
    // the caller's hold early.
    const bool held = !updatesEnabled();
    if (!held) setUpdatesEnabled(false);
    update();
    refreshcontrols();
    if (otoolbar) otoolbar->Refresh(tcEofBof);
    if (!held) setUpdatesEnabled(true);
}
