/*
 * Runs a named view with the caller's parameters through a cursor kept for that view, and gathers
 * the result into rows of named fields.
 */
#include "analysis/databasereferenceviews.h"

#include "platform/data/cursor.h"
#include "platform/data/database.h"

DatabaseReferenceViews::DatabaseReferenceViews(rt::Database& db) : m_db(db) {}

DatabaseReferenceViews::~DatabaseReferenceViews() = default;

ReferenceRows DatabaseReferenceViews::requery(const QString& view,
                                              const ViewParameters& parameters) {
    rt::Parameters p;
    rt::setParameter(p, QStringLiteral("vp_nyear"), rt::Value(parameters.vp_nyear));
    if (parameters.vp_cstate)
        rt::setParameter(p, QStringLiteral("vp_cstate"), rt::Value(*parameters.vp_cstate));
    if (parameters.vp_ncostyear)
        rt::setParameter(p, QStringLiteral("vp_ncostyear"), rt::Value(*parameters.vp_ncostyear));
    // A new name adds an empty entry here. If opening the view throws, the entry stays empty and
    // the next call tries to open it again.
    std::shared_ptr<rt::Cursor>& cursor = m_cursors[view.toLower()];
    if (cursor)
        cursor->requery(p);
    else
        cursor = rt::Cursor::view(m_db, view, p);

    const QList<rt::FieldInfo>& fields = cursor->fields();
    ReferenceRows rows;
    // Records are numbered from 1, fields from 0.
    for (int n = 1; n <= cursor->recCount(); ++n) {
        cursor->go(n);
        QList<ReferenceRow::Field> row;
        for (int i = 0; i < fields.size(); ++i) row << ReferenceRow::Field{fields[i].name, cursor->value(i)};
        rows << ReferenceRow(row);
    }
    return rows;
}
