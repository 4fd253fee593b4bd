/*
 * Carries out a form's record operations on the cursors of its data session and turns what the
 * data layer raises into status codes. A move or new_ first passes the guard, which may drop a
 * blank row, or save or discard through asktosave; settlemove then works on the navigation cursor,
 * redraws and sets leof and lbof. save prepares the row and hands the save list to commitSaveList,
 * which leaves a failure in laerror for handleerror and the error methods. Some of those read the
 * selected work area instead, so the area selected at the moment of failure matters.
 * errorupdateconflict can call save again with force, and m_forcedSaveCommitted carries that
 * result back to the outer save.
 */
#include "forms/recordoperations.h"

#include "core/data/recordmoves.h"
#include "core/data/recordprocs.h"
#include "platform/data/datasession.h"
#include "platform/ui/messageboxstyle.h"

using namespace recordstatus;

namespace {

// Keeps the selected work area of a session and selects it again on leaving.
class AreaKeeper {
public:
    explicit AreaKeeper(rt::DataSession& s) : m_session(s), m_area(s.selectedArea()) {}
    ~AreaKeeper() { m_session.select(m_area); }
    AreaKeeper(const AreaKeeper&) = delete;
    AreaKeeper& operator=(const AreaKeeper&) = delete;

private:
    rt::DataSession& m_session;
    int m_area;
};

// Sets laftersavenew false while an operation runs and puts it back at every return.
class AfterSaveNewHold {
public:
    // The initializer copies the flag before the body clears it, so the destructor puts back the
    // caller's value even if that was already false.
    explicit AfterSaveNewHold(bool& flag) : m_flag(flag), m_saved(flag) { flag = false; }
    ~AfterSaveNewHold() { m_flag = m_saved; }
    AfterSaveNewHold(const AfterSaveNewHold&) = delete;
    AfterSaveNewHold& operator=(const AfterSaveNewHold&) = delete;

private:
    bool& m_flag;
    bool m_saved;
};

constexpr int YesNoQuestion = 36;       // Yes and No, question icon
constexpr int YesNoCancelQuestion = 35; // Yes, No and Cancel, question icon

// The text holds one state digit per field, and 3 marks a field of an added row that nobody has
// changed. So 333 passes and 343 does not. No text or an empty one is false, so a missing row is
// not mistaken for a blank one.
bool onlyUntouchedAdded(const std::optional<QString>& states) {
    return states && !states->isEmpty() && *states == QString(states->size(), QLatin1Char('3'));
}

} // namespace

// An empty alias gives null without asking the session, which lets callers pass an unset
// clistcursoralias and read null as "no list".
rt::Cursor* RecordOperations::cursorOf(const QString& alias) {
    return alias.isEmpty() ? nullptr : recordsession().cursor(alias);
}

QString RecordOperations::getmaindatasourcealias() {
    return clistcursoralias.trimmed().isEmpty() ? getalias() : clistcursoralias;
}

// True also after Yes or No to the save question, once the changes are saved or discarded. The
// blank row is tested first so that it is dropped without reaching that question.
bool RecordOperations::passesguard() {
    if (isnewandempty()) {
        discard();
        return true;
    }
    return !isdatamodified();
}

// Stays at NothingDone when the navigation cursor is not open. An error raised by the move becomes
// its positive number. For example, -2 redraws and sets leof; a positive number skips the redraw
// and leaves both end flags false.
int RecordOperations::settlemove(const std::function<int(rt::Cursor&)>& move) {
    int result = NothingDone;
    {
        rt::DataSession& s = recordsession();
        // The inner block ends before the redraw, so the earlier work area is selected again when
        // requery1tomany and refreshform run.
        AreaKeeper keep(s);
        if (rt::Cursor* c = cursorOf(getmaindatasourcealias())) {
            s.select(c->alias());
            try {
                result = move(*c);
            } catch (const rt::Error& e) {
                result = e.number();
            }
        }
    }
    if (result != NothingDone && result <= 0) {
        requery1tomany();
        refreshform();
    }
    leof = result == AtLast;
    lbof = result == AtFirst;
    return result;
}

int RecordOperations::first() {
    if (lprototypeform) return NothingDone;
    rt::DataSession::Activation current(recordsession());
    // Must stand before the guard, because the guard may save and laftersavenew has to be false
    // during that save.
    AfterSaveNewHold hold(laftersavenew);
    if (!passesguard()) return NothingDone;
    return settlemove([](rt::Cursor& c) { return recordmoves::first(c, recordmoves::formAnswers); });
}

int RecordOperations::bottom() {
    if (lprototypeform) return NothingDone;
    rt::DataSession::Activation current(recordsession());
    AfterSaveNewHold hold(laftersavenew);
    if (!passesguard()) return NothingDone;
    return settlemove(recordmoves::bottom);
}

int RecordOperations::next() {
    if (lprototypeform) return NothingDone;
    rt::DataSession::Activation current(recordsession());
    AfterSaveNewHold hold(laftersavenew);
    if (!passesguard()) return NothingDone;
    return settlemove(recordmoves::next);
}

// Spells the guard out instead of calling passesguard, because the policy has a say in both
// branches. With the default policy an untouched new row is dropped and the answer is -3; an
// existing row goes through the save question, then discard, then the move.
int RecordOperations::prior() {
    if (lprototypeform) return NothingDone;
    rt::DataSession::Activation current(recordsession());
    AfterSaveNewHold hold(laftersavenew);
    if (isnewandempty()) {
        discard();
        if (m_policy.priorStaysAfterDroppingBlankRow) return NothingDone;
    } else {
        if (isdatamodified()) return NothingDone;
        if (m_policy.priorDiscardsFirst) discard();
    }
    return settlemove(
        [](rt::Cursor& c) { return recordmoves::prior(c, recordmoves::formAnswers); });
}

int RecordOperations::new_() {
    if (lprototypeform) return Done;
    rt::DataSession::Activation current(recordsession());
    if (!passesguard()) return NothingDone;
    rt::DataSession& s = recordsession();
    // Read before appendBlank moves the record pointer, and from whichever work area is selected
    // on entry, which need not be the form's alias.
    if (rt::Cursor* selected = s.cursor(s.selectedArea())) lbof = selected->bof();
    try {
        rt::Cursor* c = cursorOf(getalias());
        if (!c) return NothingDone;
        s.select(c->alias());
        c->appendBlank();
        // The list gets its own blank row, which replacelistcursorfields fills from the form's row
        // at save time.
        if (rt::Cursor* list = cursorOf(clistcursoralias)) list->appendBlank();
    } catch (const rt::Error& e) {
        return e.number();
    }
    // The key is set before the requery and the redraw, so both can work with the new row's key.
    afternew();
    requery1tomany();
    refreshform(QStringLiteral("EOF"));
    return Done;
}

void RecordOperations::afternew() {
    rt::DataSession::Activation current(recordsession());
    rt::Cursor* c = cursorOf(getalias());
    if (!c) return;
    recordsession().select(c->alias());
    try {
        // The flag is negated: with lnotresetparentprimarykey at its default false, the procedure
        // receives true.
        GetNewPrimaryKeyValue(!lnotresetparentprimarykey);
    } catch (const rt::Error& e) {
        // The row keeps its empty key; the save reports what the database says of it.
        capture(e);
    }
}

int RecordOperations::delete_() {
    if (lprototypeform) return Done;
    rt::DataSession::Activation current(recordsession());
    if (ask(formstring(QStringLiteral("DELETEREC_LOC")), YesNoQuestion) != rt::ui::answer::Yes)
        return NothingDone;
    rt::DataSession& s = recordsession();
    rt::Cursor* c = cursorOf(getalias());
    if (!c) return NothingDone;
    s.select(c->alias());
    // The order matters: beforedelete is not called for a cursor without rows.
    if (c->recCount() == 0 || !beforedelete()) return NothingDone;
    // An added row has not been written yet, so discarding it is the whole deletion. This path
    // skips afterdelete and loopopenforms.
    if (IsAdding(c->alias())) {
        discard();
        return Done;
    }
    int result = deleteCurrent(*c);
    // Turns an error that handleerror knows into -6. A failed trigger, for example, comes back as
    // its number, errortrigger runs, and the switch sees ErrorReported. An unknown error keeps its
    // number and reaches the default branch.
    if (result != Done && result != LastDeleted && handleerror(result)) result = ErrorReported;
    switch (result) {
    case Done:
        requery1tomany();
        refreshform();
        loopopenforms();
        break;
    case ErrorReported:
        return ErrorReported;
    case LastDeleted:
        ondeletelastrecord();
        // Set after the hook, because new_ called from it writes lbof itself.
        leof = lbof = true;
        requery1tomany();
        refreshform();
        break;
    default:
        // An error no handler knows: the user is told what the data layer said, and the program
        // goes on with the row as it was.
        errormessage(laerror.message);
        return result;
    }
    // Reached for 0 and -4 only; the error branches have returned by now.
    afterdelete();
    return result;
}

// Marks the current row deleted and commits it; on the navigation cursor then moves to the next
// remaining row. Answers 0, -4 or the number of the error that stopped the commit.
int RecordOperations::deleteCurrent(rt::Cursor& c) {
    rt::DataSession& s = recordsession();
    AreaKeeper keep(s);
    laerror = {};
    // Every buffering other than OptimisticTable counts as by row: the deletion is committed at
    // once whatever the policy says, and is reverted when the commit fails.
    const bool byRow = c.buffering() != rt::Buffering::OptimisticTable;
    try {
        c.deleteRow();
        if (byRow || m_policy.commitTableBufferedDelete) c.commit();
    } catch (const rt::Error& e) {
        if (byRow) {
            c.revert();
            capture(e);
            return e.number();
        }
        // By table a failed commit leaves the deletion pending for the next save or discard.
    }
    try {
        rt::Cursor* moved = &c;
        // A failed by-row deletion has returned above, so the list keeps its row in that case.
        // When there is a list, the move after the deletion runs on it instead of on the form's
        // cursor.
        if (rt::Cursor* list = cursorOf(clistcursoralias)) {
            s.select(list->alias());
            list->deleteRow();
            list->commit();
            moved = list;
        }
        return recordmoves::afterDelete(*moved);
    } catch (const rt::Error& e) {
        capture(e);
        return e.number();
    }
}

void RecordOperations::ondeletelastrecord() {
    if (ask(formstring(QStringLiteral("LASTREC_ASKTOADD_LOC")), YesNoQuestion) ==
        rt::ui::answer::Yes)
        new_();
    else
        discard();
}

// The argument is ignored here: the allRows mark of each save-list entry decides how much is
// reverted.
int RecordOperations::discard(bool) {
    if (lprototypeform) return Done;
    rt::DataSession::Activation current(recordsession());
    writebuffer();
    rt::DataSession& s = recordsession();
    try {
        for (const UpdateCursor& u : updatecursors())
            if (rt::Cursor* c = cursorOf(u.alias))
                c->revert(u.allRows ? rt::Scope::AllRows : rt::Scope::CurrentRow);
        if (rt::Cursor* c = cursorOf(getmaindatasourcealias())) {
            s.select(c->alias());
            // Dropping an appended row can leave the pointer past the last row, so it steps back
            // one. With both eof and bof true there is no row to step to.
            if (c->eof() && !c->bof()) c->skip(-1);
            if (c->kind() != rt::Cursor::Kind::Program && c->hasCurrentRow()) c->reloadRow();
        }
    } catch (const rt::Error& e) {
        return e.number();
    }
    requery1tomany();
    refreshform();
    return Done;
}

// With lallowsave false no question appears and the answer is No, so pending changes are discarded
// silently. A save that answers anything but Done becomes Cancel, which makes isdatamodified true
// and stops the operation that asked.
int RecordOperations::asktosave() {
    int answer = rt::ui::answer::No;
    if (lallowsave)
        answer = ask(formstring(QStringLiteral("SAVECHANGES_LOC")), YesNoCancelQuestion);
    if (answer == rt::ui::answer::Yes) {
        if (save() != Done) answer = rt::ui::answer::Cancel;
    } else if (answer == rt::ui::answer::No) {
        discard();
    }
    return answer;
}

// A blank alias means the form's own. Digits 2 and 4 mark changed fields: 1121 counts as changed,
// while 1111 and 3333 do not by themselves.
bool RecordOperations::ischanged(const QString& tcalias) {
    rt::DataSession::Activation current(recordsession());
    rt::Cursor* c = cursorOf(tcalias.trimmed().isEmpty() ? getalias() : tcalias);
    if (!c) return false;
    const std::optional<QString> states = c->fieldStateText();
    if (states && (states->contains(QLatin1Char('2')) || states->contains(QLatin1Char('4'))))
        return true;
    // The field states describe the current row only; under table buffering other rows may hold
    // changes too.
    return c->buffering() == rt::Buffering::OptimisticTable && c->hasPendingChanges();
}

bool RecordOperations::isnewandempty() {
    rt::DataSession::Activation current(recordsession());
    // Comes before the states are read, so that a form which flushes its controls here has typed
    // text counted as a change.
    writebuffer();
    rt::Cursor* c = cursorOf(getalias());
    if (!c) return false;
    recordsession().select(c->alias());
    return onlyUntouchedAdded(c->fieldStateText());
}

bool RecordOperations::isnew() {
    rt::DataSession::Activation current(recordsession());
    rt::Cursor* c = cursorOf(getalias());
    if (!c || c->updateTarget().keyFields.isEmpty()) return false;
    // Looks at the first key field only, even when the key has several.
    const std::optional<int> state = c->fieldState(c->updateTarget().keyFields.first());
    return state && (*state == 3 || *state == 4);
}

// More than a test: it may save or discard, and it is true only when the user cancels or the save
// fails. With no changed cursor it is false and asks nothing.
bool RecordOperations::isdatamodified() {
    rt::DataSession::Activation current(recordsession());
    writebuffer();
    for (const UpdateCursor& u : updatecursors()) {
        if (!cursorOf(u.alias) || !ischanged(u.alias)) continue;
        // The first changed cursor settles the matter, since the save or discard behind the
        // question covers the whole save list.
        return asktosave() == rt::ui::answer::Cancel;
    }
    return false;
}

// Copies by field name, so list fields that the form's cursor lacks keep their values. Does
// nothing unless both cursors are open and the list has a current row.
void RecordOperations::replacelistcursorfields() {
    rt::Cursor* list = cursorOf(clistcursoralias);
    rt::Cursor* row = cursorOf(getalias());
    if (!list || !row || !list->hasCurrentRow()) return;
    for (const rt::FieldInfo& f : list->fields())
        if (row->fieldIndex(f.name) >= 0) list->setValue(f.name, row->value(f.name));
}

// Keeps the error's details past the catch block, where handleerror and the error methods read
// them.
void RecordOperations::capture(const rt::Error& e) {
    laerror = {e.number(), e.message(), e.parameter(), e.workArea(), e.triggerKind()};
}

// The first argument is ignored here, as the save list carries its own scope; tlforce is passed on
// to every commit.
int RecordOperations::save(bool, bool tlforce) {
    laerror = {};
    if (lprototypeform) return NothingDone;
    rt::DataSession::Activation current(recordsession());
    const QString notSaved = QStringLiteral("NOT SAVED");
    writebuffer();
    // afterbeforesave runs only when beforesave agreed. A refusal by either writes nothing and
    // shows the notice whatever the policy says.
    if (!beforesave() || !afterbeforesave()) {
        notice(notSaved);
        return NothingDone;
    }
    rt::DataSession& s = recordsession();
    // Lives until save returns, so the work area that failed is still selected while handleerror
    // runs below.
    AreaKeeper keep(s);
    if (rt::Cursor* c = cursorOf(getalias())) {
        s.select(c->alias());
        // The generated key of an added row was set back to unchanged; it is sent all the same.
        if (c->kind() == rt::Cursor::Kind::View && IsAdding(c->alias()))
            for (const QString& key : c->updateTarget().keyFields) c->setFieldState(key, 4);
    }
    if (cursorOf(clistcursoralias)) replacelistcursorfields();

    int result = Done;
    try {
        writechangelog();
        result = commitSaveList(tlforce);
    } catch (const rt::Error& e) {
        // The log rows could not be made, or no transaction could begin: nothing was written.
        capture(e);
        result = e.number();
    }
    if (result == Done) {
        const SaveNotices notices = savenotices();
        if (notices.messageOnSave) notice(QStringLiteral("Information Saved"));
        if (notices.beepOnSave) beepOnce();
        loopopenforms();
        return Done;
    }
    // Cleared first because a conflict handled during a deletion can have left it set. Only a
    // forced save made inside handleerror may count here.
    m_forcedSaveCommitted = false;
    const bool handled = handleerror(laerror.number);
    if (m_forcedSaveCommitted) {
        // The user chose to overwrite the other user's change and that save went through.
        m_forcedSaveCommitted = false;
        return Done;
    }
    // A failure of a kind the form has no method for is told in the database's own words, in a
    // box that waits to be read: the transient notice alone would leave the user guessing.
    if (!handled && !laerror.message.isEmpty()) errormessage(laerror.message);
    if (m_policy.noticeAfterFailedSave) notice(notSaved);
    // With the default policy a failed save always answers -3. With it off, a handled error gives
    // -6 and an unhandled one its own positive number.
    if (m_policy.failedSaveAnswersNothingDone) return NothingDone;
    return handled ? ErrorReported : laerror.number;
}

// Commits every save-list cursor and then the change log in one transaction (with the servers
// the session's remote views run on); on the first failure rolls all of it back, leaving every
// change pending, and answers the error's number (laerror describes it).
int RecordOperations::commitSaveList(bool tlforce) {
    rt::DataSession& s = recordsession();
    s.beginTransaction();
    try {
        for (const UpdateCursor& u : updatecursors()) {
            rt::Cursor* c = cursorOf(u.alias);
            if (!c) continue;
            // When this commit fails, its cursor is the last one selected here; errorfieldrule and
            // errorupdateconflict take the selected area as the one at fault.
            s.select(c->alias());
            c->commit(u.allRows ? rt::Scope::AllRows : rt::Scope::CurrentRow, tlforce);
        }
        commitchangelog(tlforce);
    } catch (const rt::Error& e) {
        capture(e);
        s.rollback();
        return e.number();
    }
    try {
        // A server that refuses its commit has had the whole transaction rolled back with it:
        // the save failed, however far the local part got.
        s.endTransaction();
    } catch (const rt::Error& e) {
        capture(e);
        return e.number();
    }
    return Done;
}

// Only a view whose catalogue definition names a connection counts; local views, tables and
// cursors without a database do not.
bool RecordOperations::isRemoteView(const rt::Cursor& c) const {
    if (c.kind() != rt::Cursor::Kind::View || !c.database()) return false;
    const std::optional<rt::ViewDefinition> v = c.database()->catalog().view(c.source());
    return v && !v->connection.isEmpty();
}

// True means that the number is known, not that a box was shown: errorrecordrule, for one, stays
// silent when lignorerecordruleviolations is set, and save then adds no message of its own.
bool RecordOperations::handleerror(int tnerror) {
    switch (tnerror) {
    case rt::errc::FieldRule: errorfieldrule(); return true;
    case rt::errc::RecordRule: errorrecordrule(); return true;
    case rt::errc::TriggerFailed: errortrigger(); return true;
    case rt::errc::UpdateConflict: errorupdateconflict(); return true;
    case rt::errc::UniqueIndex: erroruniqueindexviolated(); return true;
    case rt::errc::ConnectionFailed: errorconectivityerror(); return true;
    default: return false;
    }
}

void RecordOperations::errorconectivityerror() {
    const QString text = laerror.parameter;
    // Drops the bracketed prefixes that ODBC puts before a message: "[A][B]Login failed" becomes
    // "Login failed". Text without a bracket is kept whole, and nothing is shown if only brackets
    // were there.
    const qsizetype bracket = text.lastIndexOf(QLatin1Char(']'));
    const QString message = (bracket < 0 ? text : text.mid(bracket + 1)).trimmed();
    if (!message.isEmpty()) errormessage(message);
}

void RecordOperations::errorfieldrule() {
    if (laerror.parameter.isEmpty()) return;
    rt::DataSession& s = recordsession();
    rt::Cursor* c = s.cursor(s.selectedArea());
    // A remote view gets a text built from the field's name; other cursors show the message that
    // came with the error.
    const QString message =
        c && isRemoteView(*c)
            ? formstring(QStringLiteral("FIELDRULEFAIL_LOC")) + QLatin1Char(' ') + laerror.parameter
            : laerror.message;
    if (!message.isEmpty()) errormessage(message);
}

void RecordOperations::errorrecordrule() {
    if (lignorerecordruleviolations) return;
    // Goes by the work area stored with the error, unlike errorfieldrule, which uses the selected
    // one.
    rt::Cursor* c = recordsession().cursor(laerror.workArea);
    if (!c) return;
    QString message;
    if (isRemoteView(*c))
        message = formstring(QStringLiteral("RECORDRULEFAIL_LOC")) + QLatin1Char(' ') + c->alias();
    else if (c->database() && !c->updateTarget().table.isEmpty())
        message = c->database()->catalog().rules(c->updateTarget().table).recordMessage;
    if (!message.isEmpty()) errormessage(message);
}

void RecordOperations::errortrigger() {
    const QString* messages[] = {&cinserttriggermsg, &cupdatetriggermsg, &cdeletetriggermsg};
    // Kinds 1 to 3 map to indexes 0 to 2, so kind 2 shows cupdatetriggermsg. The range is checked
    // before indexing, and emptying a text silences its message.
    if (laerror.triggerKind >= 1 && laerror.triggerKind <= 3 &&
        !messages[laerror.triggerKind - 1]->isEmpty())
        errormessage(*messages[laerror.triggerKind - 1]);
}

void RecordOperations::erroruniqueindexviolated(bool tlskipmessage) {
    if (!tlskipmessage && !laerror.message.isEmpty()) errormessage(laerror.message);
}

// Without lallowforcedupdates, Yes gives up the user's changes and any other answer keeps them
// pending. With it, Yes saves again with force.
void RecordOperations::errorupdateconflict() {
    rt::DataSession& s = recordsession();
    rt::Cursor* c = s.cursor(s.selectedArea());
    const bool allRows = c && c->buffering() == rt::Buffering::OptimisticTable;
    if (!lallowforcedupdates) {
        beepOnce();
        if (ask(formstring(QStringLiteral("UPDATECONFLICTNO_LOC")), YesNoQuestion) !=
            rt::ui::answer::Yes)
            return;
        try {
            // Fetches the row as it now stands in the source. If that fails the error is only
            // recorded and the discard still follows.
            if (c && c->kind() == rt::Cursor::Kind::View && c->hasCurrentRow()) c->reloadRow();
        } catch (const rt::Error& e) {
            capture(e);
        }
        discard();
        return;
    }
    // Assigned after the inner save returns, because that save clears the flag itself on its own
    // failure path.
    if (yesno(formstring(QStringLiteral("UPDATECONFLICTYES_LOC"))))
        m_forcedSaveCommitted = save(allRows, true) == Done;
}
