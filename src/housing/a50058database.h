#pragma once
// a50058database: the housing product as the 50058 calculator reads it, from the housing
// database TARVO:
//
//   getcontrolvalue(key, default)  the control value of that name (v_s8cont: cvar, cvalue), as
//                                  stored (without the field's trailing padding), read afresh on
//                                  every call; the default when no row has the name
//   codelist(ctype)                the code list's rows of that type (v_list run again with
//                                  vp_ctype for every call, whatever type it last held), in order
//   welfarerent(tenant)            nwlfrent of the current row of the tenant data open under that
//                                  alias in the current data session; 0 when it is not open
//
// Its two cursors are its own, apart from every data session, so that reading a control value
// moves no pointer and selects no work area of the form's.
//
//   a50058database housing(*session.database("TARVO"));
//   housing.getcontrolvalue("PRORATED_HAP_ROUNDING", ".T.") == ".F."   // the sample's
//   housing.codelist("MINIMUM_RENT").first().ccode == "E"
#include "housing/a50058.h"

#include <memory>

namespace rt {
class Cursor;
class Database;
} // namespace rt

class a50058database : public a50058housing {
public:
    explicit a50058database(rt::Database& tarvo);
    ~a50058database() override;

    QString getcontrolvalue(const QString& key, const QString& defaultvalue) const override;
    rt::Decimal welfarerent(const QString& tenant) const override;
    QList<a50058code> codelist(const QString& ctype) const override;

private:
    rt::Database& m_db;
    mutable std::unique_ptr<rt::Cursor> m_controls;
    mutable std::unique_ptr<rt::Cursor> m_codes;
};
