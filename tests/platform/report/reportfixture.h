#pragma once
// Shared by the report tests: the sample layout of tests/platform/report/layouts and its rows.
#include "platform/report/reportengine.h"
#include "platform/report/reportlayoutparser.h"
#include "platform/report/rowlist.h"

#include "support/paths.h"

#include <QStringList>

namespace reporttest {

inline QString layoutPath(const QString& name) {
    return testpaths::sourceDir() + QStringLiteral("/tests/platform/report/layouts/") + name;
}

// `states` states of `perState` cost rows; row i of a state costs i + 0.25 (millions).
inline rt::RowList costRows(const QStringList& states, int perState) {
    rt::RowList rows({QStringLiteral("cstate"), QStringLiteral("col1val"),
                      QStringLiteral("coltotval")});
    for (const QString& state : states)
        for (int i = 1; i <= perState; ++i)
            rows.append({rt::Value::character(state, 30),
                         rt::Value::character(QStringLiteral("Component %1").arg(i), 25),
                         rt::Value(i + 0.25, 1)});
    return rows;
}

inline rt::ReportDocument costReport(const QStringList& states, int perState) {
    rt::ReportEngine engine(rt::ReportLayoutParser::load(layoutPath(QStringLiteral("costs.qvr"))));
    rt::ReportVariables vars;
    vars.set(QStringLiteral("pctitle"), QStringLiteral("Cost of Motor Vehicle Crashes in 2003"));
    engine.setVariables(vars);
    rt::RowList rows = costRows(states, perState);
    return engine.run(rows);
}

} // namespace reporttest
