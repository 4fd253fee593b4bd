#pragma once
// The field rules of the housing tables, by table name (matched without regard to case), in the
// order a record is tested against them.
//
//   fldvalidationrules("tenant")->first().message == "Tenant Social Security Number can not be empty"
//   fldvalidationrules("nosuch") == nullptr
#include "housing/fieldrule.h"

const QList<FieldRule>* fldvalidationrules(const QString& table);
