// Every text form the program writes comes back from its tree byte for byte, and the two written
// styles rebuild the same texts from the tree's tokens.
#include "platform/error.h"
#include "platform/expr/parser.h"
#include "platform/expr/printer.h"

#include "support/exprshape.h"
#include "support/qt_print.h"
#include "support/randomcondition.h"

#include <gtest/gtest.h>

using namespace rt::expr;

namespace {

// Conditions of the filter containers (one per container, as stored in saved queries), the
// list forms' fixed texts and the navigation conditions of the housing lists.
const char* const kSpacedTexts[] = {
    "( OWNER.CCITY LIKE 'Bos%' )",
    "(! UPPER(OWNER.CCITY) LIKE 'BOS%' )",
    "( NRENT BETWEEN 500.00 AND 900.00 )",
    "(! NRENT BETWEEN 500.00 AND 900.00 )",
    "( FIELD IS NULL )",
    "(! FIELD IS NULL )",
    "( FIELD = .T. )",
    "( FIELD != .F. )",
    "( CNAME = 'O''Neil' )",
    "( CNAME == 'ABC' )",
    "( NRENT = 12.50 )",
    "( NRENT >= 500.00 )",
    "( NRENT < 500.00 )",
    "( CZIP = '12345' )",
    "( CPHONE = '(617)555-1234' )",
    "( DMOVEIN = {^2026/12/27} )",
    "( DMOVEIN = {/} )",
    "( DMOVEIN BETWEEN {^2026/01/01} AND {^2026/12/31} )",
    "( TSTAMP > {12/27/2026 03:04:05 PM} )",
    "( DMOVEIN = CONVERT(datetime, '1800/01/01', 120) )",
    "( TSTAMP <= CONVERT(datetime, '2026/12/27 03:04:05 PM', 120) )",
    "( OWNER.CCITY LIKE 'Bos%' ) AND ( NRENT BETWEEN 500.00 AND 900.00 )",
    "( A = 1 ) AND (! UPPER(ALIAS.FIELD) = 'ABC' ) AND ( B IS NULL )",
    "s8unit.cownerid = 'O00001'",
    "s8lease.cagentid = 'A00001' AND s8lease.cleasestat = 'A'",
    "MEMBER.ctenantid = 'T00001'",
    "! UPPER(ALIAS.FIELD) = 'ABC'",
};

// Conditions of the two-condition search builder.
const char* const kCompactTexts[] = {
    "UPPER(ALLT(NAME))=UPPER([smith])",
    "NAME=[smith]",
    "NAME=\"smith\"",
    "NAME<>[smith]",
    "BETWEEN(RENT,500.0000,900.0000)",
    "RENT=999.0000",
    "RENT>500.0000",
    "RENT<500.0000",
    "INLIST(NAME,[a],[ b])",
    "INLIST(UPPER(ALLT(NAME)),UPPER([a]),UPPER([ b]))",
    "ISNULL(NAME)",
    "ISNULL(UPPER(ALLT(NAME)))",
    "xEMPTY(NAME)",
    "xEMPTY(UPPER(ALLT(NAME)))",
    "AT(UPPER([abc]),UPPER(ALLT(NOTES)))>0",
    "AT([abc],NOTES)>0",
    "!LFLAG",
    "LFLAG",
    "LFLAG=.F.",
    "LFLAG<>.T.",
    "MOVEIN={12/27/2026}",
    "BETWEEN(MOVEIN,{01/01/2026},{12/31/2026})",
    "NAME=[a]]b]",
    "UPPER(ALLT(NAME))=UPPER([smith]) AND RENT>500.0000",
    "NAME=[smith] OR !LFLAG",
};

// Texts whose spacing neither style gives; the tree keeps it all the same.
const char* const kIrregularTexts[] = {
    " ( 1 = 0 )",
    ".T.",
    "( BETWEEN(NRENT, 500.00, 900.00 )  )",
    "(! BETWEEN(NRENT, 500.00, 900.00 )  )",
    "( LIKE('Bos*', OWNER.CCITY )  )",
    "(! LIKE('BOS*', UPPER(OWNER.CCITY) )  )",
    "( DMOVEIN = CONVERT(DateTime,'2026/12/27',120) )",
    "x^0.5",
    "  (a + b)*c / 2 - -1  ",
    "\tNAME = 'x'\r\n",
};

} // namespace

TEST(ExpressionText, EveryStylePrintsWhatParsesBackToTheSameTree) {
    // These short texts put signs next to each other, where spacing carries meaning. "a - -1"
    // printed without its inner space would contain "--", which the parser refuses, so even the
    // compact style has to keep the two apart.
    QStringList texts = {"a - -1", "- -1", "- - -x", "2 - - -x", "x * -y", "a - (-1)", "-a - -b",
                         "! !LFLAG", "NOT NOT LFLAG", "a+ +1", "a^-1", "1-.5", "n1 - -.5"};
    for (const char* t : kSpacedTexts) texts << QString::fromUtf8(t);
    for (const char* t : kCompactTexts) texts << QString::fromUtf8(t);
    for (const char* t : kIrregularTexts) texts << QString::fromUtf8(t);
    // The seed is a constant and not taken from the clock, so it brings no variation from one run
    // to the next.
    RandomCondition random(20240611);
    // The argument runs through 1 to 5 in turn, so each of the five values is used for 600 of the
    // 3000 conditions.
    for (int i = 0; i < 3000; ++i) texts << random.condition(1 + i % 5);
    for (const QString& text : texts) {
        const auto tree = Parser::parse(text);
        // Every text goes through all three styles, not just the one it was written in, so a style
        // also meets constructs that its own texts lack.
        for (Style style : {Style::Compact, Style::Spaced, Style::Expression}) {
            const QString printed = Printer::canonical(*tree, style);
            // Declared outside the try block because the comparisons after it need the tree.
            std::unique_ptr<Node> again;
            try {
                again = Parser::parse(printed);
            } catch (const rt::Error& e) {
                ADD_FAILURE() << text.toStdString() << " printed as " << printed.toStdString()
                              << " does not parse: " << e.what();
                // Without a second tree there is nothing to compare, and going on would
                // dereference a null pointer. The failure is already recorded, so the loop moves
                // on to the next style.
                continue;
            }
            // The first check proves that the meaning survived printing. The second prints the new
            // tree again and expects the same text, which also catches spacing that would drift
            // with each pass while the shape stays equal.
            EXPECT_EQ(exprShape(*again), exprShape(*tree)) << text.toStdString() << " printed as " << printed.toStdString();
            EXPECT_EQ(Printer::canonical(*again, style), printed) << text.toStdString();
        }
    }
}

TEST(ExpressionText, ParsedTextsPrintBackByteForByte) {
    auto check = [](const char* text) {
        const QString t = QString::fromUtf8(text);
        // print gives back the source with its own spacing, down to leading blanks, tabs and line
        // ends, whereas canonical lays the tokens out anew. That is why the irregular texts can be
        // checked here but not against a style.
        EXPECT_EQ(Printer::print(*Parser::parse(t)), t) << text;
    };
    for (const char* t : kSpacedTexts) check(t);
    for (const char* t : kCompactTexts) check(t);
    for (const char* t : kIrregularTexts) check(t);
}

TEST(ExpressionText, FilterStringsAreTheSpacedStyle) {
    for (const char* text : kSpacedTexts) {
        const QString t = QString::fromUtf8(text);
        // The tree holds CONVERT(datetime, '1800/01/01', 120) as one date literal, just as it
        // holds {^2026/12/27}. Both have to come back in the form they were written in, so the
        // printer cannot rebuild a literal from its value alone.
        EXPECT_EQ(Printer::canonical(*Parser::parse(t), Style::Spaced), t) << text;
    }
}

TEST(ExpressionText, SearchConditionsAreTheCompactStyle) {
    for (const char* text : kCompactTexts) {
        const QString t = QString::fromUtf8(text);
        // NAME=[smith] and NAME="smith" carry the same value but must keep their own delimiters.
        // Numbers keep their written digits too: 500.0000 must not shrink to 500.
        EXPECT_EQ(Printer::canonical(*Parser::parse(t), Style::Compact), t) << text;
    }
}

TEST(ExpressionText, ExpressionFormIsTheExpressionStyle) {
    // In this style the outer call has a blank before its closing parenthesis, and two blanks
    // follow before the enclosing one. A call inside it, such as UPPER(OWNER.CCITY), stays tight,
    // so the printer has to tell the two levels apart. Plain comparisons look as they do in the
    // spaced style.
    const char* const texts[] = {
        "( BETWEEN(NRENT, 500.00, 900.00 )  )",
        "(! BETWEEN(NRENT, 500.00, 900.00 )  )",
        "( LIKE('Bos*', OWNER.CCITY )  )",
        "(! LIKE('BOS*', UPPER(OWNER.CCITY) )  )",
        "( NRENT = 500.00 ) AND ( BETWEEN(NRENT, 500.00, 900.00 )  )",
    };
    for (const char* text : texts) {
        const QString t = QString::fromUtf8(text);
        EXPECT_EQ(Printer::canonical(*Parser::parse(t), Style::Expression), t) << text;
    }
}

TEST(ExpressionText, StylesRespaceAnyWrittenForm) {
    // One tree is printed in two styles, so nothing of the first layout may stick to it. Compact
    // drops the blanks after "!" and before the closing parenthesis but keeps those around LIKE,
    // which would otherwise run into its neighbours.
    const auto tree = Parser::parse("(   !UPPER( OWNER.CCITY )   LIKE 'BOS%')");
    EXPECT_EQ(Printer::canonical(*tree, Style::Spaced), "(! UPPER(OWNER.CCITY) LIKE 'BOS%' )");
    EXPECT_EQ(Printer::canonical(*tree, Style::Compact), "(!UPPER(OWNER.CCITY) LIKE 'BOS%')");
    // Only the spacing is normalised: the lower-case "and" stays as typed, and the two blanks on
    // each side of it become one.
    const auto compact = Parser::parse("UPPER( ALLT(NAME) ) = UPPER( [smith] )  and  RENT > 1");
    EXPECT_EQ(Printer::canonical(*compact, Style::Compact), "UPPER(ALLT(NAME))=UPPER([smith]) and RENT>1");
}

TEST(ExpressionText, TextLiteralsReadBackAsTheirText) {
    struct Case {
        const char* text;
        // The opening delimiter. For '[' the closing one is ']', and that is the character doubled
        // inside the text: a]b becomes [a]]b].
        char open;
        const char* literal;
    };
    const Case cases[] = {
        {"O'Neil", '\'', "'O''Neil'"},
        {"smith", '[', "[smith]"},
        {"a]b", '[', "[a]]b]"},
        {"say \"hi\"", '"', "\"say \"\"hi\"\"\""},
        {"", '\'', "''"},
    };
    for (const Case& c : cases) {
        const QString literal = Printer::textLiteral(QString::fromUtf8(c.text), QLatin1Char(c.open));
        EXPECT_EQ(literal, QString::fromUtf8(c.literal));
        // Reading the literal back shows that writer and parser agree on the doubling, also for
        // the empty text.
        const auto tree = Parser::parse(literal);
        EXPECT_EQ(tree->value().toString(), QString::fromUtf8(c.text)) << c.literal;
    }
}
