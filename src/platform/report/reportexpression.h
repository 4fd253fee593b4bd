#pragma once
// rt::ReportExpression: what a report field shows, in the small form layouts use until the
// expression language serves reports:
//
//   NAME          a field of the report's rows, else a report variable (fields come first)
//   _PAGENO       the number of the page being printed
//   "text" 'text' a text literal; it may hold the other quote, never its own
//   12.5  -3      a number literal
//   .T.  .F.      a logical literal
//
//   auto e = rt::ReportExpression::parse("nsumrep11");
//   e.evaluate(rows, vars, 1)   // the field of the current row
//
// parse() refuses anything else with rt::Error SyntaxError; evaluate() throws rt::Error
// VariableNotFound for a name that is neither a field nor a variable.
#include "platform/report/reportvariables.h"
#include "platform/report/rowsource.h"

namespace rt {

class ReportExpression {
public:
    static ReportExpression parse(const QString& text);

    Value evaluate(const RowSource* rows, const ReportVariables& vars, int pageNo) const;
    const QString& text() const { return m_text; }

private:
    enum class Kind { Literal, Name, PageNo };
    Kind m_kind = Kind::Literal;
    QString m_text;
    Value m_literal;
};

} // namespace rt
