// Conditions built in code are written in the program's styles exactly as it stores and shows
// them, and read back as the same conditions.
#include "platform/error.h"
#include "platform/expr/builder.h"
#include "platform/expr/checker.h"
#include "platform/expr/evaluator.h"
#include "platform/expr/parser.h"
#include "platform/expr/printer.h"
#include "platform/expr/valuemap.h"

#include "support/qt_print.h"

#include <functional>
#include <gtest/gtest.h>

using namespace rt::expr;
using B = Builder;
using rt::Type;
using rt::Value;

namespace {

// Checks that conditions built as trees in code print to an exact text, and that this text parses
// into a tree which prints the same again. A table pairs each building function with a style and
// the expected text, and the first test takes every row through printing, parsing and printing
// once more. The second test looks at the values inside built literals, then hands a built
// condition to the checker and the evaluator with no text in between.
struct BuiltCase {
    // A function rather than a finished tree, so the nodes are built inside the running test and
    // not while the static table is initialised.
    std::function<B::NodePtr()> build;
    Style style;
    const char* text;
};

// Blanks are compared exactly, and they are what separates the styles: the same kind of call is
// BETWEEN(NRENT, 500.00, 900.00 ) in Expression and BETWEEN(RENT,500.0000,900.0000) in Compact. An
// edit that tidies the blanks in an expected text changes what is tested.
const BuiltCase kBuiltCases[] = {
    // filter containers, SQL form
    {[] { return B::paren(B::like(B::field("OWNER.CCITY"), B::text("Bos%"))); }, Style::Spaced,
     "( OWNER.CCITY LIKE 'Bos%' )"},
    {[] { return B::paren(B::negation(B::like(B::call("UPPER", B::list(B::field("OWNER.CCITY"))), B::text("BOS%")))); },
     Style::Spaced, "(! UPPER(OWNER.CCITY) LIKE 'BOS%' )"},
    {[] { return B::paren(B::between(B::field("NRENT"), B::number(500, 2), B::number(900, 2))); }, Style::Spaced,
     "( NRENT BETWEEN 500.00 AND 900.00 )"},
    {[] { return B::paren(B::isNull(B::field("FIELD"))); }, Style::Spaced, "( FIELD IS NULL )"},
    {[] { return B::paren(B::binary("=", B::field("FIELD"), B::logical(true))); }, Style::Spaced, "( FIELD = .T. )"},
    {[] { return B::paren(B::binary("=", B::field("CNAME"), B::text("O'Neil"))); }, Style::Spaced,
     "( CNAME = 'O''Neil' )"},
    {[] { return B::paren(B::binary("=", B::field("NRENT"), B::number(12.5, 2))); }, Style::Spaced, "( NRENT = 12.50 )"},
    {[] { return B::paren(B::binary("=", B::field("DDATE"), B::date(QDate(2026, 12, 27)))); }, Style::Spaced,
     "( DDATE = {^2026/12/27} )"},
    {[] { return B::paren(B::binary("!=", B::field("DDATE"), B::date(QDate()))); }, Style::Spaced, "( DDATE != {/} )"},
    {[] { return B::paren(B::binary(">=", B::field("TSTAMP"), B::dateTime(QDateTime(QDate(2026, 12, 27), QTime(15, 4, 5))))); },
     Style::Spaced, "( TSTAMP >= {12/27/2026 03:04:05 PM} )"},
    {[] { return B::paren(B::binary("<", B::field("TSTAMP"), B::dateTime(QDateTime(QDate(2026, 1, 2), QTime(0, 30, 0))))); },
     Style::Spaced, "( TSTAMP < {01/02/2026 12:30:00 AM} )"},
    {[] {
         // The negation sign takes the place of the blank after the opening parenthesis, so the
         // two halves open differently: ( A = 1.00 ) but (! B IS NULL ).
         return B::binary("AND", B::paren(B::binary("=", B::field("A"), B::number(1, 2))),
                          B::paren(B::negation(B::isNull(B::field("B")))));
     },
     Style::Spaced, "( A = 1.00 ) AND (! B IS NULL )"},
    // filter containers, expression form
    {[] { return B::paren(B::call("BETWEEN", B::list(B::field("NRENT"), B::number(500, 2), B::number(900, 2)))); },
     Style::Expression, "( BETWEEN(NRENT, 500.00, 900.00 )  )"},
    {[] { return B::paren(B::call("LIKE", B::list(B::text("Bos*"), B::field("OWNER.CCITY")))); }, Style::Expression,
     "( LIKE('Bos*', OWNER.CCITY )  )"},
    {[] {
         // Only the outer LIKE gets a blank before its closing parenthesis; the nested
         // UPPER(OWNER.CCITY) closes tight. The call also takes the pattern first and uses * as
         // its wildcard, where the SQL form puts the field first and uses %.
         return B::paren(B::negation(
             B::call("LIKE", B::list(B::text("BOS*"), B::call("UPPER", B::list(B::field("OWNER.CCITY")))))));
     },
     Style::Expression, "(! LIKE('BOS*', UPPER(OWNER.CCITY) )  )"},
    {[] { return B::paren(B::binary("=", B::field("NRENT"), B::number(5, 2))); }, Style::Expression, "( NRENT = 5.00 )"},
    // search builder
    {[] {
         // The second argument of text chooses the delimiter: '[' writes [smith], and '"' in the
         // next case writes a double-quoted text with the inner quote doubled. Without it the text
         // stands in single quotes.
         return B::binary("=", B::call("UPPER", B::list(B::call("ALLT", B::list(B::field("NAME"))))),
                          B::call("UPPER", B::list(B::text("smith", '['))));
     },
     Style::Compact, "UPPER(ALLT(NAME))=UPPER([smith])"},
    {[] { return B::binary("<>", B::field("NAME"), B::text("sm\"ith", '"')); }, Style::Compact, "NAME<>\"sm\"\"ith\""},
    {[] { return B::call("INLIST", B::list(B::field("NAME"), B::text("a", '['), B::text(" b", '['))); }, Style::Compact,
     "INLIST(NAME,[a],[ b])"},
    {[] { return B::call("BETWEEN", B::list(B::field("RENT"), B::number(500, 4), B::number(900, 4))); }, Style::Compact,
     "BETWEEN(RENT,500.0000,900.0000)"},
    {[] {
         // AT gives a position counted from 1, or 0 when nothing is found, so > 0 means
         // "contains". The 0 is built with no decimals and is written without a point, while
         // number(999, 4) becomes 999.0000.
         return B::binary(">", B::call("AT", B::list(B::call("UPPER", B::list(B::text("abc", '['))),
                                                     B::call("UPPER", B::list(B::call("ALLT", B::list(B::field("NOTES"))))))),
                          B::number(0, 0));
     },
     Style::Compact, "AT(UPPER([abc]),UPPER(ALLT(NOTES)))>0"},
    {[] { return B::call("ISNULL", B::list(B::call("UPPER", B::list(B::call("ALLT", B::list(B::field("NAME"))))))); },
     Style::Compact, "ISNULL(UPPER(ALLT(NAME)))"},
    {[] { return B::call("xEMPTY", B::list(B::field("NAME"))); }, Style::Compact, "xEMPTY(NAME)"},
    {[] { return B::binary("OR", B::binary("=", B::field("LFLAG"), B::logical(false)), B::negation(B::field("LFLAG"))); },
     Style::Compact, "LFLAG=.F. OR !LFLAG"},
    {[] { return B::binary("=", B::field("RENT"), B::number(999, 4)); }, Style::Compact, "RENT=999.0000"},
};

} // namespace

TEST(ExpressionBuilder, BuiltConditionsAreWrittenAsStored) {
    for (const BuiltCase& c : kBuiltCases) {
        const auto tree = c.build();
        const QString text = Printer::canonical(*tree, c.style);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        // and the stored text reads back as the same condition, in the same style
        const auto parsed = Parser::parse(text);
        // print is given no style, so it has to reproduce the text from what the parser kept in
        // the tree.
        EXPECT_EQ(Printer::print(*parsed), text);
        // canonical lays the parsed tree out anew in the given style. Equality here shows that
        // parsing kept what the layout depends on, such as the bracket delimiters of [smith] and
        // the trailing zeros of 500.00.
        EXPECT_EQ(Printer::canonical(*parsed, c.style), text);
    }
}

TEST(ExpressionBuilder, BuiltLiteralsHoldTheirValues) {
    EXPECT_EQ(B::text("O'Neil")->value(), Value("O'Neil"));
    // The number is rounded to its decimals in the value too, not just in the writing: 12.345 with
    // two decimals holds 12.35, so evaluating the tree agrees with evaluating its text.
    EXPECT_EQ(B::number(12.345, 2)->value().toDouble(), 12.35);
    EXPECT_EQ(B::date(QDate(2026, 12, 27))->value(), Value(QDate(2026, 12, 27)));
    EXPECT_EQ(B::dateTime(QDateTime(QDate(2026, 12, 27), QTime(12, 0, 0)))->value(),
              Value(QDateTime(QDate(2026, 12, 27), QTime(12, 0, 0))));
    // what is built is checked and evaluated like what is parsed
    Schema schema;
    schema.addTable("OWNER", {{"ccity", Type::Character}});
    auto condition = B::paren(B::negation(B::like(B::call("UPPER", B::list(B::field("OWNER.CCITY"))), B::text("BOS%"))));
    Checker(schema).checkCondition(*condition);
    ValueMap row;
    // The row names plain ccity while the condition asks for OWNER.CCITY, so the lookup must
    // ignore case and accept a value stored without its table.
    row.set("ccity", Value("Chicago"));
    EXPECT_TRUE(Evaluator().matches(*condition, row));
    row.set("ccity", Value("boston"));
    // UPPER turns boston into BOSTON, which fits BOS%, and the negation makes the condition false;
    // Chicago did not fit and so matched.
    EXPECT_FALSE(Evaluator().matches(*condition, row));
    // An operator the builder does not accept is refused as the node is built, before there is a
    // tree to print.
    EXPECT_THROW(B::binary(";", B::field("a"), B::field("b")), rt::Error);
}
