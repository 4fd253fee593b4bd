/*
 * Runs record operations on the cursor selected in the current data session and turns their
 * outcome into a number. The moves and the answer after a deletion come from recordmoves, while
 * saving, cancelling and adding work on the cursor directly. Nothing is kept between calls, so the
 * session and selection at the moment of the call decide which cursor is meant.
 */
#include "core/data/cdatabehavior.h"

#include "core/data/recordmoves.h"

#include "core/data/recordprocs.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"

namespace {

const rt::ClassRegistration registration("core", "cdatabehavior", "ccustom",
                                         [] { return new cdatabehavior; });

// Runs a move; an error of the data layer (a row-buffered row that cannot be written when the
// pointer leaves it) becomes its number.
template <typename F> int guarded(F&& move) {
    try {
        return move();
    } catch (const rt::Error& e) {
        return e.number();
    }
}

} // namespace

rt::Cursor& cdatabehavior::selected() { return rt::DataSession::current().selected(); }

int cdatabehavior::first() {
    return guarded([] { return recordmoves::first(selected(), recordmoves::behaviourAnswers); });
}

int cdatabehavior::prior() {
    return guarded([] { return recordmoves::prior(selected(), recordmoves::behaviourAnswers); });
}

int cdatabehavior::next() {
    return guarded([] { return recordmoves::next(selected()); });
}

int cdatabehavior::last() {
    return guarded([] { return recordmoves::bottom(selected()); });
}

int cdatabehavior::save(bool tlallrows, bool tlforce) {
    return guarded([&] {
        rt::Cursor& c = selected();
        // An added row's generated key was set back to unchanged; it is sent all the same.
        if (c.kind() == rt::Cursor::Kind::View && IsAdding(c.alias()))
            for (const QString& key : c.updateTarget().keyFields) c.setFieldState(key, 4);
        c.commit(tlallrows ? rt::Scope::AllRows : rt::Scope::CurrentRow, tlforce);
        return 0;
    });
}

int cdatabehavior::cancel(bool tlallrows) {
    return guarded([&] {
        rt::Cursor& c = selected();
        c.revert(tlallrows ? rt::Scope::AllRows : rt::Scope::CurrentRow);
        // Reverting an added row can leave the pointer past the last row, so it steps back; an
        // empty cursor is at both ends and stays put.
        if (c.eof() && !c.bof()) c.skip(-1);
        return 0;
    });
}

int cdatabehavior::delete_() {
    return guarded([] {
        rt::Cursor& c = selected();
        // The inner try is needed because the mark must be reverted before the number is returned;
        // guarded alone would leave the row marked.
        try {
            c.deleteRow();
            // Row buffering is committed at once; under other bufferings this method commits
            // nothing.
            if (c.buffering() == rt::Buffering::OptimisticRow) c.commit();
        } catch (const rt::Error& e) {
            c.revert(); // the deletion mark is undone
            return e.number();
        }
        return recordmoves::afterDelete(c);
    });
}

int cdatabehavior::new_() {
    return guarded([] {
        rt::Cursor& c = selected();
        c.appendBlank();
        const std::optional<QString> states = c.fieldStateText();
        // States of 333 answer 0 and 343 answers -3, though the row stays appended. The empty test
        // is needed because an empty text would equal zero repeats of 3.
        const bool untouched = states && !states->isEmpty() &&
                               *states == QString(states->size(), QLatin1Char('3'));
        return untouched ? 0 : -3;
    });
}

int cdatabehavior::requery() {
    rt::Cursor& c = selected();
    if (c.kind() != rt::Cursor::Kind::View) return -3;
    try {
        c.requery();
        // Unlike the other operations, requery answers 1 for success and 0 for failure.
        return 1;
    } catch (const rt::Error&) {
        return 0;
    }
}
