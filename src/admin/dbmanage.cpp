/*
 * Runs the "Manage Data" form, from the check that its tables can be opened to the packing of
 * tables and database. Load empties the form's session and stores the result of the check, Init
 * refuses to go on if it failed and otherwise fills the list, and the check boxes and the
 * selection together decide whether OK is enabled. OK leads to doactions, which sends each
 * selected alias through process and then packs the database. The work is done in the form's own
 * session, where a table is reopened exclusively before it is changed.
 */
#include "admin/dbmanage.h"

#include "core/app/cmessage.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/clistbox.h"
#include "core/data/cdataenvironment.h"
#include "core/data/cfreetablecursor.h"
#include "core/data/ctablebehavior.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/menusystem.h"
#include "platform/ui/services.h"
#include "core/strings/stringtables.h"
#include "core/procs/utility.h"
#include "core/strings/messages.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The local tables to maintain: the program's own free tables, and the housing database as the
// session's current database.
class LocalTablesEnvironment : public CDataEnvironment {
public:
    LocalTablesEnvironment() { cdefaultdatabasename = QStringLiteral("TARVO"); }
    void LoadCursors() override { aCursors = {QStringLiteral("ErrorLogTable"), QStringLiteral("RepoListTable")}; }
    bool Init(bool* plErrorOccured = nullptr) override {
        // The base class goes first, and if it fails no database is opened.
        if (!CDataEnvironment::Init(plErrorOccured)) return false;
        session().openDatabase(cdefaultdatabase);
        // The database is addressed by its file name without folder and last extension, so a file
        // TARVO.DBC would be selected as "TARVO". packdatabase later relies on this current
        // database.
        session().setCurrentDatabase(QFileInfo(cdefaultdatabase).completeBaseName());
        return true;
    }
};

// One class serves both free tables; the registrations below differ only in the file they pass.
class FreeTable : public CFreeTableCursor {
public:
    explicit FreeTable(const char* file) { CursorSource = QString::fromLatin1(file); }
};

// The opening check: every table to maintain is there and no other program holds it alone.
class TarvoFileOpen : public ccustom {
public:
    bool Init() override {
        for (const char* file : {"Errors.dbf", "METADATA\\REPOLIST.DBF"}) {
            const QString path = rt::fs::resolve(QString::fromLatin1(file));
            // A missing file is passed over and does not fail the check.
            if (!rt::fs::isFile(path)) continue;
            try {
                // Opened only as a test, and the result is dropped at once. The first table that
                // cannot be opened ends the check with false.
                rt::Cursor::freeTable(path);
            } catch (const rt::Error&) {
                rt::ui::waitWindow(QString::fromLatin1(file) + QStringLiteral(" is being used by some other user."),
                                   {.noWait = true});
                return false;
            }
        }
        return true;
    }
};

const rt::ClassRegistration registrations[] = {
    {"admin", "dbmanage", "cModalForm", [] { return new dbmanage(rt::ui::MainWindow::instance()); }},
    {"admin", "LocalTablesEnvironment", "CDataEnvironment", [] { return new LocalTablesEnvironment; }},
    {"admin", "ErrorLogTable", "CFreeTableCursor", [] { return new FreeTable("Errors.dbf"); }},
    {"admin", "RepoListTable", "CFreeTableCursor", [] { return new FreeTable("METADATA\\REPOLIST.DBF"); }},
    {"admin", "TarvoFileOpen", "ccustom", [] { return new TarvoFileOpen; }},
};

// A check box that passes the user's change on to the function given at construction, so the form
// needs no separate class for each box.
class Tick : public cCheckBox {
public:
    Tick(QWidget* parent, const char* name, const char* caption, std::function<void()> changed)
        : cCheckBox(parent), m_changed(std::move(changed)) {
        setObjectName(QString::fromLatin1(name));
        setText(QString::fromLatin1(caption));
    }
    void InteractiveChange() override { m_changed(); }

private:
    std::function<void()> m_changed;
};

} // namespace

dbmanage::dbmanage(QWidget* parent) : cModalForm(parent), oTableBehavior(std::make_unique<ctablebehavior>()) {
    setcaption(QStringLiteral("Manage Data"));
    cdataenvironment = QStringLiteral("LocalTablesEnvironment");
    auto* layout = new QHBoxLayout(this);
    lstTables = new clistbox(this);
    lstTables->setObjectName(QStringLiteral("lstTables"));
    lstTables->setSelectionMode(QAbstractItemView::MultiSelection);
    layout->addWidget(lstTables);
    auto* right = new QVBoxLayout;
    auto* actions = new QGroupBox(QStringLiteral("Table Actions"), this);
    auto* ticks = new QVBoxLayout(actions);
    chkPack = new Tick(actions, "chkPack", "Pack", [this] { packchanged(); });
    chkPackMemo = new Tick(actions, "chkPackMemo", "Pack Memo", [this] { refreshok(); });
    chkReindex = new Tick(actions, "chkReindex", "Reindex", [this] { refreshok(); });
    for (QWidget* w : std::initializer_list<QWidget*>{chkPack, chkPackMemo, chkReindex}) ticks->addWidget(w);
    right->addWidget(actions);
    chkPackDBC = new Tick(this, "chkPackDBC", "Pack Database", [this] { refreshok(); });
    chkAllFiles = new Tick(this, "chkAllFiles", "All files", [this] { allfileschanged(); });
    right->addWidget(chkPackDBC);
    right->addWidget(chkAllFiles);
    cmdOK = new cCommandButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setText(rt::ui::MenuSystem::qtText(QStringLiteral("\\<OK")));
    cmdOK->setDefault(true);
    // Nothing is ticked or selected yet; refreshok enables the button later.
    cmdOK->setEnabled(false);
    cmdCancel = new cCommandButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setText(QStringLiteral("Cancel"));
    right->addWidget(cmdOK);
    right->addWidget(cmdCancel);
    layout->addLayout(right);
    connect(lstTables, &QListWidget::itemSelectionChanged, this, &dbmanage::refreshok);
    // The form closes after doactions whatever its outcome, including a No to its question.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        doactions();
        hide();
        release();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        hide();
        release();
    });
}

// Defined here, where ctablebehavior is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
dbmanage::~dbmanage() = default;

void dbmanage::Load() {
    cModalForm::Load();
    // The session is emptied before the check opens the tables for its test.
    datasession().closeAll();
    std::unique_ptr<QObject> check = rt::ClassRegistry::instance().create(QStringLiteral("TarvoFileOpen"));
    auto* custom = qobject_cast<ccustom*>(check.get());
    // Load returns nothing, so the result waits in m_opened for Init. It is also false when the
    // registry gives no object of the expected type.
    m_opened = custom && custom->Init();
}

bool dbmanage::Init(const std::optional<QVariant>& parameter) {
    // m_opened is tested first, so the base Init does not run after a failed check.
    if (!m_opened || !cModalForm::Init(parameter)) return false;
    // Has to come before the list is filled, or the string tables would be offered for packing.
    closetables();
    const auto message = makeMessage(QStringLiteral("Loading table list..."));
    waitmode(true);
    QStringList aliases;
    // Only work areas 1 to 200 are looked at, and empty ones are skipped. The names are collected
    // first because area order is not alphabetical.
    for (int area = 1; area <= 200; ++area)
        if (const rt::Cursor* c = datasession().cursor(area)) aliases << c->alias();
    aliases.sort(Qt::CaseInsensitive);
    for (const QString& alias : aliases) lstTables->addRow({alias});
    // The file of each free table, for opening it again exclusively.
    if (oDataEnvironment)
        for (const QString& cls : oDataEnvironment->aCursors)
            if (const QObject* member = oDataEnvironment->member(QStringLiteral("o") + cls))
                m_files.insert(member->property("Alias").toString().toUpper(),
                               rt::fs::resolve(member->property("CursorSource").toString()));
    waitmode(false);
    return true;
}

// Each table is closed only if it is open, so calling this again does nothing.
void dbmanage::closetables() {
    for (const char* alias : {"appincl", "strings"})
        if (datasession().cursor(QString::fromLatin1(alias))) datasession().close(QString::fromLatin1(alias));
}

void dbmanage::refreshok() {
    const bool action = chkPack->isChecked() || chkPackMemo->isChecked() || chkReindex->isChecked();
    const bool tables = chkAllFiles->isChecked() || !lstTables->selectedItems().isEmpty();
    // Pack Database is enough by itself, while a table action also needs a table: Pack with no
    // selection leaves OK disabled, and so does a selection with no action.
    cmdOK->setEnabled(chkPackDBC->isChecked() || (action && tables));
}

// Ticking Pack ticks and locks the other two boxes. Unticking it unlocks them but leaves them
// ticked, so the user has to clear them by hand.
void dbmanage::packchanged() {
    if (chkPack->isChecked()) {
        chkPackMemo->setChecked(true);
        chkReindex->setChecked(true);
    }
    chkPackMemo->setEnabled(!chkPack->isChecked());
    chkReindex->setEnabled(!chkPack->isChecked());
    refreshok();
}

void dbmanage::allfileschanged() {
    // Unticking clears the whole selection, including rows chosen by hand before All files was
    // ticked.
    if (chkAllFiles->isChecked()) lstTables->selectAll();
    else lstTables->clearSelection();
    lstTables->setEnabled(!chkAllFiles->isChecked());
    // Called directly because the list signals only a real change: if every row was already
    // selected, selectAll changes nothing and OK would keep its old state.
    refreshok();
}

void dbmanage::doactions() {
    if (!YesNo(GetString(QStringLiteral("TAKELONG_LOC")) + QLatin1Char(' ') + GetString(QStringLiteral("AREYOUSURE_LOC")),
               36))
        return;
    waitmode(true);
    // Keeps the form's session active until the method ends. The table actions take no arguments,
    // so they depend on the current session and its selected table.
    rt::DataSession::Activation current(datasession());
    // The result of process is not used, so a table that fails does not stop the ones after it.
    // The database comes last, after the tables.
    for (int i = 0; i < lstTables->count(); ++i)
        if (lstTables->item(i)->isSelected()) process(lstTables->item(i)->text().trimmed());
    if (chkPackDBC->isChecked()) packdatabase();
    waitmode(false);
}

// Returns true once the ticked actions have run and the table is closed, and false if the alias is
// not open or cannot be had exclusively.
bool dbmanage::process(const QString& alias) {
    rt::DataSession& s = datasession();
    rt::Cursor* c = s.cursor(alias);
    if (!c) return false;
    // Read now because c must not be used once the alias is closed; the table is reopened in the
    // same area.
    const int area = c->workArea();
    if (!c->isExclusive()) {
        // The key is in capitals, as Init stored it. An alias that did not come from the
        // environment's cursors has no entry and gives an empty string.
        const QString file = m_files.value(alias.toUpper());
        try {
            // Thrown so that an alias without a known file gets the same message as a table in
            // use. This happens before the close, so such a table stays open.
            if (file.isEmpty()) throw rt::Error(rt::errc::NotATable, QStringLiteral("Not a table"), alias);
            // The shared cursor has to go first, or the form's own hold on the file could block
            // the exclusive open. If that open fails, the alias stays closed.
            s.close(alias);
            s.open(rt::Cursor::freeTable(file, true), alias, area);
        } catch (const rt::Error&) {
            rt::ui::beep();
            rt::ui::messageBox(alias + GetString(QStringLiteral("FILEINUSE_LOC")) + QStringLiteral("\r\n\r\n") +
                                   GetString(QStringLiteral("NOTMANAGED_LOC")),
                               48, appName());
            return false;
        }
    }
    // Makes this table the one the table actions work on.
    s.select(alias);
    // Runs one action with its own message, which names the table and is held in a variable while
    // the action runs.
    const auto step = [&](const char* key, void (ctablebehavior::*action)()) {
        const auto message = makeMessage(GetString(QString::fromLatin1(key)) + alias);
        (oTableBehavior.get()->*action)();
    };
    // With Pack ticked the other two boxes are ticked as well, but exactly two steps run: pack,
    // then reindex. Without Pack each box adds its own step, the memo before the index.
    if (chkPack->isChecked()) {
        step("PACKMSG_LOC", &ctablebehavior::pack);
        step("REINDEXMSG_LOC", &ctablebehavior::reindex);
    } else {
        if (chkPackMemo->isChecked()) step("PACKMEMOMSG_LOC", &ctablebehavior::packmemo);
        if (chkReindex->isChecked()) step("REINDEXMSG_LOC", &ctablebehavior::reindex);
    }
    s.close(alias);
    return true;
}

void dbmanage::packdatabase() {
    rt::DataSession& s = datasession();
    rt::Database* db = s.currentDatabase();
    if (!db) return;
    // The path is copied before the database is closed, since db may not be valid afterwards.
    const QString file = db->file();
    // The session's own hold is given up first, as it could stand in the way of the exclusive
    // open.
    s.closeDatabase(db->name());
    try {
        // The exclusive hold lasts only for this block and has ended before an error is shown.
        auto exclusive = rt::Database::open(file, rt::Database::Exclusive);
        exclusive->connection().execute(QStringLiteral("VACUUM"));
    } catch (const rt::Error& e) {
        // Two error numbers mean that the database is held elsewhere and get a plain sentence.
        // Others, including a failure of the VACUUM itself, show number and message, the number
        // padded to ten places: 1705 gets six spaces before it.
        const QString text = e.number() == rt::errc::FileAccessDenied || e.number() == rt::errc::DatabaseInUse
                                 ? QStringLiteral("Error while opening Database exclusive. Make sure no other user is using the system")
                                 : QStringLiteral("ERROR : ") + QString::number(e.number()).rightJustified(10, QLatin1Char(' ')) +
                                       QStringLiteral(" MESSAGE : ") + e.message();
        rt::ui::messageBox(text, 16, appName());
    }
}
