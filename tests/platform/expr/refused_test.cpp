// Texts that are not conditions of the program are refused, with a message that names what is
// wrong, before any SQL exists.
#include "platform/error.h"
#include "platform/expr/checker.h"
#include "platform/expr/orderlist.h"
#include "platform/expr/parser.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace rt::expr;
using rt::Type;

namespace {

// One text with the error it must raise. The text is also what a failed check prints, so cases
// that build their input elsewhere leave it empty.
struct RefusedCase {
    const char* text;
    int number;          // rt::errc
    const char* named;   // what the message must name
};

// Passes only if run throws an rt::Error with both the expected number and the expected words in
// its message. The text is handed to run as a QString, and a callback may ignore it and use an
// input it has captured. An exception of another type is not caught here and fails the whole test.
void expectRefused(const RefusedCase& c, const std::function<void(const QString&)>& run) {
    try {
        run(QString::fromUtf8(c.text));
        // Reached only when nothing was thrown. ADD_FAILURE records the failure and lets the
        // remaining cases run.
        ADD_FAILURE() << "accepted: " << c.text;
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), c.number) << c.text << " -> " << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.named)))
            << c.text << " -> " << e.message().toStdString();
    }
}

// The columns are chosen for the refusals below. CID stands in both tables, so it is ambiguous
// without a table name; NBEDS is in UNIT only, so OWNER.NBEDS is not found; DMOVEIN and TSTAMP
// give a date and a date-time that must not be compared with each other.
Schema ownerSchema() {
    Schema s;
    s.addTable("OWNER", {{"CNAME", Type::Character}, {"CCITY", Type::Character}, {"NRENT", Type::Numeric},
                         {"LFLAG", Type::Logical}, {"DMOVEIN", Type::Date}, {"TSTAMP", Type::DateTime},
                         {"CID", Type::Character}});
    s.addTable("UNIT", {{"CID", Type::Character}, {"NBEDS", Type::Integer}});
    return s;
}

} // namespace

TEST(ExpressionRefused, TextsThatDoNotParse) {
    // The last field is mostly the token at which parsing stops, or the one it still expected.
    // "SELECT * FROM OWNER" names 'OWNER' because the words before it read as a product of two
    // fields, SELECT times FROM, after which no further name can follow. The blank text and the
    // empty one are refused alike.
    const RefusedCase cases[] = {
        {"CNAME = 'x'; DROP TABLE owner", rt::errc::SyntaxError, "';'"},
        {"CNAME = 'x' -- and the rest", rt::errc::SyntaxError, "'--'"},
        {"CNAME = 'x' /* note */", rt::errc::SyntaxError, "'/*'"},
        {"CNAME = 'x' && note", rt::errc::SyntaxError, "'&&'"},
        {"CNAME = &lcvalue", rt::errc::SyntaxError, "'&'"},
        {"CNAME = 'x", rt::errc::SyntaxError, "not closed"},
        {"CNAME = [x", rt::errc::SyntaxError, "not closed"},
        {"CNAME = \"x", rt::errc::SyntaxError, "not closed"},
        {"DMOVEIN = {^2026/12/27", rt::errc::SyntaxError, "not closed"},
        {"CNAME = 'x' # 'y'", rt::errc::SyntaxError, "'#'"},
        {"CNAME $ 'x'", rt::errc::SyntaxError, "'$'"},
        {"CNAME = ?", rt::errc::SyntaxError, "'?'"},
        {"CNAME = @x", rt::errc::SyntaxError, "'@'"},
        {"CNAME = `x`", rt::errc::SyntaxError, "'`'"},
        {"", rt::errc::SyntaxError, "empty"},
        {"   ", rt::errc::SyntaxError, "empty"},
        {"( NRENT = 1", rt::errc::SyntaxError, "')'"},
        {"NRENT = = 1", rt::errc::SyntaxError, "'='"},
        {"NRENT = 1 CNAME = 'x'", rt::errc::SyntaxError, "'CNAME'"},
        {"NRENT = 1)", rt::errc::SyntaxError, "')'"},
        {"UPPER(CNAME", rt::errc::SyntaxError, "')'"},
        {"UPPER(CNAME,)", rt::errc::SyntaxError, "')'"},
        {"NRENT BETWEEN 1", rt::errc::SyntaxError, "AND"},
        {"CNAME IS 'x'", rt::errc::SyntaxError, "NULL"},
        {"AND = 1", rt::errc::SyntaxError, "'AND'"},
        {"OWNER.CCITY.X = 1", rt::errc::SyntaxError, "'.'"},
        {"OWNER.UPPER(CCITY) = 'X'", rt::errc::SyntaxError, "OWNER.UPPER"},
        {"12abc = 1", rt::errc::SyntaxError, "12"},
        {"DMOVEIN = {02/30/2026}", rt::errc::SyntaxError, "{02/30/2026}"},
        {"TSTAMP = {12/27/2026 13:00 PM}", rt::errc::SyntaxError, "{12/27/2026 13:00 PM}"},
        {"DMOVEIN = CONVERT(varchar, '2026/12/27', 120)", rt::errc::SyntaxError, "varchar"},
        {"DMOVEIN = CONVERT(datetime, '2026/12/27', 101)", rt::errc::SyntaxError, "101"},
        {"SELECT * FROM OWNER", rt::errc::SyntaxError, "'OWNER'"},
        {"CNAME = 'x' UNION SELECT 1", rt::errc::SyntaxError, "'UNION'"},
    };
    // Only the parser runs here and its tree is dropped, so each refusal comes from the grammar
    // and needs no schema.
    for (const RefusedCase& c : cases) expectRefused(c, [](const QString& t) { Parser::parse(t); });
}

TEST(ExpressionRefused, NestingDeeperThanTheLimit) {
    // Seventy opening parentheses, a 1 and seventy closing ones: the text is well formed, so depth
    // is the one reason left to refuse it.
    const QString deep = QString(70, QLatin1Char('(')) + QStringLiteral("1") + QString(70, QLatin1Char(')'));
    expectRefused({"", rt::errc::SyntaxError, "nested too deeply"}, [&](const QString&) { Parser::parse(deep); });
    QString calls = QStringLiteral("CNAME");
    // Each pass wraps the text so far in another UPPER call, which gives 70 nested calls around
    // CNAME. Calls therefore have to count toward the depth just as parentheses do.
    for (int i = 0; i < 70; ++i) calls = QStringLiteral("UPPER(%1)").arg(calls);
    expectRefused({"", rt::errc::SyntaxError, "nested too deeply"}, [&](const QString&) { Parser::parse(calls); });
    // Prefix operators nest without any parenthesis, so a run of 70 "!" must reach the limit as
    // well.
    QString nots = QString(70, QLatin1Char('!')) + QStringLiteral("LFLAG");
    expectRefused({"", rt::errc::SyntaxError, "nested too deeply"}, [&](const QString&) { Parser::parse(nots); });
    // the program's own nesting is far below the limit
    EXPECT_NO_THROW(Parser::parse("AT(UPPER([abc]),UPPER(ALLT(CNAME)))>0"));
}

TEST(ExpressionRefused, ChainsLongerThanTheLimitOfEveryOperator) {
    // a text from a column without a length limit: chains far longer than any nesting
    for (const char* link : {" + NRENT", " * NRENT", " - 1", " / 2", " AND LFLAG", " OR LFLAG", " ^ 2"}) {
        // Every link adds at least 4 characters, so each chain is more than a million characters
        // long. The parser has to stop with an error of its own instead of exhausting the stack or
        // building the whole tree.
        const QString chain = QStringLiteral("NRENT") + QString::fromLatin1(link).repeated(262500);
        // The trace shows just the link, which identifies the chain without printing the text
        // itself.
        SCOPED_TRACE(link);
        try {
            Parser::parse(chain);
            ADD_FAILURE() << "accepted";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), rt::errc::SyntaxError);
            // Either message will do. "^" groups to the right, so a chain of it nests ever deeper,
            // while the operators that group to the left make a long chain; which limit is met
            // first is left open.
            EXPECT_TRUE(e.message().contains("too long") || e.message().contains("nested too deeply")) << e.what();
        }
    }
}

TEST(ExpressionRefused, NamesAndTypesTheCheckerRefuses) {
    // These texts have to get through the parser, so that the checker refuses them for a name, an
    // argument count or a type. Function names are looked up at every depth: SYS is found inside
    // two other calls. The last two rows show that a pattern built from a field is refused, be it
    // the right side of LIKE or the first argument of the LIKE function.
    const RefusedCase cases[] = {
        {"CRENT = 1", rt::errc::FieldNotFound, "'CRENT'"},
        {"OWNER.NBEDS = 1", rt::errc::FieldNotFound, "'OWNER.NBEDS'"},
        {"TENANT.CNAME = 'x'", rt::errc::AliasNotFound, "'TENANT'"},
        {"sqlite_master.name = 'x'", rt::errc::AliasNotFound, "'sqlite_master'"},
        {"CID = 'x'", rt::errc::SyntaxError, "ambiguous"},
        {"EVALUATE([CNAME])", rt::errc::SyntaxError, "'EVALUATE'"},
        {"UPPER(EXECSCRIPT([x])) = 'X'", rt::errc::SyntaxError, "'EXECSCRIPT'"},
        {"UPPER(ALLT(SYS(0))) = 'X'", rt::errc::SyntaxError, "'SYS'"},
        {"UPPER(UPPER(load_extension('x'))) = 'X'", rt::errc::SyntaxError, "'load_extension'"},
        {"UPPER(CNAME, CCITY) = 'X'", rt::errc::SyntaxError, "2 arguments"},
        {"INLIST(CNAME) ", rt::errc::SyntaxError, "1 arguments"},
        {"NRENT = 'x'", rt::errc::DataTypeMismatch, "NRENT = 'x'"},
        {"CNAME AND .T.", rt::errc::DataTypeMismatch, "CNAME AND .T."},
        {"CNAME LIKE 5", rt::errc::DataTypeMismatch, "CNAME LIKE 5"},
        {"DMOVEIN = TSTAMP", rt::errc::DataTypeMismatch, "DMOVEIN = TSTAMP"},
        {"DMOVEIN = {12/27/2026 10:00 AM}", rt::errc::DataTypeMismatch, "DMOVEIN"},
        {"NRENT + 1", rt::errc::DataTypeMismatch, "not a condition"},
        {"CNAME - 'x' = 'y'", rt::errc::DataTypeMismatch, "CNAME - 'x'"},
        {"UPPER(NRENT) = 'X'", rt::errc::DataTypeMismatch, "UPPER(NRENT)"},
        {"IIF(LFLAG, 1, 'x') = 1", rt::errc::DataTypeMismatch, "IIF"},
        {"DTOC(CNAME) = 'x'", rt::errc::DataTypeMismatch, "DTOC"},
        {"NRENT IN (1, 'x')", rt::errc::DataTypeMismatch, "NRENT IN"},
        {"CNAME LIKE CCITY + '%'", rt::errc::SyntaxError, "CCITY + '%'"},
        {"LIKE(UPPER(CCITY), CNAME)", rt::errc::SyntaxError, "UPPER(CCITY)"},
    };
    // The schema is built once, and each case gets a new Checker over it.
    const Schema schema = ownerSchema();
    for (const RefusedCase& c : cases)
        expectRefused(c, [&](const QString& t) { Checker(schema).checkCondition(*Parser::parse(t)); });
}

TEST(ExpressionRefused, QuotesInsideALiteralStayInTheLiteral) {
    // what would end the literal in SQL text is one value here, and the condition one comparison
    const auto tree = Parser::parse("CNAME = 'x'' OR ''1''=''1'");
    ASSERT_EQ(tree->kind(), NodeKind::Binary);
    // An OR at the root would be a Binary node too, so the kind alone proves little. The right
    // operand holding the complete text, with each doubled quote read as one, shows that nothing
    // leaked out of the literal.
    EXPECT_EQ(tree->child(1).value().toString(), "x' OR '1'='1");
    // The doubled bracket stands for one "]" and the last bracket closes the literal. The "--"
    // between them is plain text here, though outside a literal the parser refuses it.
    const auto brackets = Parser::parse("CNAME=[x]] OR 1=1 --]");
    EXPECT_EQ(brackets->child(1).value().toString(), "x] OR 1=1 --");
}

TEST(ExpressionRefused, OrderTexts) {
    // An order text is a list of names or column positions, each with an optional direction.
    // Positions start at 1, so "0" is refused; a comma promises another item, so a trailing one
    // fails at the end of the text, as does an empty text. Calls and quoted texts are no order
    // items.
    const RefusedCase cases[] = {
        {"", rt::errc::SyntaxError, "end of the text"},
        {"ccity DESC,", rt::errc::SyntaxError, "end of the text"},
        {"ccity; DROP TABLE x", rt::errc::SyntaxError, "';'"},
        {"ccity -- x", rt::errc::SyntaxError, "'--'"},
        {"UPPER(ccity)", rt::errc::SyntaxError, "'('"},
        {"ccity DESC DESC", rt::errc::SyntaxError, "'DESC'"},
        {"0", rt::errc::SyntaxError, "'0'"},
        {"'ccity'", rt::errc::SyntaxError, "'ccity'"},
        {"ccity nrent", rt::errc::SyntaxError, "'nrent'"},
    };
    for (const RefusedCase& c : cases) expectRefused(c, [](const QString& t) { OrderList::parse(t); });
    const Schema schema = ownerSchema();
    // The list parses, since parsing knows no schema, and fails only in check. The unknown name is
    // the second item, so check has to go past the first, valid one.
    expectRefused({"", rt::errc::FieldNotFound, "'ccounty'"},
                  [&](const QString&) { OrderList::parse("ccity,ccounty DESC").check(schema); });
}
