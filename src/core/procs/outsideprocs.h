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
#include <QString>

bool CloseAllForms();
void CascadeForms();
void PrinterSetup();
QString GetControlValue(const QString& key, const QString& defaultValue);
QString GetTarvoSysValue(const QString& tcKey, const QString& tcDefault);
void PutControlValue(const QString& key, const QString& value);
