#pragma once
// rt::expr::FunctionList: the functions a condition or formula may call, and no others.
//
//   UPPER(c)  TRIM(c)  LTRIM(c)  ALLTRIM(c) / ALLT(c)      texts
//   AT(needle, text)                position of the first occurrence, 0 when none
//   BETWEEN(x, low, high)  INLIST(x, a, b, ...)  LIKE(pattern, text)   logical tests
//   XEMPTY(x)  ISNULL(x)            the program's empty test; the null test
//   DTOC(date)                      the date as text in the current date settings
//   ROUND(n, places)  INT(n)  IIF(condition, a, b)
//
// Names are matched without regard to case (xEmpty, XEMPTY). find() answers nothing for any
// other name, which the checker refuses.
#include <QString>

namespace rt::expr {

enum class Function { Upper, Trim, LTrim, AllTrim, At, Between, InList, Like, XEmpty, IsNull, Dtoc, Round, Int, Iif };

struct FunctionInfo {
    Function id;
    const char* name;
    int minArgs;
    int maxArgs;
};

class FunctionList {
public:
    static const FunctionInfo* find(const QString& name);
};

} // namespace rt::expr
