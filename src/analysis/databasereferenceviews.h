#pragma once
// DatabaseReferenceViews: the reference views of a database's catalogue, for the calculators.
//
// Each view is opened once, on its first requery, and run again with the new parameters after
// that; its rows are handed over with the fields in the view's order. A parameter the view's
// text names but the caller did not set is the run time's error 12 ("Variable ... is not
// found"), never a silent empty result.
//
//   auto db = rt::Database::open(runDir + "/DATA/BELTDAT.DBC");
//   DatabaseReferenceViews views(*db);
//   velkarcalc calc(views);
#include "analysis/referenceviews.h"

#include <QHash>
#include <memory>

namespace rt {
class Cursor;
class Database;
} // namespace rt

class DatabaseReferenceViews : public ReferenceViews {
public:
    explicit DatabaseReferenceViews(rt::Database& db);
    ~DatabaseReferenceViews() override;

    ReferenceRows requery(const QString& view, const ViewParameters& parameters) override;

private:
    rt::Database& m_db;
    QHash<QString, std::shared_ptr<rt::Cursor>> m_cursors; // by view name in lower case
};
