#pragma once
// rt::expr::FilterTerms: the row and group conditions of the list forms and the saved queries,
// taken apart and verified before any of it reaches a query.
//
// A condition is ".T." (every row), the empty text (the same), " ( 1 = 0 )" (no row), or terms
// joined by AND, each a parenthesis around one comparison of the filter builder's:
//   ( FIELD op literal )                 op: = == != <> > >= < <= LIKE
//   ( FIELD BETWEEN literal AND literal )   ( FIELD IS NULL )
//   ( BETWEEN(FIELD, literal, literal ) )   ( LIKE('pattern', FIELD ) )      (the expression form)
// each optionally negated with "!" after its "(", FIELD a field of the schema or UPPER(field),
// a literal a text, a number (a minus in front allowed), a date or date-time, or a logical of the
// field's own type (the checker's rules, rt::expr::Checker). Anything else is refused with
// rt::Error SyntaxError naming what was found: a second statement, a comment, an OR, a function
// that is not the builder's, a field compared with a field; an unknown field is FieldNotFound, a
// literal of another type DataTypeMismatch.
//
//   FilterTerms::parse("( CSTATE = 'OH' ) AND ( NRENT BETWEEN 500.00 AND 900.00 )", schema)
//        -> the checked tree, ready for rt::expr::SqlCompiler or rt::expr::Evaluator
//   FilterTerms::parse(".T.", schema)   -> nullptr: no condition
//   FilterTerms::parse("( CSTATE = 'OH' ) OR ( 1 = 1 )", schema)  -> rt::Error SyntaxError
#include "platform/expr/node.h"
#include "platform/expr/schema.h"
#include "platform/value/datesettings.h"

#include <memory>

namespace rt::expr {

class FilterTerms {
public:
    // The checked tree of the condition; nullptr when it selects every row.
    static std::unique_ptr<Node> parse(const QString& text, const Schema& schema,
                                       const DateSettings& dates = DateSettings());

private:
    static void verifyTerm(const Node& term);
    static void verifyComparison(const Node& node);
};

} // namespace rt::expr
