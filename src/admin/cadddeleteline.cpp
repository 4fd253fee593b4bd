/*
 * Adds and deletes rows of the detail cursor in the data session of the window the container sits
 * in, then refreshes the grid that shows them. Each action activates that session, selects the
 * detail cursor named before the point in cdetailalias, and works on the selected cursor. The add
 * path also reads the master's key, so that the new row belongs to the master's current record.
 */
#include "admin/cadddeleteline.h"

#include "core/basecontrols/ccommandbutton.h"
#include "core/data/cselect.h"
#include "forms/formcall.h"
#include "forms/recordstatus.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "core/data/recordprocs.h"
#include "core/procs/utility.h"
#include "core/strings/messages.h"
#include "core/strings/stringtables.h"

#include <QHBoxLayout>

namespace {

const rt::ClassRegistration registration("admin", "cadddeleteline", "ccontainer",
                                         [] { return new cadddeleteline; });

// "alias.field" as its two parts; the field is empty when there is no point.
std::pair<QString, QString> split(const QString& path) {
    // "v_Form.cproject" gives {"v_Form", "cproject"}, and "v_Form" alone gives {"v_Form", ""}.
    // Callers test the second part for being empty before they use it as a field name.
    const QString p = path.trimmed();
    const qsizetype dot = p.indexOf(QLatin1Char('.'));
    return dot < 0 ? std::pair{p, QString()} : std::pair{p.left(dot), p.mid(dot + 1)};
}

// Unlocks the screen however the click ends.
struct ScreenLock {
    ScreenLock() { LockScreen(true); }
    ~ScreenLock() { LockScreen(false); }
};

} // namespace

cadddeleteline::cadddeleteline(QWidget* parent) : ccontainerwidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    cmdAddLine = new cCommandButton(this);
    cmdAddLine->setObjectName(QStringLiteral("cmdAddLine"));
    cmdAddLine->setText(QStringLiteral("Add Line"));
    cmdDeleteLine = new cCommandButton(this);
    cmdDeleteLine->setObjectName(QStringLiteral("cmdDeleteLine"));
    cmdDeleteLine->setText(QStringLiteral("Delete Line"));
    layout->addWidget(cmdAddLine);
    layout->addWidget(cmdDeleteLine);
    connect(cmdAddLine, &QPushButton::clicked, this, &cadddeleteline::addclick);
    connect(cmdDeleteLine, &QPushButton::clicked, this, [this] { deleteline(); });
}

void cadddeleteline::addline() {
    // GetNewPrimaryKeyValue is given no cursor, so the session must be active and the row to be
    // keyed must be current in the selected cursor before this runs.
    rt::DataSession::Activation current(datasessionof(window()));
    GetNewPrimaryKeyValue();
}

void cadddeleteline::addclick() {
    ScreenLock lock;
    rt::DataSession& s = datasessionof(window());
    rt::DataSession::Activation current(s);
    const auto [detail, masterField] = split(cdetailalias);
    const auto [master, key] = split(cmainalias);
    const rt::Cursor* m = s.cursor(master);
    if (!s.cursor(detail) || !m) return;
    // A master without a current row, or a cmainalias without a field, gives the new line an empty
    // key instead of stopping the add.
    const rt::Value value = m->hasCurrentRow() && !key.isEmpty() ? m->value(key) : rt::Value(QString());
    CSelect guard(&s);
    guard.Init(detail);
    rt::Cursor& d = s.selected();
    // The order matters: the blank row must exist and be current before addline gives it its own
    // key, and the master's key is then written into that same row.
    d.appendBlank();
    addline();
    if (!masterField.isEmpty()) d.setValue(masterField, value);
    refreshgrid();
}

int cadddeleteline::deleteline() {
    ScreenLock lock;
    rt::DataSession& s = datasessionof(window());
    rt::DataSession::Activation current(s);
    const QString detail = split(cdetailalias).first;
    if (!s.cursor(detail)) return recordstatus::NothingDone;
    CSelect guard(&s);
    guard.Init(detail);
    rt::Cursor& d = s.selected();
    if (!d.hasCurrentRow()) return recordstatus::LastDeleted;
    d.deleteRow();
    int result = recordstatus::Done;
    // With lines A, B, C, deleting B moves on to C. Deleting C runs to the end of the cursor, and
    // the step back lands on B. If A was the only line, the step back meets the beginning of the
    // cursor, which is how LastDeleted is recognised.
    if (!d.eof()) d.skip(1);
    if (d.eof()) {
        d.skip(-1);
        if (d.bof()) result = recordstatus::LastDeleted;
    }
    refreshgrid();
    return result;
}

void cadddeleteline::refreshgrid() {
    QWidget* grid = parentWidget() ? parentWidget()->findChild<QWidget*>(cgridname.trimmed()) : nullptr;
    if (!grid) return;
    // Refresh is called by name because the grid is known here only as a QWidget. The lookup
    // covers the children of the container's parent, and without a match the row change stands but
    // nothing is redrawn.
    QMetaObject::invokeMethod(grid, "Refresh");
    grid->setFocus();
}
