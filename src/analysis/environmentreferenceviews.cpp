/*
 * Resolves a view name to the environment's cursor member and that member's alias to a session
 * cursor, then requeries the cursor and copies its rows out. The rows are built field by field
 * from the cursor's values.
 */
#include "analysis/environmentreferenceviews.h"

#include "core/data/ccursor.h"
#include "core/data/cdataenvironment.h"
#include "platform/data/datasession.h"
#include "platform/error.h"

namespace {

rt::Parameters parameterMap(const ViewParameters& parameters) {
    rt::Parameters p;
    rt::setParameter(p, QStringLiteral("vp_nyear"), rt::Value(parameters.vp_nyear));
    // An optional parameter without a value is left out of the map, not passed as an empty value.
    if (parameters.vp_cstate)
        rt::setParameter(p, QStringLiteral("vp_cstate"), rt::Value(*parameters.vp_cstate));
    if (parameters.vp_ncostyear)
        rt::setParameter(p, QStringLiteral("vp_ncostyear"), rt::Value(*parameters.vp_ncostyear));
    return p;
}

ReferenceRows rowsOf(rt::Cursor& cursor) {
    const QList<rt::FieldInfo>& fields = cursor.fields();
    ReferenceRows rows;
    // Records count from 1 and fields from 0; with no records the loop is skipped and the result
    // is empty.
    for (int n = 1; n <= cursor.recCount(); ++n) {
        cursor.go(n);
        QList<ReferenceRow::Field> row;
        for (int i = 0; i < fields.size(); ++i)
            row << ReferenceRow::Field{fields[i].name, cursor.value(i)};
        rows << ReferenceRow(row);
    }
    cursor.goTop();
    return rows;
}

} // namespace

ReferenceRows EnvironmentReferenceViews::requery(const QString& view,
                                                 const ViewParameters& parameters) {
    const CCursor* member = m_env.cursorMember(view);
    // An unknown view and a member whose alias has no cursor both end as null here, and so in the
    // same error.
    rt::Cursor* cursor = member ? m_env.session().cursor(member->Alias) : nullptr;
    if (!cursor)
        throw rt::Error(rt::errc::AliasNotFound,
                        QStringLiteral("Alias '%1' is not found.").arg(view), view);
    cursor->requery(parameterMap(parameters));
    return rowsOf(*cursor);
}
