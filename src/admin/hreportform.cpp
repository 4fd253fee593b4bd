/*
 * Turns an entry picked from a catalogue cursor into a laid-out document and sends it to a window,
 * a printer or a text file. Load has to succeed first: it extends the search path, opens the
 * catalogue and fills m_allowed, and Init refuses without it. Later choices pass through
 * chooseentry, which keeps the catalogue's record, the description and the visible panel on the
 * same entry. run relies on the session's selected work area: the query leaves its result there,
 * and the rows are copied from it, laid out and handed to the chosen output.
 */
#include "admin/hreportform.h"

#include "admin/useraccess.h"
#include "core/app/capplication.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/ceditbox.h"
#include "core/basecontrols/clabel.h"
#include "core/basecontrols/clistbox.h"
#include "core/basecontrols/coptiongroup.h"
#include "core/basecontrols/ctextbox.h"
#include "core/procs/utility.h"
#include "core/strings/messages.h"
#include "core/strings/stringtables.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/fs/atomicwrite.h"
#include "platform/fs/paths.h"
#include "platform/fs/searchpath.h"
#include "platform/object/classregistry.h"
#include "platform/report/printerdialog.h"
#include "platform/report/reportengine.h"
#include "platform/report/reportlayoutparser.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reportprinter.h"
#include "platform/report/reporttextwriter.h"
#include "platform/report/rowlist.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/menusystem.h"
#include "platform/ui/messageboxstyle.h"
#include "platform/ui/services.h"
#include "platform/value/datetext.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kCatalogue = QStringLiteral("repolist");

// An option group whose every choice the form hears.
class Options : public coptiongroup {
public:
    using coptiongroup::coptiongroup;
    // Choices by the user and values set in code both end in changed(), so the form reacts alike
    // to either.
    void InteractiveChange() override { changed(); }
    void ProgrammaticChange() override { changed(); }
    std::function<void()> m_changed;

private:
    void changed() {
        if (m_changed) m_changed();
    }
};

class ReportList : public clistbox {
public:
    ReportList(hreportform* form, QWidget* parent) : clistbox(parent), m_form(form) {}
    void InteractiveChange() override { m_form->chooseentry(); }
    void GotFocus() override {
        rt::Cursor* c = m_form->datasession().cursor(kCatalogue);
        if (c && c->recCount() == 0) {
            rt::ui::beep();
            rt::ui::messageBox(GetString(QStringLiteral("NOREPORTSAVAILABLE_LOC")), 48, appName());
        }
    }

private:
    hreportform* m_form;
};

// The order of the captions fixes the option values, counted from 1: with three captions, the last
// one is value 3. Code that tests the group's value depends on that order.
coptiongroup* options(QWidget* parent, const char* name, std::initializer_list<const char*> captions,
                      std::function<void()> changed) {
    auto* group = new Options(parent);
    group->setObjectName(QString::fromLatin1(name));
    group->setButtonCount(int(captions.size()));
    int n = 0;
    for (const char* c : captions) group->button(++n)->setText(rt::ui::MenuSystem::qtText(QString::fromLatin1(c)));
    // The first option is set before the callback is attached. The callbacks read form members
    // that the constructor has not assigned yet, so they must not run at this point.
    group->setValue(rt::Value(1.0, 0));
    group->m_changed = std::move(changed);
    return group;
}

// The rows of the cursor that pass its filter, in its order, as values.
rt::RowList rowsOf(const rt::Cursor& c) {
    QStringList names;
    for (const rt::FieldInfo& f : c.fields()) names << f.name;
    rt::RowList rows(names);
    // Values are copied in the order of the field names above, so column i of a row belongs to
    // name i. The copy no longer depends on the cursor's position.
    for (int recNo : c.visibleRecNos()) {
        QList<rt::Value> values;
        for (int i = 0; i < c.fields().size(); ++i) values << c.valueAt(recNo, i);
        rows.append(values);
    }
    return rows;
}

} // namespace

hreportform::hreportform(QWidget* parent) : cModalForm(parent) {
    setcaption(QStringLiteral("Reports / Listings"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    opgOutputType = options(this, "opgOutputType", {"R\\<eports", "\\<Listings"}, [this] {
        choosetype(opgOutputType->value().toInt());
    });
    left->addWidget(opgOutputType);
    lstReport = new ReportList(this, this);
    lstReport->setObjectName(QStringLiteral("lstReport"));
    // The list shows the full name from column 1, but its value is taken from column 2, the short
    // name. selectedentry depends on this.
    lstReport->BoundColumn = 2;
    left->addWidget(lstReport);
    edtDesc = new ceditbox(this);
    edtDesc->setObjectName(QStringLiteral("edtDesc"));
    edtDesc->setReadOnly(true);
    left->addWidget(edtDesc);
    layout->addLayout(left);
    auto* right = new QVBoxLayout;
    panelarea = new QWidget(this);
    panelarea->setObjectName(QStringLiteral("panelarea"));
    // The panel area gets its layout here, so a derived form can add panels to it at once.
    new QVBoxLayout(panelarea);
    right->addWidget(panelarea);
    auto* output = new QGridLayout;
    auto* destination = new cLabel(this);
    destination->setText(QStringLiteral(" Output Destination"));
    output->addWidget(destination, 0, 0, 1, 2);
    opgOutput = options(this, "opgOutput", {"Print Pre\\<view", "Send to \\<Printer", "Send to \\<File"},
                        [this] { outputchanged(); });
    output->addWidget(opgOutput, 1, 0, 1, 2);
    auto* copies = new cLabel(this);
    copies->setText(QStringLiteral("No. of Copies "));
    txtCopies = new ctextbox(this);
    txtCopies->setObjectName(QStringLiteral("txtCopies"));
    txtCopies->setInputMask(QStringLiteral("99"));
    txtCopies->setValue(rt::Value(1.0, 0));
    output->addWidget(copies, 2, 0);
    output->addWidget(txtCopies, 2, 1);
    lblFile = new cLabel(this);
    lblFile->setText(QStringLiteral("File Name "));
    txtFile = new ctextbox(this);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setInputMask(QStringLiteral("XXXXXXXX"));
    output->addWidget(lblFile, 3, 0);
    output->addWidget(txtFile, 3, 1);
    right->addLayout(output);
    auto* buttons = new QHBoxLayout;
    cmdRun = new cCommandButton(this);
    cmdRun->setObjectName(QStringLiteral("cmdRun"));
    cmdRun->setText(rt::ui::MenuSystem::qtText(QStringLiteral("\\<Run")));
    cmdClose = new cCommandButton(this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setText(rt::ui::MenuSystem::qtText(QStringLiteral("\\<Close")));
    buttons->addWidget(cmdRun);
    buttons->addWidget(cmdClose);
    right->addLayout(buttons);
    layout->addLayout(right);
    connect(cmdRun, &QPushButton::clicked, this, [this] { run(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        hide();
        release();
    });
    // The callback did not run for the initial value, so the file name controls are brought in
    // line with option 1, which hides them.
    outputchanged();
}

bool hreportform::setpath() {
    // A missing "Use Local Data" means local, as everywhere else in the program.
    const bool local = goApp && goApp->getsetting(QStringLiteral("Data Settings"), QStringLiteral("Use Local Data"),
                                                  QStringLiteral("YES"))
                                        .toUpper() == QLatin1String("YES");
    const QString section = GetString(local ? QStringLiteral("DBCLOCATION_LOCALKEY") : QStringLiteral("DBCLOCATION_REMOTEKEY"),
                                      QStringLiteral("appincl"));
    // Without an application object the folder is empty, and the method answers false without
    // touching the search path.
    QString folder = goApp ? goApp->getsetting(section, QStringLiteral("TARVO")).trimmed() : QString();
    if (folder.isEmpty()) return false;
    // One closing separator is removed, so "D:\data\" and "D:\data" compare as the same folder
    // below.
    if (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    // The data folder joins the search path; the program's own folders stay on it.
    const rt::fs::SearchPath& path = rt::fs::searchPath();
    // The test ignores case and keeps a folder from being added again each time a form loads. A
    // new folder goes to the end, so the folders already listed are searched before it.
    if (!path.folders().contains(folder, Qt::CaseInsensitive))
        rt::fs::setSearchPath(rt::fs::SearchPath(path.isEmpty() ? folder : path.text() + QLatin1Char(';') + folder));
    return true;
}

// Each early return leaves m_catalogue false, which makes Init refuse the form. Only the last line
// reports success.
void hreportform::Load() {
    cModalForm::Load();
    if (!setpath()) {
        rt::ui::waitWindow(QStringLiteral("Database Location not Found...."));
        return;
    }
    rt::DataSession& s = datasession();
    // A catalogue already open in this session is used as it is; otherwise the table is looked up
    // along the path that setpath has just extended.
    if (!s.cursor(kCatalogue)) {
        const QString file = rt::fs::resolve(QStringLiteral("METADATA\\REPOLIST.DBF"));
        if (!rt::fs::isFile(file)) return;
        s.open(rt::Cursor::freeTable(file), kCatalogue);
    }
    s.select(kCatalogue);
    // The entries are known by their short names: the list, the panels and the layouts use them.
    rt::Cursor& catalogue = *s.cursor(kCatalogue);
    const int name = catalogue.fieldIndex(QStringLiteral("cdosname"));
    m_allowed.clear();
    // Names are stored trimmed and in capitals, and lookups must treat their text the same way.
    // Without a cdosname field the set stays empty, so no entry passes the filter.
    if (name >= 0)
        for (int recNo : allowedreportrows(catalogue))
            m_allowed.insert(catalogue.valueAt(recNo, name).toString().trimmed().toUpper());
    m_catalogue = true;
}

bool hreportform::Init(const std::optional<QVariant>& parameter) {
    // Without the catalogue there is nothing to list or run.
    if (!m_catalogue || !cModalForm::Init(parameter)) return false;
    // Option 1 matches the group's initial value, which was set without a callback, so the list
    // has to be filled here.
    choosetype(1);
    return true;
}

void hreportform::Activate() {
    cModalForm::Activate();
    setpromethod();
}

void hreportform::choosetype(int option) {
    rt::Cursor* c = datasession().cursor(kCatalogue);
    if (!c) return;
    // Any option but 2 counts as reports.
    const QString type = option == 2 ? QStringLiteral("LIST") : QStringLiteral("REPO");
    // Only the entries the user's report rights allow are listed.
    c->setFilter([this, type](const rt::RowView& r) {
        return m_allowed.contains(
                   r.value(QStringLiteral("cdosname")).toString().trimmed().toUpper()) &&
               r.value(QStringLiteral("ctype")).toString().trimmed().toUpper() == type;
    });
    c->goTop();
    // The list is rebuilt and the first entry chosen while the screen is locked, so the steps
    // between do not show. chooseentry comes second because it reads the row that filllist has
    // selected.
    LockScreen(true);
    filllist();
    chooseentry();
    LockScreen(false);
    lstReport->setFocus();
}

void hreportform::filllist() {
    rt::Cursor* c = datasession().cursor(kCatalogue);
    lstReport->clear();
    if (!c) return;
    // The two columns must stay in this order, full name and then short name, to agree with
    // BoundColumn.
    for (int recNo : c->visibleRecNos())
        lstReport->addRow({c->valueAt(recNo, c->fieldIndex(QStringLiteral("cfullname"))).toString().trimmed(),
                           c->valueAt(recNo, c->fieldIndex(QStringLiteral("cdosname"))).toString().trimmed()});
    if (lstReport->count() > 0) lstReport->setCurrentRow(0);
}

QString hreportform::selectedentry() const { return lstReport->value().toString().trimmed(); }

void hreportform::chooseentry() {
    rt::Cursor* c = datasession().cursor(kCatalogue);
    const QString entry = selectedentry();
    // The catalogue is moved to the chosen entry, so that the description below is read from its
    // record. An empty list gives an empty entry, and the description is cleared.
    if (c && !entry.isEmpty())
        c->locate([&](const rt::RowView& r) {
            return r.value(QStringLiteral("cdosname")).toString().trimmed().compare(entry, Qt::CaseInsensitive) == 0;
        });
    edtDesc->setValue(rt::Value::memo(c && c->hasCurrentRow() && !entry.isEmpty()
                                          ? c->value(QStringLiteral("cdesc")).toString()
                                          : QString()));
    setpromethod();
}

void hreportform::setpromethod() {
    // The old panel is hidden before the new one is shown. findChild compares names exactly, so
    // arraycontainer has to spell each panel's object name in the same case, although domovement
    // ignores case when it shows one.
    for (const QString& name : std::as_const(arraycontainer))
        if (QWidget* panel = findChild<QWidget*>(name)) panel->hide();
    domovement(selectedentry());
}

void hreportform::domovement(const QString& panel) {
    if (panel.isEmpty()) {
        for (const QString& name : std::as_const(arraycontainer))
            if (QWidget* w = findChild<QWidget*>(name)) w->hide();
        return;
    }
    // The first widget with the name is shown and the search ends. An entry without a panel leaves
    // the area empty.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->objectName().compare(panel, Qt::CaseInsensitive) == 0) {
            w->show();
            return;
        }
}

void hreportform::outputchanged() {
    const bool file = opgOutput->value().toInt() == 3;
    lblFile->setVisible(file);
    txtFile->setVisible(file);
}

void hreportform::runquery() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on every way out, including the early return below and an
    // exception from a query.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    rt::DataSession::Activation current(datasession());
    // The catalogue is selected before the query starts. If the query selects nothing, the
    // catalogue is still selected afterwards, and run recognises by its alias that there is no
    // result.
    datasession().select(kCatalogue);
    const QString entry = selectedentry();
    if (entry.isEmpty()) return;
    QWidget* panel = nullptr;
    for (QWidget* w : findChildren<QWidget*>())
        if (w->objectName().compare(entry, Qt::CaseInsensitive) == 0) panel = w;
    // The panel is called by method name, so it needs an invokable RunQuery but no particular
    // class. Without a panel the derived form's reportsql does the work.
    if (panel) QMetaObject::invokeMethod(panel, "RunQuery");
    else reportsql();
}

// Permission is tested before any query runs. An empty entry skips that test, runs no query and
// ends at the message for a layout that is not found.
bool hreportform::run() {
    const QString entry = selectedentry();
    if (!entry.isEmpty() && !m_allowed.contains(entry.toUpper())) {
        rt::ui::messageBox(QStringLiteral("Security restriction !"), 48, appName());
        return false;
    }
    runquery();
    // The short name leads to the layout: entry "ABC" is looked up as REPORTS\ABC.qvr along the
    // search path.
    const QString layoutName = QStringLiteral("REPORTS\\") + entry;
    const QString layoutFile = rt::fs::resolve(layoutName + QStringLiteral(".qvr"));
    if (entry.isEmpty() || !rt::fs::isFile(layoutFile)) {
        rt::ui::messageBox(GetString(QStringLiteral("REPORTNOTFOUND_LOC")), 48, appName());
        return false;
    }
    rt::DataSession& s = datasession();
    const rt::Cursor* result = s.cursor(s.selectedArea());
    // Three cases count as no result: no cursor in the selected area, the catalogue still
    // selected, or no row that passes the cursor's filter.
    if (!result || result->alias().compare(kCatalogue, Qt::CaseInsensitive) == 0 || result->visibleRecNos().isEmpty()) {
        rt::ui::messageBox(QStringLiteral("No Records!"), 16, appName());
        return false;
    }
    rt::ReportEngine engine(rt::ReportLayoutParser::load(layoutFile));
    rt::ReportVariables vars;
    QHash<QString, rt::Value> values;
    // The variables are collected after the query, so a derived form can hand over values that its
    // query has just set, such as lcfromdt.
    reportvariables(values);
    for (auto it = values.cbegin(); it != values.cend(); ++it) vars.set(it.key(), it.value());
    engine.setVariables(vars);
    rt::RowList rows = rowsOf(*result);
    const rt::ReportDocument doc = engine.run(rows);
    switch (opgOutput->value().toInt()) {
    case 2: {
        // The fraction is dropped. With 0 the loop does not run and the answer is false.
        int copies = int(txtCopies->value().toDouble());
        if (copies < 0) copies = 1;
        bool printed = false;
        for (int i = 0; i < copies; ++i) {
            // The printer is tested anew for each copy, and a copy that fails does not stop the
            // next. With three copies of which only the second prints, the answer is still true.
            if (!rt::ReportPrinter::isPrinterReady(rt::ReportPrinter::currentPrinterName())) {
                rt::ui::messageBox(GetString(QStringLiteral("PRINTERNOTREADY_LOC")), 48, appName());
                continue;
            }
            try {
                // The call stands to the left of || on purpose: the other way round, one printed
                // copy would keep the later ones from being sent.
                printed = rt::ReportPrinter::toChosenPrinter(doc, rt::printerDialog()) || printed;
            } catch (const rt::Error& e) {
                // Only the printer that is not ready is dealt with here; other errors go on to the
                // caller.
                if (e.number() != rt::errc::PrinterNotReady) throw;
                rt::ui::messageBox(GetString(QStringLiteral("PRINTERNOTREADY_LOC")), 48, appName());
            }
        }
        return printed;
    }
    case 3: return sendtofile(doc, entry);
    default:
        preview(doc);
        return true;
    }
}

bool hreportform::sendtofile(const rt::ReportDocument& doc, const QString& entry) {
    // "MONTHLYREPORT" is cut to "MONTHLYR" and becomes MONTHLYR.TXT. The entry's short name, used
    // when the box is empty, is not shortened but passes the same checks.
    QString name = txtFile->text().trimmed().left(8).trimmed();
    if (name.isEmpty()) name = entry;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.startsWith(QLatin1String(".."))) {
        rt::ui::messageBox(QStringLiteral("The file name cannot name a folder."), 48, appName());
        return false;
    }
    // The extension is completed before the checks below, so they judge the name that will really
    // be written.
    if (!name.contains(QLatin1Char('.'))) name += QStringLiteral(".TXT");
    const QString path = QDir(rt::fs::currentFolder()).filePath(name);
    if (isprogramfile(path)) {
        rt::ui::messageBox(QStringLiteral("%1 is a name of the program's own files: the report cannot take it.").arg(name),
                           48, appName());
        return false;
    }
    // Any answer but Yes leaves the existing file alone and keeps the typed name in the box.
    if (QFileInfo::exists(path) &&
        rt::ui::messageBox(QStringLiteral("%1 already exists. Do you want to replace it?").arg(path), 4 + 32 + 256,
                           appName()) != rt::ui::answer::Yes)
        return false;
    try {
        rt::fs::writeFileAtomically(path, rt::ReportTextWriter::toText(doc).toUtf8());
    } catch (const rt::Error& e) {
        rt::ui::messageBox(QStringLiteral("The report could not be saved as %1: %2").arg(path, e.message()), 48,
                           appName());
        return false;
    }
    rt::ui::messageBox(GetString(QStringLiteral("FILESAVEDAS_LOC")) + path, 64, appName());
    // The box is emptied only after a successful write, so after a failure the user can correct
    // the name and try again.
    txtFile->setValue(rt::Value(QString()));
    return true;
}

// The ending alone decides first, whether or not the file exists: "NOTES.INI" is refused in any
// case. A file with another ending is refused only if it is the running program or its settings
// file.
bool hreportform::isprogramfile(const QString& path) {
    static const QStringList kinds{"ini", "dbf", "fpt", "cdx", "idx", "dbc", "dct", "dcx", "lck",
                                   "qvr", "dt1", "dt2", "lib", "so"};
    const QFileInfo info(path);
    if (kinds.contains(info.suffix(), Qt::CaseInsensitive)) return true;
    // The canonical path follows links and removes "..", so one file reached by two paths compares
    // equal. It is empty for a file that does not exist, which therefore cannot be either of the
    // two below.
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty()) return false;
    if (canonical == QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath()) return true;
    return goApp && canonical == QFileInfo(goApp->cinifile).canonicalFilePath();
}

void hreportform::preview(const rt::ReportDocument& doc) {
    // exec blocks until the window closes, so the window can live on the stack and the caller's
    // document outlasts it.
    rt::ReportPreview window(doc, this);
    window.exec();
}

// Both dates are changed in place. Two empty dates become today, a single date fills both ends,
// and 10 May to 2 May becomes 2 May to 10 May.
void hreportform::dateswapproc(QDate& from, QDate& to) {
    if (from.isNull() && to.isNull()) from = to = QDate::currentDate();
    else if (from.isNull()) from = to;
    else if (to.isNull()) to = from;
    if (from > to) std::swap(from, to);
}

// Two blank texts stay as they are, and a single text fills both ends: "SMITH" and "" give "SMITH"
// twice. Reversed ends are exchanged by character code, not by number, so "9" and "10" become "10"
// and "9".
void hreportform::charswapproc(QString& from, QString& to) {
    if (from.trimmed().isEmpty() && to.trimmed().isEmpty()) return;
    if (from.trimmed().isEmpty()) from = to;
    else if (to.trimmed().isEmpty()) to = from;
    if (from > to) std::swap(from, to);
}

QString hreportform::dateswapprocnew(QDate& from, QDate& to, const QString& field) {
    // Without dates the condition compares the field with itself, which holds for each row where
    // it is not null. lcfromdt and lctodt then keep their earlier values.
    if (from.isNull() && to.isNull()) return field + QStringLiteral(" = ") + field;
    if (from.isNull()) from = to;
    else if (to.isNull()) to = from;
    const rt::DateSettings settings = rt::currentDateSettings();
    lcfromdt = rt::formatDate(from, settings);
    lctodt = rt::formatDate(to, settings);
    if (from > to) std::swap(from, to);
    // The condition names the form's two text properties instead of containing the dates, so they
    // must be readable under these names when the query runs.
    return field + QStringLiteral(" BETWEEN  lcFromDt AND lcToDt ");
}
