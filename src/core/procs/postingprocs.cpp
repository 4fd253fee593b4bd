/*
 * Replaces the rows a ledger entry has posted into an open view, or only removes them, as one
 * transaction. Both public functions go through postAll, which selects the view, begins the
 * transaction and calls post. There the view is requeried for the origin, its old rows are
 * deleted, the new ones are appended and the commit is made. Errors travel up as rt::Error to
 * postAll, which rolls back and answers with the error's number.
 */
#include "core/procs/postingprocs.h"

#include "core/data/cselect.h"
#include "platform/data/datasession.h"
#include "platform/data/keyorder.h"

namespace {

// The work of one posting inside the session's transaction: the origin's rows requeried and
// deleted, the new rows appended, the commit of the given scope.
void post(rt::Cursor& view, const QList<QList<rt::Value>>& rows, const rt::Value& id,
          const rt::Value& type, rt::Scope scope) {
    // Starts from the view's present parameters, so any besides the two set here keep their
    // values.
    rt::Parameters params = view.parameters();
    rt::setParameter(params, QStringLiteral("vp_ledgerid"), id);
    rt::setParameter(params, QStringLiteral("vp_ledgertype"), type);
    view.requery(params);
    const int originId = view.fieldIndex(QStringLiteral("coriginid"));
    const int originType = view.fieldIndex(QStringLiteral("corigintype"));
    // Checked before the first deletion, so a view lacking either field fails with no row touched.
    if (originId < 0 || originType < 0)
        throw rt::Error(rt::errc::FieldNotFound,
                        QStringLiteral("Variable 'CORIGINID' is not found."),
                        originId < 0 ? QStringLiteral("coriginid") : QStringLiteral("corigintype"));
    for (int n = 1; n <= view.recCount(); ++n) {
        view.go(n);
        if (view.isDeleted()) continue;
        if (rt::compareKey(view.value(originId), id, true) == 0 &&
            rt::compareKey(view.value(originType), type, true) == 0)
            view.deleteRow();
    }
    for (const QList<rt::Value>& row : rows) {
        view.appendBlank();
        // The shorter length wins: 3 values in a view of 5 fields leave the last 2 as appendBlank
        // made them, and surplus values are dropped.
        const int n = std::min(int(row.size()), int(view.fields().size()));
        for (int i = 0; i < n; ++i)
            view.setValue(i, row[i]);
    }
    view.commit(scope, false);
}

// The origin is the first two values of `origin`; `rows` are appended.
int postAll(const QList<rt::Value>& origin, const QList<QList<rt::Value>>& rows,
            const QString& alias, rt::Scope scope) {
    CSelect keep;
    if (!keep.Init(alias)) return rt::errc::AliasNotFound;
    rt::DataSession& session = rt::DataSession::current();
    try {
        rt::Cursor& view = session.selected();
        session.beginTransaction();
        try {
            post(view, rows, origin.value(0), origin.value(1), scope);
            session.endTransaction();
        } catch (const rt::Error&) {
            session.rollback(); // the rows committed inside are pending again
            throw;
        }
    } catch (const rt::Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace

int DoPosting(const QList<QList<rt::Value>>& tFromCursor, const QString& tPostToView,
              bool tlAllRows) {
    // value(0) of an empty list is an empty row, so the origin is then two default values instead
    // of an out-of-range access.
    return postAll(tFromCursor.value(0), tFromCursor, tPostToView,
                   tlAllRows ? rt::Scope::AllRows : rt::Scope::CurrentRow);
}

int DoUnPosting(const QList<rt::Value>& taFromArray, const QString& tPostToView) {
    return postAll(taFromArray, {}, tPostToView, rt::Scope::AllRows);
}
