#include "platform/expr/functionlist.h"

namespace rt::expr {

namespace {

const FunctionInfo kFunctions[] = {
    {Function::Upper, "UPPER", 1, 1},     {Function::Trim, "TRIM", 1, 1},
    {Function::LTrim, "LTRIM", 1, 1},     {Function::AllTrim, "ALLTRIM", 1, 1},
    {Function::AllTrim, "ALLT", 1, 1},    {Function::At, "AT", 2, 2},
    {Function::Between, "BETWEEN", 3, 3}, {Function::InList, "INLIST", 2, 255},
    {Function::Like, "LIKE", 2, 2},       {Function::XEmpty, "XEMPTY", 1, 1},
    {Function::IsNull, "ISNULL", 1, 1},   {Function::Dtoc, "DTOC", 1, 1},
    {Function::Round, "ROUND", 2, 2},     {Function::Int, "INT", 1, 1},
    {Function::Iif, "IIF", 3, 3},
};

} // namespace

const FunctionInfo* FunctionList::find(const QString& name) {
    for (const FunctionInfo& f : kFunctions)
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

} // namespace rt::expr
