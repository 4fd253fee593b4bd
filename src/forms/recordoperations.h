#pragma once
// RecordOperations: the record life cycle of the record forms: moving through the rows, adding,
// deleting, discarding and saving in one transaction, with the guard that keeps unsaved changes
// from being lost and the handling of the data layer's errors. Every operation answers a status
// code (forms/recordstatus.h) and never raises an error to its caller.
//
// A form derives from it and supplies its data session, its alias, its save list, its redraw
// and the texts and boxes of its questions; it may replace any hook (beforedelete, beforesave,
// requery1tomany, ...) and any operation. The entry form and the forms that copy its life cycle
// share this one engine; where they deliberately differ, their RecordPolicy says how.
//
// The guard: a move, new() or exit first drops an untouched new row (only its generated key
// filled) without a question; otherwise, when a save-list cursor holds changes, it asks
// SAVECHANGES_LOC: Yes saves (a failed save counts as Cancel), No discards, Cancel keeps
// everything and the operation answers -3.
//
// A failed save tells why: an error the error methods know (field and record rule, trigger,
// update conflict, unique index, connection) by its method; any other by the error message
// (errormessage) with the database's own text, such as "Record is in use by another user"; then,
// where the policy says so, the transient notice "NOT SAVED".
//
//   form.first();   // -1, on the first row; -2 on a cursor without rows
//   form.next();    // 0; -2 once it lands on the last row
//   form.new_();    // 0: a blank row with a new key; form.save() commits it, 0, or -3
//   form.delete_(); // DELETEREC_LOC asked; 0, -4 for the last row, -6 for a reported error
#include "forms/recordstatus.h"

#include <QList>
#include <functional>
#include <QString>

namespace rt {
class Cursor;
class DataSession;
class Error;
} // namespace rt

// One row of a form's save list: the alias a save commits, and whether all its rows.
struct UpdateCursor {
    QString alias;
    bool allRows = false;
};

// What stopped the last commit (the form's laerror): number, message, parameter (the field of a
// field rule, the data source's text of a connection error), work area, trigger kind.
struct CommitError {
    int number = 0;
    QString message;
    QString parameter;
    int workArea = 0;
    int triggerKind = 0;
};

// Where forms that share the engine deliberately differ.
struct RecordPolicy {
    // prior() on an untouched new row drops it and stays (-3); otherwise it drops it and moves.
    bool priorStaysAfterDroppingBlankRow = true;
    // prior() discards whatever is pending before it moves.
    bool priorDiscardsFirst = true;
    // A table-buffered deletion is written at once as well (a failure leaves it pending); else it
    // waits in the buffer for the next save or discard.
    bool commitTableBufferedDelete = true;
    // A failed save answers -3; otherwise -6 when the error was handled, else its number.
    bool failedSaveAnswersNothingDone = true;
    // A failed save shows the transient notice "NOT SAVED" after the error's own message (which
    // every policy shows).
    bool noticeAfterFailedSave = true;
};

// The user's save preferences the engine follows (the set-up object's); none without one.
struct SaveNotices {
    bool messageOnSave = false;
    bool beepOnSave = false;
};

class RecordOperations {
public:
    explicit RecordOperations(const RecordPolicy& policy = {}) : m_policy(policy) {}
    virtual ~RecordOperations() = default;
    RecordOperations(const RecordOperations&) = delete;
    RecordOperations& operator=(const RecordOperations&) = delete;

    // The record operations.
    virtual int first();
    virtual int bottom();
    virtual int next();
    virtual int prior();
    virtual int new_();
    virtual int delete_();
    virtual int discard(bool tlallrows = false);
    virtual int save(bool tlallrows = false, bool tlforce = false);

    // The guard and its questions.
    virtual int asktosave();
    virtual bool ischanged(const QString& tcalias);
    virtual bool isnewandempty();
    // True while the key field of the form's alias is in an added row (unchanged or typed);
    // false when the cursor names no key field or has no current row.
    virtual bool isnew();
    virtual bool isdatamodified();
    virtual bool writebuffer() { return true; }

    // Hooks.
    virtual void afternew();
    virtual void ondeletelastrecord();
    virtual bool beforedelete() { return true; }
    virtual void afterdelete() {}
    virtual bool beforesave() { return true; }
    virtual bool afterbeforesave() { return true; }
    virtual void requery1tomany() {}
    virtual void loopopenforms() {}
    virtual void replacelistcursorfields();
    // The change log of a save, where a form keeps one: writechangelog() runs before the
    // transaction and leaves the log rows of the pending changes pending; commitchangelog()
    // commits them inside the transaction, after the save list, so that they are written with
    // the data or not at all. An error of either fails the save as a failed commit does.
    virtual void writechangelog() {}
    virtual void commitchangelog(bool tlforce) { (void)tlforce; }

    // The error methods, by the data layer's number; handleerror answers whether it knew it.
    virtual bool handleerror(int tnerror);
    virtual void errorconectivityerror();
    virtual void errorfieldrule();
    virtual void errorrecordrule();
    virtual void errortrigger();
    virtual void erroruniqueindexviolated(bool tlskipmessage = false);
    virtual void errorupdateconflict();

    // What the form supplies.
    virtual rt::DataSession& recordsession() = 0;
    virtual QString getalias() = 0;
    virtual QList<UpdateCursor> updatecursors() = 0;
    virtual void refreshform(const QString& tcEofBof = QString()) = 0;
    // The navigation cursor: the key list when there is one, else the form's alias.
    virtual QString getmaindatasourcealias();
    // Texts and boxes: a keyed text of the strings table; a box titled with the program's name
    // answering its button; the error message (beep, warning, program title); a Yes/No question
    // answering Yes; a transient notice that does not wait.
    virtual QString formstring(const QString& key) = 0;
    virtual int ask(const QString& text, int style) = 0;
    virtual void errormessage(const QString& text) = 0;
    virtual bool yesno(const QString& text) = 0;
    virtual void notice(const QString& text) = 0;
    virtual void beepOnce() = 0;
    virtual SaveNotices savenotices() { return {}; }

    const RecordPolicy& policy() const { return m_policy; }

    bool lprototypeform = false;
    bool laftersavenew = false;
    bool lbof = false;
    bool leof = false;
    bool lallowsave = true;
    bool lallowdiscard = true;
    bool lallowforcedupdates = false;
    bool lignorerecordruleviolations = false;
    bool lnotresetparentprimarykey = false;
    QString clistcursoralias;
    QString cprimarykeyfield = QStringLiteral("cid");
    QString cinserttriggermsg =
        QStringLiteral("The insert trigger has failed. Check refrential integrity.");
    QString cupdatetriggermsg =
        QStringLiteral("The update trigger has failed. Check refrential integrity.");
    QString cdeletetriggermsg =
        QStringLiteral("The delete trigger has failed. Check refrential integrity.");
    CommitError laerror;

protected:
    // The guard: true when the operation may go on.
    bool passesguard();
    // A move over the navigation cursor, then the redraw and the ends; the answer.
    int settlemove(const std::function<int(rt::Cursor&)>& move);
    rt::Cursor* cursorOf(const QString& alias);
    void capture(const rt::Error& e);
    bool isRemoteView(const rt::Cursor& c) const;

private:
    int commitSaveList(bool tlforce);
    int deleteCurrent(rt::Cursor& c);

    RecordPolicy m_policy;
    bool m_forcedSaveCommitted = false;
};
