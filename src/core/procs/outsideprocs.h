#pragma once
// The outside procedures the framework calls by name, from the program's procedure file QVPROC.
//
//   CloseAllForms()   asks every open form (toolbars aside) to close and ends it; false at the
//                     first form that refuses, which stays open with those after it
//   CascadeForms()    puts the open forms' windows in a cascade from the main window's corner
//   PrinterSetup()    the printer set-up dialog; the printer chosen is the current one for
//                     the run (NOPRINTER_LOC, "No printer is installed.", when there is none)
//   GetTarvoSysValue(key, default)
//                     a housing system value: the row of the key in the table SysValue of the
//                     housing database TARVO open in the current data session, else the entry
//                     `key` of the settings section "Tarvo System Values", else the default
//   GetControlValue(key, default)
//                     the stored control value: entry `key` of the settings section
//                     "Control Values", or the default
//   PutControlValue(key, value)
//                     stores a control value under that entry
//   glfltusrmodulefrmuseridrequery(module, form, user key)
//                     runs the selected view (v_glfltusr) again for the user's default saved
//                     query of that module and form: its row, if the user has one
//   glfiltercidmodulefrmrequery(query id, module, form)
//                     runs the selected view (v_glfilter) again for the saved queries of that
//                     module and form: all of them for an empty id, else the one of that id
//   hs8hcustqueryverif1(data sources, condition)
//                     raises the error of a condition that is not one over the fields of the
//                     comma-separated cursors of the current data session (rt::expr: parsed and
//                     checked, never run); an empty condition passes
// The two look-ups hand their keys to the view as parameters (vp_cmodule, vp_cfrmnm, vp_cuserid,
// vp_cid); the selected cursor must be free of pending changes (error 1545 otherwise).
#include <QString>

bool CloseAllForms();
void CascadeForms();
void PrinterSetup();
QString GetControlValue(const QString& key, const QString& defaultValue);
QString GetTarvoSysValue(const QString& tcKey, const QString& tcDefault);
void PutControlValue(const QString& key, const QString& value);

void glfltusrmodulefrmuseridrequery(const QString& tcModule, const QString& tcForm, const QString& tcUserKey);
void glfiltercidmodulefrmrequery(const QString& tcFilterId, const QString& tcModule, const QString& tcForm);
void hs8hcustqueryverif1(const QString& tcDataSources, const QString& tcCondition);
