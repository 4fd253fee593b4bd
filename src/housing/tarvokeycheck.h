#pragma once
// The housing forms' key check: whether a key value typed into a key field is already used by
// another record of the table behind the form's cursor. The two holders the housing bases call
// by name, HS8HformCtarvIskey1 (the filter forms) and HS8HformCtarvIskey2 (the entry forms),
// take (field, alias, value) and answer .T. exactly when the value is used by a record other
// than the current row of that alias; the value is a bound parameter, and the field and table
// are names the database lists, so nothing typed reaches the query text.
//
//   rt::ProcedureRegistry::instance().call("HS8HformCtarvIskey2",
//       {rt::Value("cid"), rt::Value("v_Tenant"), rt::Value("T00001")})   // .T.: T00001 is taken
//
// iskeyvaluefound() is the forms' side: the named control's control source "alias.field"; a
// field whose value was not changed is not checked, the key of a new record always is; when the
// value is used, the control shows the field's buffered value again and takes the focus.
#include "platform/value/value.h"

#include <QString>

class QWidget;
namespace rt {
class DataSession;
}

// Whether `value` is used in `field` by another record than the current row of `alias`, in the
// current data session. Error 13 (alias not found) when no such cursor is open; error 47 when
// the field is not one of its table's.
bool keyvalueused(const QString& field, const QString& alias, const rt::Value& value);

// The key check of a form's control; `holder` names the check to call. True when the typed value
// is already used (the control then shows the buffered value again and has the focus).
bool iskeyvaluefound(QWidget* form, rt::DataSession& session, const QString& controlname, const QString& holder);
