/*
 * Opens free tables in the default data session and shows the current work area in an editable
 * grid. The two actions share nothing but that session: usefile leaves its table selected, and
 * browse takes whatever is selected at that moment. A table can therefore be browsed without being
 * opened here first.
 */
#include "admin/cbrowrecords.h"

#include "core/basecontrols/ccommandbutton.h"
#include "core/data/ccursoreditmodel.h"
#include "platform/data/datasession.h"
#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"
#include "platform/ui/menusystem.h"
#include "platform/ui/services.h"

#include <QDialog>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const rt::ClassRegistration registration("admin", "cbrowrecords", "cModalForm", [] { return new cbrowrecords; });

cCommandButton* button(QWidget* parent, const char* name, const char* caption, int y) {
    auto* b = new cCommandButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    // The captions carry their hot key as "\<" before the letter, which qtText turns into the form
    // Qt buttons take.
    b->setText(rt::ui::MenuSystem::qtText(QString::fromLatin1(caption)));
    b->setGeometry(20, y, 120, 28);
    return b;
}
} // namespace

cbrowrecords::cbrowrecords(QWidget* parent) : cModalForm(parent) {
    setcaption(QStringLiteral("Record Maintanace Screen"));
    ctoolbar.clear();
    resize(160, 130);
    cmdSelect = button(this, "cmdSelect", "\\<Use File", 10);
    cmdBrow = button(this, "cmdBrow", "\\<Browse", 48);
    cmdClose = button(this, "cmdClose", "\\<Close", 86);
    connect(cmdSelect, &QPushButton::clicked, this, [this] { usefile(); });
    connect(cmdBrow, &QPushButton::clicked, this, [this] { browse(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { release(); });
}

void cbrowrecords::usefile() {
    const std::optional<QString> file =
        rt::ui::openFile({.extensions = QStringLiteral("dbf"), .caption = QStringLiteral("Use File")});
    if (!file) return;
    rt::DataSession& s = rt::DataSession::defaultSession();
    // Resolving, reading or opening the file may throw an rt::Error, which ends as a message.
    // Since select runs only after open has succeeded, the current work area then stays as it was.
    try {
        std::unique_ptr<rt::Cursor> table = rt::Cursor::freeTable(rt::fs::resolve(*file));
        // The alias must be unique in the session: if CUSTOMER is taken, CUSTOMER_2 is tried, then
        // CUSTOMER_3, until one is free.
        QString alias = table->source();
        // A table of that name already open keeps its area; this one takes a free one.
        for (int n = 2; s.cursor(alias); ++n) alias = table->source() + QStringLiteral("_%1").arg(n);
        s.select(s.open(std::move(table), alias));
    } catch (const rt::Error& e) {
        rt::ui::messageBox(e.message(), 48);
    }
}

void cbrowrecords::browse() {
    rt::DataSession& s = rt::DataSession::defaultSession();
    rt::Cursor* c = s.cursor(s.selectedArea());
    if (!c) {
        rt::ui::messageBox(QStringLiteral("No table is open in the current work area"), 48);
        return;
    }
    // The window lives on the stack and owns the layout, grid and model, so all of them go when
    // browse returns. The cursor belongs to the session and stays open.
    QDialog window(this);
    window.setWindowTitle(c->alias());
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new QTableView(&window);
    grid->setObjectName(QStringLiteral("grdBrowse"));
    auto* rows = new ccursoreditmodel(&window);
    rows->setSource(&s, c->alias());
    QStringList fields;
    for (const rt::FieldInfo& f : c->fields()) fields << f.name;
    rows->setFields(fields);
    grid->setModel(rows);
    layout->addWidget(grid);
    window.resize(600, 400);
    // This must come before exec, which does not return until the window is closed.
    emit browseopened(&window);
    window.exec();
}
