/*
 * Shows records in a read-only grid and opens other forms on them, handing keys and filter strings
 * over through goApp. A plain list works on the cursor its grid is bound to. A filtered list works
 * on a temporary table: buildlisttable() writes it from the current filter, having and order
 * strings, and createfiltercursor() swaps it in under cfilteredlistcursor. When an opener supplied
 * the filter, its rows become a backup copy that the user's own filters then query.
 * recreatefiltercursor() is the way to rebuild once the grid is bound, because it detaches the
 * grid first; Destroy() closes the tables and deletes their files.
 */
#include "forms/clistform.h"

#include "core/app/capplication.h"
#include "core/app/happlication.h"
#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/cgridcolumn.h"
#include "core/basecontrols/ctextbox.h"
#include "core/data/ccursormodel.h"
#include "core/data/cdataenvironment.h"
#include "core/data/cdeloader.h"
#include "core/data/listquery.h"
#include "core/data/listtable.h"
#include "core/settings/csetup.h"
#include "forms/ctoolbarbutton.h"
#include "forms/listformgrid.h"
#include "forms/recordstatus.h"
#include "forms/reportprint.h"
#include "forms/typeaheadsearch.h"
#include "platform/data/datasession.h"
#include "platform/expr/schema.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/object/procedureregistry.h"
#include "platform/ui/controlsource.h"
#include "platform/ui/messageboxstyle.h"
#include "platform/ui/services.h"
#include "platform/ui/sessioncontrolsources.h"
#include "platform/value/textcompare.h"
#include "core/app/doform.h"
#include "core/data/recordprocs.h"
#include "core/strings/messages.h"
#include "core/strings/stringtables.h"
#include "core/procs/utility.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

using namespace recordstatus;

namespace {

const rt::ClassRegistration registration("forms", "clistform", "cTransactionForm",
                                         [] { return new clistform; });

// Applies to sorting by tags: a cursor of exactly 4000 records still gets tags and reacts to a
// header click, one of 4001 does neither.
constexpr int kSortedListLimit = 4000;
constexpr int kYesNoQuestion = 36;
constexpr int kStop = 16;

// The list form's loader: its afterdataload is the form's.
class ListLoader : public CDELoader {
public:
    explicit ListLoader(clistform& form) : m_form(form) {}
    void afterdataload() override { m_form.afterdataload(*this); }

private:
    clistform& m_form;
};

// Holds the form's painting for as long as it lives and gives it back as it was.
class ScreenLock {
public:
    // Locks nest: one made while painting is already off does nothing at either end. So
    // refreshnavigationfilters() can rebuild the list twice under its own lock without the grid
    // being painted in between.
    explicit ScreenLock(QWidget* w) : m_widget(w), m_held(!w->updatesEnabled()) {
        if (!m_held) w->setUpdatesEnabled(false);
    }
    ~ScreenLock() {
        if (!m_held) m_widget->setUpdatesEnabled(true);
    }
    ScreenLock(const ScreenLock&) = delete;
    ScreenLock& operator=(const ScreenLock&) = delete;

private:
    QWidget* m_widget;
    bool m_held;
};

// Keeps the selected work area of a session and selects it again on leaving.
class AreaKeeper {
public:
    explicit AreaKeeper(rt::DataSession& s) : m_session(s), m_area(s.selectedArea()) {}
    // Selecting the area again in the destructor covers the early returns and exceptions of the
    // methods that switch areas.
    ~AreaKeeper() { m_session.select(m_area); }
    AreaKeeper(const AreaKeeper&) = delete;
    AreaKeeper& operator=(const AreaKeeper&) = delete;

private:
    rt::DataSession& m_session;
    int m_area;
};

QString fieldPart(const QString& source) {
    const QString s = source.trimmed();
    // Cuts after the first dot: "v_Bugs.cid" gives "cid". A source without a dot comes back whole,
    // since indexOf() answers -1 and the cut starts at 0.
    return s.mid(s.indexOf(QLatin1Char('.')) + 1);
}

QString appTitle() { return GetString(QStringLiteral("APPNAME_LOC"), QStringLiteral("appincl")); }

// The width in characters the run time gives a field of that type.
int fieldWidth(const rt::FieldInfo& f) {
    switch (f.type) {
    case rt::Type::Character:
    case rt::Type::Numeric: return f.width;
    case rt::Type::Logical: return 1;
    case rt::Type::Memo:
    case rt::Type::Integer: return 4;
    default: return 8; // dates, date-times, currency, double
    }
}

} // namespace

clistform::clistform(QWidget* parent) : cTransactionForm(parent) {
    setcaption(QStringLiteral("List Form"));
    lallowdelete = false;
    lrequerypopups = true;
    // The grid's own events keep the row the user is on for the highlight.
    grdList = new listformgrid(this, labouttoleavegrid, [this] { setcurrentrec(0); });
    grdList->setObjectName(QStringLiteral("grdList"));
    txtSearch = new TypeAheadBox(this, grdList, TypeAheadBox::Rules::List);
}

clistform::~clistform() = default;

std::unique_ptr<CDELoader> clistform::createloader() { return std::make_unique<ListLoader>(*this); }

// A subclass supplies the query that fills the file. This false makes buildlisttable() give up
// without a message, and createfiltercursor() then opens no new table.
bool clistform::runsql(const ListQuery&, const QString&, bool) { return false; }

rt::expr::Schema clistform::listschema() { return {}; }

rt::Cursor* clistform::listcursor() const {
    return cfilteredlistcursor.isEmpty() ? nullptr : datasession().cursor(cfilteredlistcursor);
}

rt::Cursor* clistform::backupcursor() const {
    return cfilteredlistcursor.isEmpty() ? nullptr : datasession().cursor(backupalias());
}

bool clistform::uselocaldata() const {
    const QString use = goApp ? goApp->getsetting(QStringLiteral("Data Settings"), QStringLiteral("Use Local Data"),
                                                  QStringLiteral("YES"))
                              : QStringLiteral("YES");
    // Local data is the default, both without an application and without a setting. The comparison
    // ignores case and outer blanks, so " yes " counts as YES and other text does not.
    return use.trimmed().toUpper() == QLatin1String("YES");
}

bool clistform::remotesql() const {
    if (!goApp || goApp->llocaldata) return false;
    const QString type = goApp->getsetting(QStringLiteral("Data Settings"), QStringLiteral("Remote Database Type"),
                                           QStringLiteral("SQL"));
    return type.trimmed().toUpper() == QLatin1String("SQL");
}

// Opening a filtered list: the saved queries beside the form's own data, the strings of the
// user's default query (or of the opener), and the first list table.
void clistform::afterdataload(CDELoader&) {
    // This runs while the data is loaded, before Init binds the grid, so createfiltercursor() can
    // be called directly here, with no grid to detach.
    if (!lfilteredlistform) return;
    m_savedqueries = std::make_unique<CDELoader>();
    m_savedqueries->clogenvironment.clear();
    m_savedqueries->cdataenvironment = QStringLiteral("GLFilterQueryEnvironment");
    // Without the saved-query database the list opens on the opener's strings or unfiltered.
    if (!m_savedqueries->Init()) m_savedqueries.reset();
    const bool navigation = goApp && (!goApp->cFilterString.isEmpty() || !goApp->chavingstring.isEmpty());
    getdefaultfilters(navigation);
    // With remote SQL data and no strings from an opener, a condition that no row meets replaces
    // the default query when lFilterpopup is off. The list opens with its columns but without
    // rows; Activate() then presses the filter button if the form has a filter container.
    if (goApp && !goApp->lFilterpopup && !lgoappfilterstring && remotesql()) {
        cfilterstring = QStringLiteral(" ( 1 = 0 )");
        chavingstring = QStringLiteral(".T.");
        corderstring = QStringLiteral("1");
    }
    createfiltercursor(false);
    if (!listcursor()) {
        // The strings were refused (and reported): the list opens unfiltered.
        cfilterstring = chavingstring = QStringLiteral(".T.");
        corderstring = QStringLiteral("1");
        createfiltercursor(false);
    }
    // The strings have done their work in the table just built and go back to the neutral
    // defaults. An opener's strings live on in the cnavigation members, from which
    // refreshnavigationfilters() can fetch the same rows again.
    cfilterstring.clear();
    chavingstring.clear();
    corderstring.clear();
    setdefaultforemptyfilterstring();
}

void clistform::getdefaultfilters(bool tlnavigation) {
    if (tlnavigation) {
        lgoappfilterstring = true;
        cfilterstring = cnavigationfilterstring = goApp->cFilterString;
        chavingstring = cnavigationhavingstring = goApp->chavingstring;
        corderstring = cnavigationorderstring = goApp->corderstring;
        // The opener's strings are taken over once and cleared, so that the next list opened does
        // not inherit them. lnavigationfilter records that they limit this list, which makes later
        // filters work within its rows.
        goApp->cFilterString.clear();
        goApp->chavingstring.clear();
        goApp->corderstring.clear();
        lnavigationfilter = true;
        setdefaultforemptyfilterstring();
        return;
    }
    cfilterstring.clear();
    chavingstring.clear();
    corderstring.clear();
    rt::DataSession& s = datasession();
    rt::Cursor* defaults = s.cursor(QStringLiteral("v_glfltusr"));
    rt::Cursor* saved = s.cursor(QStringLiteral("v_glfilter"));
    if (defaults && saved && goApp) {
        AreaKeeper keep(s);
        const auto* housing = qobject_cast<const happlication*>(goApp);
        const QString module = housing ? housing->cmodule : QString();
        const QString user = housing ? housing->cuserkeyid : QString();
        const QString form = rt::className(this);
        rt::ProcedureRegistry& procedures = rt::ProcedureRegistry::instance();
        try {
            // The view is selected before its requery procedure is called, because the call passes
            // the key values but no alias. AreaKeeper puts the caller's area back at the end.
            s.select(defaults->alias());
            procedures.call(QStringLiteral("glfltusrmodulefrmuseridrequery"),
                            {rt::Value(module), rt::Value(form), rt::Value(user)});
            // A user without a default query has none: an empty key would load every query.
            const QString id = defaults->hasCurrentRow() ? defaults->value(QStringLiteral("cfilterid")).toString().trimmed()
                                                         : QString();
            if (!id.isEmpty()) {
                s.select(saved->alias());
                procedures.call(QStringLiteral("glfiltercidmodulefrmrequery"),
                                {rt::Value(id), rt::Value(module), rt::Value(form)});
                if (saved->hasCurrentRow()) {
                    cfilterstring = saved->value(QStringLiteral("mfilter")).toString();
                    chavingstring = saved->value(QStringLiteral("mhaving")).toString();
                    corderstring = saved->value(QStringLiteral("morder")).toString();
                }
            }
        } catch (const rt::Error& e) {
            // The saved queries cannot be read: the list opens without a default.
            rt::ui::messageBox(e.message(), 48, appTitle());
        }
    }
    setdefaultforemptyfilterstring();
}

void clistform::setdefaultforemptyfilterstring() {
    // Blank strings would not make a usable query: ".T." lets every row through and "1" orders by
    // the first column. Strings with content stay as they are, so this can be called repeatedly.
    const auto fill = [](QString& s, const char* d) {
        if (s.trimmed().isEmpty()) s = QString::fromLatin1(d);
    };
    fill(cfilterstring, ".T.");
    fill(chavingstring, ".T.");
    fill(corderstring, "1");
    fill(cnavigationfilterstring, ".T.");
    fill(cnavigationhavingstring, ".T.");
    fill(cnavigationorderstring, "1");
}

QString clistform::correctorderstring(const QString& tcorder, const QStringList& fields) {
    // Puts the table name before an order field. With "bugs.cname" in the list, "cname DESC" has
    // the first word CNAME, matches, and becomes "bugs.cname DESC". An order that holds a dot
    // anywhere, or whose first word matches no field, such as "1", is returned unchanged.
    if (tcorder.contains(QLatin1Char('.')) || fields.isEmpty()) return tcorder;
    const qsizetype blank = tcorder.indexOf(QLatin1Char(' '));
    const QString first = (blank < 0 ? tcorder : tcorder.left(blank)).trimmed().toUpper();
    for (const QString& f : fields) {
        const qsizetype dot = f.indexOf(QLatin1Char('.'));
        if (dot < 0 || f.mid(dot + 1).trimmed().toUpper() != first) continue;
        return f.left(dot + 1) + tcorder;
    }
    return tcorder;
}

void clistform::refusefilter(const rt::Error& e) {
    rt::ui::messageBox(QStringLiteral("The filter cannot be used: %1").arg(e.message()), kStop, appTitle());
}

// Writes the rows for the current strings to the file and says whether that worked. The open list
// stays as it is, so the caller can still keep it after a false. Errors of the query are reported
// here and do not travel further.
bool clistform::buildlisttable(bool tlreorderonly, const QString& file) {
    try {
        if (tlreorderonly || backupcursor()) {
            // The form's own query: the rows of the list table (sorting) or of the backup copy.
            rt::Cursor* from = tlreorderonly ? listcursor() : backupcursor();
            if (!from) return false;
            // Sorting starts from rows that have passed the filter already, so both conditions are
            // ".T." and just the order counts. A query on the backup copy applies the filter and
            // having strings too.
            ListQuery query(tlreorderonly ? QStringLiteral(".T.") : cfilterstring,
                            tlreorderonly ? QStringLiteral(".T.") : chavingstring, corderstring);
            query.verify(ListQuery::schemaOf(*from), datasession().settings().dates());
            writelisttable(*from, query.select(*from), file);
            return true;
        }
        const QString order = aordfields.isEmpty() ? corderstring : correctorderstring(corderstring, aordfields);
        ListQuery query(cfilterstring, chavingstring, order);
        query.verify(listschema(), datasession().settings().dates());
        rt::DataSession::Activation current(datasession());
        if (!runsql(query, file, uselocaldata())) return false;
        // A true from runsql() is not enough: the table is opened by its name next, so the file
        // has to exist.
        return QFileInfo(file).isFile();
    } catch (const rt::Error& e) {
        refusefilter(e);
        return false;
    }
}

// Settles pending changes before closing: revert drops them, otherwise they are written. If
// writing fails, the error is shown and the changes are dropped, so that the close can go ahead.
// An alias that is not open is ignored.
void clistform::closelist(const QString& alias, bool revert) {
    rt::Cursor* c = datasession().cursor(alias);
    if (!c) return;
    try {
        if (revert) c->revert(rt::Scope::AllRows);
        else c->commit(rt::Scope::AllRows);
    } catch (const rt::Error& e) {
        rt::ui::messageBox(e.message(), 48, appTitle());
        c->revert(rt::Scope::AllRows);
    }
    datasession().close(alias);
}

void clistform::openlist(const QString& file) {
    rt::DataSession& s = datasession();
    // A query that left the new file open elsewhere in the session gives it up first.
    const QString base = QFileInfo(file).completeBaseName();
    for (const QString& alias : s.aliases())
        if (rt::Cursor* c = s.cursor(alias);
            c && c->kind() == rt::Cursor::Kind::Table && !c->database() && c->source().compare(base, Qt::CaseInsensitive) == 0)
            s.close(alias);
    std::unique_ptr<rt::Cursor> list = rt::Cursor::freeTable(file);
    list->setBuffering(rt::Buffering::OptimisticRow);
    s.open(std::move(list), cfilteredlistcursor);
    // Set after the table has been opened, so m_listfile names the file behind the open list.
    // filter() relies on this to see whether the list was replaced.
    m_listfile = file;
}

// Replaces the list table. The new file is built while the old table is still open, partly because
// sorting reads from it, and a query that fails returns before the old table is touched. Once the
// grid is bound, callers go through recreatefiltercursor().
void clistform::createfiltercursor(bool tlreorderonly) {
    if (cfilteredlistcursor.isEmpty()) return;
    rt::DataSession::Activation current(datasession());
    AreaKeeper keep(datasession());
    // Happens at the first filter set on a list that an opener had already limited. Say its table
    // is file A: A is reopened under the backup alias and the filtered rows go to a new file B.
    // The next filter finds the backup and queries A again, so filters replace each other instead
    // of piling up.
    if (!tlreorderonly && lnavigationfilter && listcursor() && !backupcursor()) {
        // Verified against the list's own fields before its table becomes the backup copy.
        try {
            ListQuery(cfilterstring, chavingstring, corderstring)
                .verify(ListQuery::schemaOf(*listcursor()), datasession().settings().dates());
        } catch (const rt::Error& e) {
            refusefilter(e);
            return;
        }
        // Closed first, because the same file is opened again under the other alias.
        closelist(cfilteredlistcursor, false);
        std::unique_ptr<rt::Cursor> backup = rt::Cursor::freeTable(m_listfile);
        datasession().open(std::move(backup), backupalias());
        m_backupfile = m_listfile;
        // Emptied so that the deletion of the old list file below does not hit the file that is
        // now the backup.
        m_listfile.clear();
    }
    const QString file = GetNewTempFileName();
    if (!buildlisttable(tlreorderonly, file)) {
        deletelisttable(file);
        return;
    }
    const QString old = m_listfile;
    closelist(cfilteredlistcursor, false);
    deletelisttable(old);
    // If opening the new file fails, m_listfile stays empty and no longer names the table deleted
    // just above.
    m_listfile.clear();
    try {
        openlist(file);
    } catch (const rt::Error& e) {
        rt::ui::messageBox(e.message(), 48, appTitle());
        deletelisttable(file);
    }
}

void clistform::recreatefiltercursor(bool tlreorderonly) {
    ScreenLock lock(this);
    const QString source = grdList->RecordSource.isEmpty() ? cfilteredlistcursor : grdList->RecordSource;
    // The grid lets go of its cursor first, since createfiltercursor() closes it. The source name
    // is kept in a local and set again afterwards, also when the list was not replaced.
    grdList->setRecordSource(QString());
    createfiltercursor(tlreorderonly);
    grdList->setRecordSource(source);
    restorecontrolsources();
}

void clistform::restorecontrolsources() {
    // Gives the columns back the sources Init recorded, in case detaching the grid changed them.
    // The loop stops at the shorter of the two counts, and the record source is set once more so
    // that the grid binds with these sources.
    for (int k = 1; k <= grdList->ColumnCount() && k <= acontrolsources.size(); ++k)
        grdList->column(k)->ControlSource = acontrolsources[k - 1];
    grdList->setRecordSource(grdList->RecordSource);
}

void clistform::refreshnavigationfilters() {
    // Fetches an opener's rows afresh and then filters them again. The user's strings are put
    // aside because the members have to hold the opener's strings for the first rebuild.
    const QString filter = cfilterstring, having = chavingstring, order = corderstring;
    ScreenLock lock(this);
    closelist(backupalias(), true);
    deletelisttable(m_backupfile);
    m_backupfile.clear();
    const QString source = grdList->RecordSource;
    grdList->setRecordSource(QString());
    closelist(cfilteredlistcursor, true);
    deletelisttable(m_listfile);
    m_listfile.clear();
    cfilterstring = cnavigationfilterstring;
    chavingstring = cnavigationhavingstring;
    corderstring = cnavigationorderstring;
    // Assigned to the member instead of being set through setRecordSource(), since no table is
    // open for the grid at this point. recreatefiltercursor() reads the name from here.
    grdList->RecordSource = source;
    // With list and backup both closed, this rebuild runs the real query with the opener's
    // strings. The second one below finds a list but no backup, so it turns these rows into the
    // backup and applies the user's strings to them.
    recreatefiltercursor(false);
    cfilterstring = filter;
    chavingstring = having;
    corderstring = order;
    recreatefiltercursor(false);
}

bool clistform::Init(const std::optional<QVariant>& parameter) {
    // Read before the base Init, so that a width set there is not taken for the designed one.
    const int designed = width();
    setMinimumSize(style()->pixelMetric(QStyle::PM_TitleBarButtonSize), style()->pixelMetric(QStyle::PM_TitleBarHeight));
    if (!cTransactionForm::Init(parameter)) return false;
    // Keeps resizeEvent() from calling Resize() while the widths are still being worked out;
    // Resize() would spread the change over the columns.
    m_settingup = true;
    setupgrid();
    if (lfilteredlistform && grdList->RecordSource.isEmpty()) grdList->RecordSource = cfilteredlistcursor;
    for (int k = 1; k <= grdList->ColumnCount(); ++k)
        acontrolsources.append(grdList->column(k)->ControlSource);
    grdList->bindrecordsource(&datasession());
    int total = designed;
    if (lgetdefaultcolumnwidth) {
        columnwidths();
        total = style()->pixelMetric(QStyle::PM_DefaultFrameWidth) * 2 +
                style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // Adds one pixel for the line between two columns: three columns of 100 make 302, on top
        // of the frame and the scroll bar. The window is at most 600 wide, but the full total is
        // kept as ndesignedwidth, so with a total of 750 the columns keep their widths and the
        // grid scrolls.
        for (int k = 1; k <= grdList->ColumnCount(); ++k) total += grdList->columnWidth(k - 1) + (k > 1 ? 1 : 0);
        if (!lrestoresize) resize(std::min(total, 600), height());
    }
    grdList->setGeometry(0, 0, width(), height());
    if (lhighlightrow && grdList->records())
        grdList->records()->setrowcolour([this](int recNo) {
            return recNo == ncurrentrec ? QColor(192, 192, 192) : QColor(255, 255, 255);
        });
    if (goSetup && goSetup->lListForm) {
        move(0, 0);
    } else if (goSetup && goSetup->cformposition == QLatin1String("2")) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize size = screen ? screen->geometry().size() : QSize(1024, 768);
        move((size.width() - width()) / 2, (size.height() - height()) / 2);
    }
    ndesignedwidth = total;
    txtSearch->move(txtSearch->x(), height() - (txtSearch->height() + 1));
    sortingtags();
    if (lfilteredlistform && !cfiltercontainerclass.trimmed().isEmpty()) {
        try {
            // The container is made for its list of order fields alone and is gone at the end of
            // this block. The names it gives, with their table prefixes, are what
            // correctorderstring() searches.
            std::unique_ptr<QObject> filters = rt::ClassRegistry::instance().create(cfiltercontainerclass.trimmed());
            if (filters) {
                QMetaObject::invokeMethod(filters.get(), "Init");
                aordfields = rt::readProperty(filters.get(), QStringLiteral("aavailableorderfields")).toStringList();
            }
        } catch (const rt::Error&) {
            // No such class: the order fields stay as they are, unprefixed.
        }
    }
    m_settingup = false;
    return true;
}

void clistform::setupgrid() {
    QFont f = grdList->font();
    f.setBold(false);
    f.setPointSize(8);
    grdList->setFont(f);
    grdList->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grdList->setShowGrid(true);
    // Every column's cell is the list's: a typed letter searches, a double click edits.
    for (int k = 1; k <= grdList->ColumnCount(); ++k)
        uselistcell(*grdList, k, QStringLiteral("CListFormTextBox"));
    grdList->Init();
}

void clistform::columnwidths() {
    const rt::Cursor* c = grdList->recordcursor();
    const int average = QFontMetrics(font()).averageCharWidth();
    for (int k = 1; k <= grdList->ColumnCount(); ++k) {
        cgridcolumn* column = grdList->column(k);
        const int i = c ? c->fieldIndex(fieldPart(column->ControlSource)) : -1;
        // The wider of field and caption decides, with 50 pixels as the least. At an average of 6
        // pixels, a field of 10 characters captioned "Name" gets 60; a logical field captioned
        // "OK" comes to 12 and gets 50. A source that is no field of the cursor counts by its
        // caption.
        const int chars = std::max(i >= 0 ? fieldWidth(c->fields()[i]) : 0, int(column->Caption.size()));
        grdList->setColumnWidth(k - 1, std::max(chars * average, 50));
    }
}

void clistform::sortingtags() {
    m_columnTags.clear();
    m_tagNames.clear();
    const auto* housing = qobject_cast<const happlication*>(goApp);
    if (!housing || housing->cmodule.trimmed().toUpper() != QLatin1String("LR") || lfilteredlistform || !lsortedindexlist)
        return;
    rt::Cursor* c = grdList->recordcursor();
    if (!c || c->recCount() > kSortedListLimit) return;
    const rt::Buffering buffering = c->buffering();
    // The tags are added under row buffering; a cursor buffered by table is switched for the loop
    // and switched back after it.
    if (buffering == rt::Buffering::OptimisticTable) c->setBuffering(rt::Buffering::OptimisticRow);
    const QString prefix = c->alias().toUpper() + QLatin1Char('.');
    for (int k = 1; k <= grdList->ColumnCount(); ++k) {
        QString expression = grdList->column(k)->ControlSource.toUpper().trimmed();
        expression.replace(prefix, QString());
        const bool isField = c->fieldIndex(expression) >= 0;
        QString name = isField ? expression.left(8) : QStringLiteral("cid%1").arg(k);
        // One tag per column, whatever the first characters of the sources.
        const QString number = QString::number(k);
        // The column number replaces the end of a name that is taken, within 8 characters. If
        // columns 2 and 3 both begin with CUSTOMER, the first tag is CUSTOMER and the second
        // CUSTOME3.
        if (m_tagNames.contains(name, Qt::CaseInsensitive)) name = name.left(8 - number.size()) + number;
        const QString field = isField ? expression : QStringLiteral("cid");
        if (c->fieldIndex(field) < 0) {
            // The -1 keeps m_columnTags in step with the columns: its entry k - 1 belongs to
            // column k, and gridorder() ignores a click on a column marked this way.
            m_columnTags.append(-1);
            continue;
        }
        c->addTag(name, {field});
        m_columnTags.append(int(m_tagNames.size()));
        m_tagNames.append(name);
    }
    if (buffering == rt::Buffering::OptimisticTable) c->setBuffering(buffering);
    // Making the tags is not meant to sort the list: it starts without an order until a header is
    // clicked.
    c->setOrder(QString());
}

// Sorts in one of two ways. A plain list in the LR module switches to the tag made for the column,
// where tldescending plays no part. A filtered list is rewritten in the new order from the rows it
// already has, without asking the data source again.
void clistform::gridorder(cgridcolumn* header, bool tldescending, const QString& tccontrolsource) {
    rt::Cursor* source = grdList->recordcursor();
    if (!source) return;
    const auto* housing = qobject_cast<const happlication*>(goApp);
    if (housing && housing->cmodule.trimmed().toUpper() == QLatin1String("LR") && !lfilteredlistform) {
        if (!lsortedindexlist || !header || source->recCount() > kSortedListLimit) return;
        // The clicked column's own tag, wherever the user has moved the column.
        int k = 0;
        for (int n = 1; n <= grdList->ColumnCount(); ++n)
            if (grdList->column(n) == header) k = n;
        const int tag = k >= 1 && k <= m_columnTags.size() ? m_columnTags[k - 1] : -1;
        if (tag < 0) return;
        ScreenLock lock(this);
        source->setOrder(m_tagNames[tag]);
        grdList->Refresh();
        grdList->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!lfilteredlistform) return;
    // The header's source serves when none is passed. "v_bugs.cname" becomes CNAME, and descending
    // makes the order "CNAME DESC". A name that is not a field of the list is dropped before it
    // can reach the query.
    const QString given = tccontrolsource.trimmed().isEmpty() && header ? header->ControlSource : tccontrolsource;
    const QString field = fieldPart(given.trimmed().toUpper());
    if (field.isEmpty() || source->fieldIndex(field) < 0) return;
    corderstring = tldescending ? field + QStringLiteral(" DESC") : field;
    recreatefiltercursor(true);
}

void clistform::Activate() {
    cTransactionForm::Activate();
    rt::Cursor* c = grdList->recordcursor();
    // edit() leaves the record number here so that the list returns to that row; 0 means there is
    // none. The upper bound matters because the list may have become shorter while the other form
    // was open.
    if (c && nrecordno >= 1 && nrecordno <= c->recCount()) {
        ScreenLock lock(this);
        try {
            c->go(nrecordno);
            nrecordno = 0;
        } catch (const rt::Error&) {
            // The row the pointer is on could not be left: the list stays there.
        }
        grdList->Refresh();
    }
    if (goApp && !goApp->lFilterpopup && !lfirsttimecallfilter) {
        // Set at the first activation even if no click follows, so the filter dialog is not
        // offered again each time the form comes to the front.
        lfirsttimecallfilter = true;
        ctoolbarbutton* button = otoolbar ? otoolbar->button(QStringLiteral("cmdFilter")) : nullptr;
        if (!lgoappfilterstring && remotesql() && lfilteredlistform && !cfiltercontainerclass.trimmed().isEmpty() &&
            button) {
            QPointer<ctoolbarbutton> b(button);
            // The click waits for the event loop, so it runs after this activation has finished.
            // The guarded pointer covers a button that is destroyed before then.
            QTimer::singleShot(0, this, [b] {
                if (b) b->clickcode();
            });
        }
    }
}

void clistform::requerypopups() {
    if (!lfilteredlistform) {
        cTransactionForm::requerypopups();
        grdList->Refresh();
        return;
    }
    rt::DataSession::Activation current(datasession());
    for (Popup& p : apopups) {
        if (!p.stale) continue;
        // The list's own table is a copy and has to be rebuilt; other cursors are requeried where
        // they are. With an opener's filter the backup is out of date too, so both are fetched
        // again.
        if (p.alias.compare(cfilteredlistcursor, Qt::CaseInsensitive) == 0) {
            if (lnavigationfilter) refreshnavigationfilters();
            else recreatefiltercursor(false);
        } else if (rt::Cursor* c = datasession().cursor(p.alias)) {
            try {
                c->requery();
            } catch (const rt::Error&) {
                // Not looked at: the lookup shows what it had.
            }
        }
        // Cleared after a failed requery as well, so the same lookup is not tried again until it
        // is marked once more.
        p.stale = false;
    }
}

int clistform::requery() {
    // A filtered list has no requery of its own here: its rows are renewed by rebuilding the
    // table, which requerypopups() does.
    if (lfilteredlistform) return 0;
    return cTransactionForm::requery();
}

void clistform::refreshform(const QString&) { cTransactionForm::refreshform(QString()); }

void clistform::Destroy() {
    // The list tables go with the form, whatever is pending in them.
    closelist(cfilteredlistcursor, true);
    deletelisttable(m_listfile);
    m_listfile.clear();
    closelist(backupalias(), true);
    deletelisttable(m_backupfile);
    m_backupfile.clear();
    m_savedqueries.reset();
    cTransactionForm::Destroy();
}

void clistform::setcurrentrec(int recNo) {
    // Without this return, an unchanged row would still repaint the whole grid.
    if (ncurrentrec == recNo) return;
    ncurrentrec = recNo;
    if (lhighlightrow) grdList->viewport()->update();
}

// Opens the form for a new record, or for an existing one when tleditmode is set or the form was
// marked display-only. A name passed in goes before cformtorun. True means that the form ran; on
// false the callers clear the key they had put into goApp.
bool clistform::new_(const QString& tcformname, bool tleditmode) {
    const QString name = tcformname.trimmed().isEmpty() ? cformtorun.trimmed() : tcformname.trimmed();
    if (name.isEmpty() || !goApp) return false;
    if (!tleditmode && !goApp->isdisplayonlyfor(name)) goApp->lopenforminnewmode = true;
    // Gives the opened form the file of the filtered list; a plain list clears any name left from
    // an earlier call.
    goApp->clistcursordbfname = lfilteredlistform ? m_listfile : QString();
    if (!FormRan(DoForm(name))) {
        // The hand-over was not taken: it must not reach the next form opened.
        goApp->lopenforminnewmode = false;
        goApp->cleardisplayonly();
        goApp->clistcursordbfname.clear();
        return false;
    }
    return true;
}

void clistform::edit(const QString& tcformname) {
    if (!lallowedit || !goApp) return;
    rt::Cursor* c = grdList->recordcursor();
    if (!c || !c->hasCurrentRow()) return; // no row: no empty key to hand over
    // A filtered list hands over the key value without a field name, next to the file name that
    // new_() adds. A plain list hands over both, for the opened form to search by.
    goApp->cKeyFieldName = lfilteredlistform ? QString() : ckeyfieldname;
    goApp->cKeyFieldValue = rt::ui::SessionControlSources(datasession()).read(ckeyfieldname).toString();
    // Remembered for Activate(), which returns to this row when the list comes back to the front.
    nrecordno = c->recNo();
    if (!new_(tcformname, true)) {
        goApp->cKeyFieldName.clear();
        goApp->cKeyFieldValue.clear();
    }
}

void clistform::display() {
    if (!lallowedit || ckeyfieldname.trimmed().isEmpty() || !goApp) return;
    rt::Cursor* c = grdList->recordcursor();
    if (!c || !c->hasCurrentRow()) return;
    goApp->cKeyFieldName = ckeyfieldname;
    goApp->cKeyFieldValue = rt::ui::SessionControlSources(datasession()).read(ckeyfieldname).toString();
    // Marked before new_() is called: new_() asks isdisplayonlyfor() with the same form name and
    // so does not request a new record.
    goApp->setdisplayonly(cformtorun);
    if (!new_()) {
        goApp->cKeyFieldName.clear();
        goApp->cKeyFieldValue.clear();
    }
}

int clistform::delete_() {
    rt::DataSession::Activation current(datasession());
    rt::Cursor* c = grdList->recordcursor();
    if (!c) return NothingDone;
    AreaKeeper keep(datasession());
    datasession().select(c->alias());
    if (rt::ui::messageBox(GetString(QStringLiteral("DELETEREC_LOC")), kYesNoQuestion, appTitle()) !=
        rt::ui::answer::Yes)
        return NothingDone;
    // Checked after the question, so an empty list asks as well but deletes nothing.
    if (!c->hasCurrentRow()) return NothingDone;
    int result = Done;
    if (lfilteredlistform) {
        result = deletefilteredrecord(*c);
    } else {
        try {
            c->deleteRow();
            // Leaving the row writes a row-buffered deletion; a refusal keeps the row.
            c->goTop();
        } catch (const rt::Error& e) {
            // Takes the deletion mark off again, so the row is not left pending in the buffer
            // after the error is shown.
            c->revert();
            ErrorMsg(e.message());
            result = ErrorReported;
        }
    }
    if (result == Done) {
        // Moves off the deleted row before the other forms are dealt with; after a failure the
        // pointer stays and loopopenforms() is not called.
        c->goTop();
        loopopenforms();
    }
    grdList->Refresh();
    return result;
}

// Deletes the record behind a list row and then the row itself. In this order a refused deletion
// leaves the row in the list, so the list does not lose a record that still exists.
int clistform::deletefilteredrecord(rt::Cursor& list) {
    rt::DataSession& s = datasession();
    const QString key = list.value(fieldPart(ckeyfieldname)).toString().trimmed();
    rt::Cursor* record = s.cursor(getalias());
    if (!record) {
        ErrorMsg(QStringLiteral("The record of this row cannot be found: the list has no data to delete it from."));
        return ErrorReported;
    }
    // The record's cursor may name its key differently from the list, so its own first key field
    // is preferred and ckeyfieldname is the fallback.
    const QString keyField = record->updateTarget().keyFields.isEmpty() ? fieldPart(ckeyfieldname)
                                                                          : record->updateTarget().keyFields.first();
    try {
        s.select(record->alias());
        // A view that holds no rows yet is filled before the search. One with pending changes is
        // left alone.
        if (record->kind() == rt::Cursor::Kind::View && record->recCount() == 0 && !record->hasPendingChanges())
            record->requery();
        const bool found = record->locate([&](const rt::RowView& r) {
            return rt::textEquals(rt::trimBlanks(r.value(keyField).toString()), key, rt::Exact::On);
        });
        if (found) {
            s.beginTransaction();
            try {
                record->deleteRow();
                record->commit();
                s.endTransaction();
            } catch (...) {
                // The rollback has to come before the error leaves this block. The outer handler
                // then reverts the buffered deletion and reports the error once.
                s.rollback();
                throw;
            }
        }
    } catch (const rt::Error& e) {
        if (record->hasCurrentRow()) record->revert();
        ErrorMsg(e.message());
        return ErrorReported;
    }
    // The record is gone (or was already): its list row goes too.
    try {
        s.select(list.alias());
        list.deleteRow();
        list.commit();
    } catch (const rt::Error& e) {
        list.revert();
        ErrorMsg(e.message());
        return ErrorReported;
    }
    return Done;
}

void clistform::filter() {
    if (!oDataEnvironment) return;
    rt::DataSession::Activation current(datasession());
    AreaKeeper keep(datasession());
    if (rt::Cursor* c = grdList->recordcursor()) datasession().select(c->alias());
    if (!lfilteredlistform) {
        DoForm(QStringLiteral("cSearchForm"));
        grdList->Refresh();
        return;
    }
    // The dialog gets the address of this local list, not a copy, so the list is valid just until
    // filter() returns.
    QVariantList parameters{rt::className(this), cfiltercontainerclass, lnavigationfilter,
                            QStringLiteral("Filters For : ") + caption() + QStringLiteral(" User : ") +
                                (goApp ? goApp->cuserid : QString()),
                            false};
    if (!goApp) return;
    // Emptied first so that strings left over from another form are not taken for the dialog's
    // answer.
    goApp->cFilterString.clear();
    goApp->chavingstring.clear();
    goApp->corderstring.clear();
    // A dialog that did not run chose nothing: the list keeps its filter.
    if (!FormRan(DoForm(QStringLiteral("cSetFilterEntryForm"), QVariant::fromValue(&parameters))) ||
        goApp->lcanceled)
        return;
    const QString filter = cfilterstring, having = chavingstring, order = corderstring;
    // Each rebuild writes to a new temporary file. If the name is still this one afterwards, the
    // list was not replaced and the old strings are put back to match the rows shown.
    const QString list = m_listfile;
    cfilterstring = goApp->cFilterString;
    chavingstring = goApp->chavingstring;
    corderstring = goApp->corderstring;
    goApp->cFilterString.clear();
    goApp->chavingstring.clear();
    goApp->corderstring.clear();
    setdefaultforemptyfilterstring();
    recreatefiltercursor(false);
    if (m_listfile == list) {
        // Refused: the list keeps its table, and its strings with it.
        cfilterstring = filter;
        chavingstring = having;
        corderstring = order;
    }
}

void clistform::printreport() {
    if (creporttorun.trimmed().isEmpty() || !goApp) return;
    // The answer comes back in this variable: 1 prints and 2 previews. Starting from 0 makes a
    // dialog closed without a choice count as neither.
    goApp->uparameter1 = 0;
    QVariantList choice{caption(), QStringLiteral("Report Option"), QStringLiteral("Print"), QStringLiteral("Preview")};
    DoForm(QStringLiteral("cAskUserChoice"), QVariant::fromValue(&choice));
    rt::Cursor* c = grdList->recordcursor();
    const int chosen = goApp->uparameter1.toInt();
    goApp->uparameter1 = 0;
    if (!c) return;
    try {
        c->goTop();
    } catch (const rt::Error& e) {
        rt::ui::messageBox(e.message(), 48, appTitle());
        return;
    }
    // The pointer has moved to the first row by now, so the grid is refreshed even when nothing
    // was chosen.
    grdList->Refresh();
    if (chosen != 1 && chosen != 2) return;
    QStringList fields;
    for (const rt::FieldInfo& f : c->fields()) fields << f.name;
    QList<QList<rt::Value>> rows;
    // Reads the visible rows by record number, which leaves the pointer where it is. The values of
    // a row stand in the same order as the field names, as the report gets the two separately.
    for (int recNo : c->visibleRecNos()) {
        QList<rt::Value> values;
        for (int i = 0; i < fields.size(); ++i) values << c->valueAt(recNo, i);
        rows << values;
    }
    try {
        if (chosen == 1) printNamedReport(creporttorun.trimmed(), fields, rows);
        else previewNamedReport(creporttorun.trimmed(), fields, rows, this);
    } catch (const rt::Error& e) {
        // Just a printer that is not ready is answered with a message here; other errors go on to
        // the caller.
        if (e.number() != rt::errc::PrinterNotReady) throw;
        rt::ui::messageBox(GetString(QStringLiteral("PRINTERNOTREADY_LOC")), 48);
    }
}

void clistform::search() { txtSearch->open(ncolumn); }

void clistform::resizeEvent(QResizeEvent* e) {
    cTransactionForm::resizeEvent(e);
    if (!m_settingup) Resize();
}

void clistform::Resize() {
    ScreenLock lock(this);
    grdList->move(0, 0);
    const int columns = grdList->ColumnCount();
    // Needs the grid's old width, so it runs before the grid is resized below. With a designed
    // width of 400 and 4 columns, widening the window to 480 adds (480 - 400) / 4 = 20 to each
    // column. Narrowing it to 300 takes the 20 off again, and the grid scrolls.
    if (columns > 0 && ndesignedwidth > 0) {
        int target = -1;
        if (width() > ndesignedwidth) {
            // A grid narrower than designed still has columns of the designed widths. Growing from
            // 300 to 480 must count from 400, adding 20 to each of 4 columns; counted from 300 it
            // would add 45.
            if (grdList->width() < ndesignedwidth) grdList->resize(ndesignedwidth, grdList->height());
            target = width();
        } else if (grdList->width() > ndesignedwidth) {
            target = ndesignedwidth;
        }
        if (target >= 0) {
            // The remainder of the division is dropped: 82 pixels over 4 columns add 20 to each
            // and leave 2 unused.
            const int change = (target - grdList->width()) / columns; // toward zero
            for (int k = 0; k < columns; ++k) grdList->setColumnWidth(k, grdList->columnWidth(k) + change);
        }
    }
    grdList->resize(width(), height());
    txtSearch->move(txtSearch->x(), height() - (txtSearch->height() + 1));
}
