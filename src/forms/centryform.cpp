/*
 * Runs a record-entry form from opening to closing: afterdataload settles the key list, Init picks
 * the opening row or starts a new one, and the record operations take over from there. The
 * opener's wishes come as one-shot values on goApp, cleared as they are read so that the next form
 * does not inherit them. Before a save, a validation object checks each saved view's current row,
 * and an optional change log is filled and committed. lbof and leof hold the position in the main
 * view; Activate copies them to goApp for the toolbar, and Deactivate and Destroy reset the
 * copies.
 */
#include "forms/centryform.h"

#include "core/app/capplication.h"
#include "core/app/doform.h"
#include "core/data/ccursor.h"
#include "core/data/cdataenvironment.h"
#include "core/data/cdeloader.h"
#include "core/data/cselect.h"
#include "core/data/dataenvhost.h"
#include "core/data/recordmoves.h"
#include "core/data/recordprocs.h"
#include "core/settings/csetup.h"
#include "core/strings/messages.h"
#include "core/strings/stringtables.h"
#include "forms/ctoolbar.h"
#include "platform/data/datasession.h"
#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectpath.h"
#include "platform/object/objectproperty.h"
#include "platform/object/procedureregistry.h"
#include "platform/ui/application.h"
#include "platform/ui/controleventadapter.h"
#include "platform/ui/services.h"
#include "platform/value/textcompare.h"

#include <QApplication>
#include <QFileInfo>
#include <QMetaMethod>
#include <QLabel>
#include <QTabWidget>

using namespace recordstatus;

namespace {

// A namespace-level object, so the class is registered during static initialisation, before a form
// is asked for by name.
const rt::ClassRegistration registration("forms", "cEntryForm", "cTransactionForm",
                                         [] { return new cEntryForm; });

// The entry form's loader: its afterdataload is the form's.
class EntryLoader : public CDELoader {
public:
    explicit EntryLoader(cEntryForm& form) : m_form(form) {}
    void afterdataload() override { m_form.afterdataload(*this); }

private:
    // Held by reference, so the loader must not outlive the form whose createloader() made it.
    cEntryForm& m_form;
};

} // namespace

std::unique_ptr<CDELoader> cEntryForm::createloader() {
    return std::make_unique<EntryLoader>(*this);
}

void cEntryForm::afterdataload(CDELoader& loader) {
    if (clistcursoralias.trimmed().isEmpty()) return;
    // Without a data environment there is no save list to put a key list on.
    const bool saveList = bool(loader.oDataEnvironment);
    // Flag and key are both cleared once taken. lcalledformdifferentform then tells Init that the
    // list's single row is already the right one, so it does not look for a key that is gone by
    // that time.
    if (goApp && saveList && goApp->lnavigationflag && !goApp->cKeyFieldValue.isEmpty()) {
        goApp->lnavigationflag = false;
        lcalledformdifferentform = true;
        auto list = rt::Cursor::create({rt::FieldInfo{cprimarykeyfield, rt::Type::Character, 6, 0}});
        list->appendBlank();
        list->setValue(cprimarykeyfield, rt::Value(goApp->cKeyFieldValue));
        goApp->cKeyFieldValue.clear();
        list->setBuffering(rt::Buffering::OptimisticRow);
        datasession().open(std::move(list), clistcursoralias);
        AddAliasToDataEnvSaveList(&loader, clistcursoralias);
        return;
    }
    // The file name is taken and cleared even when there is no save list to use it with; otherwise
    // a later form would open on this form's list.
    const QString file = goApp ? goApp->clistcursordbfname : QString();
    if (goApp) goApp->clistcursordbfname.clear();
    if (saveList && !file.isEmpty()) {
        try {
            createprimarykeycursor(file, clistcursoralias);
            AddAliasToDataEnvSaveList(&loader, clistcursoralias);
            return;
        } catch (const rt::Error& e) {
            // A list file that cannot be read is reported; the form then works on its main
            // alias, as it does when it was opened from an unfiltered list.
            rt::ui::Application::reportError(e);
        }
    }
    // Reached without a hand-over, without a data environment, or after a failed read. The empty
    // alias makes Init pass over its key-list branch and lets requery() reach the base class
    // again.
    clistcursoralias.clear();
}

void cEntryForm::createprimarykeycursor(const QString& tctablename, const QString& tccursorname) {
    rt::DataSession::Activation current(datasession());
    rt::DataSession& s = datasession();
    CSelect keep;
    // Opening and closing the work aliases below changes the selected area; this object is there
    // to keep the caller's selection.
    keep.Init();
    // Work aliases that cannot be taken: named as a fresh temporary file would be.
    const QString list = QFileInfo(GetNewTempFileName()).completeBaseName();
    s.open(rt::Cursor::freeTable(rt::fs::resolve(tctablename)), list);
    const QString result = QFileInfo(GetNewTempFileName()).completeBaseName();
    {
        rt::Cursor& from = *s.cursor(list);
        // A file without the key column is closed before the throw, so its work alias does not
        // stay open in the session. afterdataload catches the error, reports it and drops the key
        // list.
        const int key = from.fieldIndex(cprimarykeyfield);
        if (key < 0) {
            s.close(list);
            throw rt::Error(rt::errc::FieldNotFound,
                            QStringLiteral("Variable '%1' is not found.").arg(cprimarykeyfield.toUpper()),
                            cprimarykeyfield);
        }
        // The column definition is copied from the file, so type and width follow it, unlike the
        // one-key list of afterdataload, which fixes them at character 6.
        std::unique_ptr<rt::Cursor> keys = rt::Cursor::create({from.fields()[key]});
        // Rows are copied one for one without sorting or removing repeats: keys 000005, 000002,
        // 000002 give three rows in that order. An empty file gives an empty list.
        for (from.goTop(); !from.eof(); from.skip(1)) {
            keys->appendBlank();
            keys->setValue(0, from.value(key));
        }
        // Appending leaves the last key current, so the list is put back on its first row before
        // it is handed over.
        keys->goTop();
        keys->setReadOnly(true); // a query's result, until it is made writable
        // Closing the file ends the life of the cursor that `from` refers to, so everything needed
        // from it must have been copied into keys by now.
        s.close(list);
        s.open(std::move(keys), result);
    }
    MakeUpdatableCursor(result, tccursorname);
    s.cursor(tccursorname)->setBuffering(rt::Buffering::OptimisticRow);
}

// Looks up a rule method by table name for every saved view and refuses the save at the first
// message. Only the current row is checked, even for a cursor that is saved with all its rows.
bool cEntryForm::afterbeforesave() {
    // Without its field rules nothing may be written: a rule set that cannot be made refuses
    // the save, with the reason, instead of letting every record through untested.
    std::unique_ptr<QObject> validation;
    try {
        validation = rt::ClassRegistry::instance().create(validationclass());
    } catch (const rt::Error& e) {
        rt::ui::messageBox(e.message(), 16, appName());
        return false;
    }
    if (!validation) {
        rt::ui::messageBox(QStringLiteral("Class definition %1 is not found.").arg(validationclass().toUpper()),
                           16, appName());
        return false;
    }
    // The rules run with their own cursor selected, so the area is remembered here and put back
    // before any message box is shown.
    rt::DataSession& s = datasession();
    const int kept = s.selectedArea();
    QString message;
    for (const UpdateCursor& u : updatecursors()) {
        rt::Cursor* c = s.cursor(u.alias);
        // Skips what has no view definition to lead to a base table: an alias that is not open, a
        // plain table, a cursor outside a database. A cursor without a current row has nothing to
        // check.
        if (!c || !c->hasCurrentRow() || c->kind() == rt::Cursor::Kind::Table || !c->database())
            continue;
        const std::optional<rt::ViewDefinition> view = c->database()->catalog().view(c->source());
        if (!view || view->tables.isEmpty()) continue;
        QString table = view->tables.first();
        // Drops the database part: "data!bugs" becomes "bugs". Without a "!" indexOf gives -1, so
        // mid(0) keeps the whole name.
        table = table.mid(table.indexOf(QLatin1Char('!')) + 1);
        const QMetaObject* meta = validation->metaObject();
        // The list includes inherited methods, so the parameter count and the QString result are
        // tested as well as the name; a signal or slot of QObject that shares a table's name is
        // not taken for a rule. A table with no matching method passes unchecked.
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod m = meta->method(i);
            if (QString::fromLatin1(m.name()).compare(table, Qt::CaseInsensitive) != 0 ||
                m.parameterCount() != 1 || m.returnType() != QMetaType::QString)
                continue;
            s.select(c->alias());
            // The direct connection runs the rule at once in this thread, so message holds its
            // answer when invoke returns.
            m.invoke(validation.get(), Qt::DirectConnection, Q_RETURN_ARG(QString, message),
                     Q_ARG(QString, c->alias()));
            break;
        }
        // The first refusal ends the round, so the user sees one message at a time and later
        // cursors are not tested until the next attempt.
        if (!message.isEmpty()) break;
    }
    s.select(kept);
    if (message.isEmpty()) return true;
    rt::ui::messageBox(message, 16, appName());
    return false;
}

cEntryForm::cEntryForm(QWidget* parent) : cEntryForm(parent, RecordPolicy()) {}

cEntryForm::cEntryForm(QWidget* parent, const RecordPolicy& policy)
    : cTransactionForm(parent), RecordOperations(policy) {
    setcaption(QStringLiteral("cEntryForm"));
    lallowfilter = false;
    lrequerypopups = true;
    // Lets KeyPress see the keys before the focused control does, which its Ctrl combinations
    // depend on.
    KeyPreview = true;
}

QList<UpdateCursor> cEntryForm::updatecursors() {
    QList<UpdateCursor> list;
    // Without a data environment the list is empty, so afterbeforesave finds nothing to check.
    if (oDataEnvironment)
        for (const auto& row : oDataEnvironment->aUpdateCursors) list.append({row.alias, row.allRows});
    return list;
}

bool cEntryForm::Init(const std::optional<QVariant>& parameter) {
    // The display-only request belongs to the form class it was made for (DoForm hands it over;
    // a form made otherwise takes it when it is of that class).
    const bool displayOnly =
        displayOnlyHandOver() || (goApp && goApp->isdisplayonlyfor(rt::className(this)));
    if (displayOnly && goApp) goApp->cleardisplayonly();
    // With lallownew off, the user's "new on entry" and "new on save" settings are not read
    // further down, so they cannot turn a display-only form into one that starts a new row.
    if (displayOnly) lallowdelete = lallowsave = lallowdiscard = lallownew = lnewonentry = false;
    if (!cTransactionForm::Init(parameter)) return false;
    if (displayOnly) setdisplaybuttons();
    if (goSetup) {
        lallowforcedupdates = goSetup->lAllowForceUpdates;
        if (otoolbar && lallownew) {
            laftersavenew = goSetup->lNewOnSave;
            lnewonentry = goSetup->lNewOnEntry;
        }
    }
    rt::DataSession::Activation current(datasession());
    rt::DataSession& s = datasession();
    const int kept = s.selectedArea();
    rt::Cursor* cursor = s.cursor(getmaindatasourcealias());
    // The main cursor is selected while the opening row is chosen; the area that was selected
    // before comes back at the end of Init.
    if (cursor) s.select(cursor->alias());
    // The opening modes are tried in a fixed order: a handed key, the new-mode request, the key
    // list, then a form that loads no data. The first that applies wins, so a handed key leaves a
    // pending new-mode request untouched.
    if (goApp && !goApp->cKeyFieldName.trimmed().isEmpty()) {
        placeonhandedkey(cursor, displayOnly);
    } else {
        if (goApp && goApp->lopenforminnewmode) {
            goApp->lopenforminnewmode = false;
            lnewonentry = true;
        } else if (rt::Cursor* list = s.cursor(clistcursoralias); list && !clistcursoralias.isEmpty()) {
            // Puts the list on the handed key, or on its first row when the key is empty or
            // absent. The comparison ends with the key, so "00001" would stop at "000010". A list
            // made by related-record navigation skips this.
            if (!lcalledformdifferentform && goApp) {
                const QString key = goApp->cKeyFieldValue;
                if (key.isEmpty() || !list->locate([&](const rt::RowView& r) {
                        return rt::textEquals(r.value(cprimarykeyfield).toString(), key, rt::Exact::Off);
                    }))
                    list->goTop();
                goApp->cKeyFieldValue.clear();
            }
            // Overrides the user's "new record on form entry": a form opened from a list shows the
            // list's row.
            lnewonentry = false;
        } else if (lnodataonload) {
            lnewonentry = true;
        }
        if (lnewonentry) {
            leof = true;
            new_();
        } else {
            // lookaround only raises these flags, so both must be cleared before it runs.
            // requery1tomany comes last because it works from the row that has been settled by
            // then.
            lbof = leof = false;
            if (cursor) lookaround(cursor);
            requery1tomany();
        }
    }
    s.select(kept);
    if (lprototypeform) writebuffer();
    return true;
}

void cEntryForm::placeonhandedkey(rt::Cursor* cursor, bool displayOnly) {
    const QString name = goApp->cKeyFieldName.trimmed();
    // Keeps what follows the last dot: "v_bugs.cid" gives "cid". A name without a dot gives -1 + 1
    // = 0 and stays whole.
    const QString field = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
    const QString key = goApp->cKeyFieldValue;
    // Name and value were copied above, so clearing the originals here does not disturb the search
    // below.
    goApp->cKeyFieldName.clear();
    goApp->cKeyFieldValue.clear();
    lbof = leof = false;
    if (cursor && cursor->fieldIndex(field) >= 0) {
        // The key is compared as far as the handed value reaches.
        const bool found = cursor->locate([&](const rt::RowView& r) {
            return rt::textEquals(r.value(field).toString(), key, rt::Exact::Off);
        });
        // On a hit the neighbours decide lbof and leof. On a miss the form shows the first row and
        // sets lbof directly, and leof stays false.
        if (found) {
            lookaround(cursor);
        } else {
            cursor->goTop();
            lbof = true;
        }
    } else if (cursor) {
        cursor->goTop();
        lbof = true;
    }
    if (displayOnly) {
        // From here on KeyPress answers Esc alone.
        ldisplaymode = true;
        disablecontrols(this);
    }
    requery1tomany();
}

void cEntryForm::lookaround(rt::Cursor* cursor) {
    // The flags are combined with "or", so one that is already set survives; a caller that wants a
    // fresh reading clears both first.
    const recordmoves::Ends ends = recordmoves::lookAround(*cursor);
    lbof = lbof || ends.first;
    leof = leof || ends.last;
}

void cEntryForm::disablecontrols(QWidget* container) {
    // Labels and the page frame with its pages stay usable, so that the pages can still be
    // turned; a plain container stays enabled so that the labels in it do. A control goes off
    // whole, whatever widgets it is made of (an edit box's viewport, a spinner's text).
    for (QWidget* w : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLabel*>(w)) continue;
        // The tab widget is not disabled itself, since Qt disables every child along with its
        // parent and the tabs could then not be turned. Its pages are searched instead.
        if (auto* pages = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < pages->count(); ++i) disablecontrols(pages->widget(i));
            continue;
        }
        // A widget with no event adapter but with children counts as a plain container and is
        // searched; a widget with an adapter, or one without children, is disabled. For a panel
        // holding a label and a text box, only the text box goes off.
        const bool plain = !rt::ui::ControlEventAdapter::of(w) &&
                           !w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
        if (plain) disablecontrols(w);
        else w->setEnabled(false);
    }
}

// Strips the toolbar down to CMDEXIT. It is hidden during the removal and then given back the
// visibility it had.
void cEntryForm::setdisplaybuttons() {
    if (!otoolbar) return;
    const bool visible = otoolbar->isVisible();
    otoolbar->hide();
    const QStringList names = otoolbar->membernames();
    for (qsizetype i = names.size() - 1; i >= 0; --i)
        if (names[i].trimmed().toUpper() != QLatin1String("CMDEXIT")) otoolbar->removemember(names[i]);
    otoolbar->setVisible(visible);
}

bool cEntryForm::setchildfocus(const QString& tcfield, QWidget* tocontainer) {
    QWidget* container = tocontainer ? tocontainer : this;
    const QString field = tcfield.toUpper();
    rt::DataSession& s = datasession();
    const rt::Cursor* selected = s.cursor(s.selectedArea());
    // With v_bugs selected and tcfield "cid" this is "V_BUGS.CID". A control bound to "v_bugs.cid"
    // or to plain "cid" matches, while one bound to "v_other.cid" does not.
    const QString qualified = (selected ? selected->alias().toUpper() : QString()) +
                              QLatin1Char('.') + field;
    for (QWidget* control : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The search goes depth first: a widget's children are tried before its own ControlSource,
        // and a failed branch lets the loop go on to the next sibling.
        if (!control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty() &&
            setchildfocus(tcfield, control))
            return true;
        const QString source = control->property("ControlSource").toString().toUpper();
        if (source.isEmpty()) continue;
        // Names are compared whole: a field is not found in a longer name that begins with it.
        if (source == (source.contains(QLatin1Char('.')) ? qualified : field)) {
            control->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

bool cEntryForm::writebuffer() {
    const QString path = csetfocusobject.trimmed();
    if (!path.isEmpty()) {
        // A path from the form ("cntDetails.txtName", or from THISFORM); a name alone is the
        // control of that name anywhere on the form.
        const rt::ObjectPathContext context{
            this, this, [this](const QString& name) { return rt::childNamed(this, name); }};
        QObject* found = rt::resolvePath(path, context);
        if (!found && !path.contains(QLatin1Char('.'))) found = findChild<QWidget*>(path);
        if (auto* control = qobject_cast<QWidget*>(found)) control->setFocus(Qt::OtherFocusReason);
    }
    // A toolbar button takes no focus: the control being edited keeps it, and what it holds
    // goes into the buffer once its Valid accepts it, as when it is left.
    QWidget* focused = QApplication::focusWidget();
    // Read after the focus move above, so this is the control that has the focus now. A widget of
    // another window is left alone. When Valid refuses, the value is not stored, but the method
    // still answers true.
    if (focused && isAncestorOf(focused))
        if (auto* events = rt::ui::ControlEventAdapter::of(focused))
            if (events->hasRuntimeFocus() && events->raiseValid()) events->handler()->storeValue();
    return true;
}

int cEntryForm::save(bool tlallrows, bool tlforce) {
    if (goApp && goApp->lsavemakingstatement && goApp->llocaldata)
        return int(rt::ProcedureRegistry::instance()
                       .call(QStringLiteral("savemakingstatements"), {this, this},
                             {rt::Value(tlallrows), rt::Value(tlforce)})
                       .toInt());
    return RecordOperations::save(tlallrows, tlforce);
}

// Answers null when there is no application host, when no log is kept, or when v_logfile is not
// open. Both callers take null as nothing to log, so the save goes on without one.
rt::Cursor* cEntryForm::changelog() {
    DataEnvHost* app = DataEnvHost::application();
    if (!app || !app->keepLogTrack()) return nullptr;
    return datasession().cursor(QStringLiteral("v_logfile"));
}

void cEntryForm::writechangelog() {
    rt::Cursor* log = changelog();
    if (!log || !oDataEnvironment) return;
    log->revert(rt::Scope::AllRows);
    for (const UpdateCursor& u : updatecursors()) {
        for (const QString& name : std::as_const(oDataEnvironment->aCursors)) {
            const CCursor* object = oDataEnvironment->cursorMember(name);
            // Matches the saved alias to its cursor object, ignoring case. A saved alias with no
            // such object, such as a key list added at run time, gets no log rows.
            if (!object || object->Alias.compare(u.alias, Qt::CaseInsensitive) != 0) continue;
            // The source goes over without its first character, and the secret fields as one
            // comma-separated string, so two fields a and b arrive as "a,b".
            rt::ProcedureRegistry::instance().call(
                QStringLiteral("makefilechangeslog"),
                {rt::Value(u.alias), rt::Value(object->CursorSource.mid(1)), rt::Value(u.allRows),
                 rt::Value(object->SecretFields.join(QLatin1Char(',')))});
            break;
        }
    }
}

void cEntryForm::commitchangelog(bool tlforce) {
    rt::Cursor* log = changelog();
    if (!log) return;
    datasession().select(log->alias());
    // Every log row of the save goes in, whatever the last saved cursor's all-rows flag: the
    // rows are one save's, and one left behind would be dropped by the next save.
    log->commit(rt::Scope::AllRows, tlforce);
}

int cEntryForm::exit() {
    const bool aftersavenew = laftersavenew;
    // Keeps a save made while closing from being followed by a new record.
    laftersavenew = false;
    writebuffer();
    if (oDataEnvironment) {
        // A new row with nothing in it is discarded without a question; otherwise modified data
        // keeps the form open. writebuffer has to come first, or a value still being typed would
        // not count in either test.
        if (isnewandempty()) discard();
        else if (isdatamodified()) return NothingDone;
    }
    laftersavenew = aftersavenew;
    return cTransactionForm::exit();
}

bool cEntryForm::QueryUnload() {
    if (lprototypeform) return true;
    const bool aftersavenew = laftersavenew;
    laftersavenew = false;
    // The order matters: the value being edited must be in the buffer before passesguard looks at
    // the data. After a refusal the form stays in use, so its new-after-save setting is restored.
    if (!cTransactionForm::QueryUnload() || !writebuffer() || !passesguard()) {
        laftersavenew = aftersavenew;
        return false;
    }
    return true;
}

void cEntryForm::Activate() {
    cTransactionForm::Activate();
    if (!otoolbar) return;
    if (goApp) {
        // Set before the toolbar's Refresh, so that goApp describes this form's position and not
        // that of the form active before it.
        goApp->ltop = lbof;
        goApp->lbottom = leof;
    }
    otoolbar->Refresh(QString(), getmaindatasourcealias());
}

void cEntryForm::Deactivate() {
    // With both ends set, nothing of this form's position remains on goApp until the next Activate
    // puts its own there.
    if (goApp) goApp->ltop = goApp->lbottom = true;
    cTransactionForm::Deactivate();
}

void cEntryForm::Destroy() {
    if (goApp) goApp->ltop = goApp->lbottom = true;
    cTransactionForm::Destroy();
}

void cEntryForm::KeyPress(int nKeyCode, int nShiftAltCtrl) {
    if (ldisplaymode) {
        if (nKeyCode == 27) exit();
        return;
    }
    // Shift state 2 is Ctrl, and each code is the letter's place in the alphabet: S 19, D 4, N 14,
    // Y 25. Ctrl+N and Ctrl+Y are swallowed without doing anything, as are the other two when
    // their action is not allowed.
    if (nShiftAltCtrl == 2 && (nKeyCode == 19 || nKeyCode == 4 || nKeyCode == 14 || nKeyCode == 25)) {
        nodefault(); // none of the four reaches the control
        if (nKeyCode == 19 && lallowsave) save();
        else if (nKeyCode == 4 && lallowdelete) delete_();
        return;
    }
    cTransactionForm::KeyPress(nKeyCode, nShiftAltCtrl);
}

int cEntryForm::requery() {
    // With a key list the main view is filled by requery1tomany for the current key, so a general
    // requery is answered with 0 and does nothing. The same holds for a form that loads no data.
    if (!clistcursoralias.trimmed().isEmpty() || lnodataonload) return 0;
    return cTransactionForm::requery();
}

void cEntryForm::filter() {
    cTransactionForm::filter();
    lbof = true;
    leof = false;
    if (otoolbar) otoolbar->Refresh();
}

QString cEntryForm::formstring(const QString& key) { return GetString(key); }

int cEntryForm::ask(const QString& text, int style) {
    return rt::ui::messageBox(text, style, appName());
}

void cEntryForm::errormessage(const QString& text) { ErrorMsg(text); }

bool cEntryForm::yesno(const QString& text) { return YesNo(text, 36); }

// Does not wait for the user, so the operation that gives the notice carries on at once.
void cEntryForm::notice(const QString& text) { rt::ui::waitWindow(text, {.noWait = true}); }

void cEntryForm::beepOnce() { rt::ui::beep(); }

SaveNotices cEntryForm::savenotices() {
    if (!goSetup) return {};
    // The values are matched by position, message first and beep second, so this order must follow
    // the fields of SaveNotices.
    return {goSetup->lMsgOnSave, goSetup->lBeepOnSave};
}
