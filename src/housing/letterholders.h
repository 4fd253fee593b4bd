#pragma once
// The SQL holders of the letters: each leaves a cursor under its fixed alias in the current data
// session (an older cursor of that alias is closed first) and is registered by name with the
// housing procedures.
//
//   hs8hwizalettereque1(module), hs8hwizalettereque2(module)
//       cLetList: the module's letters (cid, cname, ctypeid, cdiskfile) from the letters view of
//       the housing database TARVO the session has open, the module bound as vp_cmodule
//   hs8hwizalettegetre1(first alias, source list, condition, sort order)
//       cFirst1: the rows of the first source, with all its columns, for every combination of
//       the sources' rows that meets the condition, sorted by the order (fields of the first
//       source, each optionally DESC; empty: in the sources' order)
//   hs8hcustholewcreat2(column list, source list, condition)
//       cPrnData: the column list worked out for every combination that meets the condition
//
// Sources are cursors open in the session, named by alias and separated by commas. The condition,
// the order and each column ("name", "DTOC(name) AS name", ".T. AS lDummy") are parsed and checked
// against the sources' fields, then evaluated on their rows (SourceJoin); a text that names
// something else, or is no condition, is refused with the checker's error and leaves no cursor.
//
//   hs8hcustholewcreat2("cname,DTOC(dmovein) AS dmovein", "cFirst,v_unit",
//                       "lselected = .T. AND cFirst.cid=v_unit.cid");
//   rt::DataSession::current().cursor("cPrnData")->recCount()   // the ticked tenants with a unit
#include <QString>

void hs8hwizalettereque1(const QString& tcModule);
void hs8hwizalettereque2(const QString& tcModule);
void hs8hwizalettegetre1(const QString& tcFirstAlias, const QString& tcSources, const QString& tcCondition,
                         const QString& tcOrder);
void hs8hcustholewcreat2(const QString& tcColumns, const QString& tcSources, const QString& tcCondition);
