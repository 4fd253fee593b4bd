// The tree the parser builds: what binds to what, and the values of the literals.
#include "platform/expr/parser.h"
#include "platform/expr/printer.h"
#include "platform/value/datesettings.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace rt::expr;
using rt::Type;
using rt::Value;

namespace {

// The tree as nested kinds: Not(Like(Call(Field),Literal)).
QString shape(const Node& n) {
    // The kind's numeric value indexes this array, so the names must stay in the order in which
    // NodeKind declares its kinds. A kind added in the middle there without a name here would
    // shift the later names and make correct trees look wrong.
    static const char* const names[] = {"Literal", "Field", "Not", "Negate", "Plus", "Binary",
                                        "Between", "Like", "IsNull", "In", "Call", "Paren"};
    QString s = QString::fromLatin1(names[int(n.kind())]);
    // A node without children prints as its bare name, so a call without arguments would read
    // "Call" rather than "Call()".
    if (n.childCount() == 0) return s;
    QStringList parts;
    for (int i = 0; i < n.childCount(); ++i) parts.append(shape(n.child(i)));
    return s + QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace

TEST(ExpressionParser, BindsAsTheFilterTextsMeanIt) {
    struct Case {
        const char* text;
        const char* shape;
    };
    // Nesting in the expected shape shows which operator binds tighter. In "A = 1 OR B = 2 AND C =
    // 3" the second child of the root holds the AND, and in "2^3^2" the second child holds 3^2, so
    // powers group to the right. BETWEEN and LIKE directly followed by a parenthesis are calls,
    // while CONVERT with a date text becomes a single literal.
    const Case cases[] = {
        // "!" negates the whole comparison that follows it
        {"! UPPER(A) LIKE 'B%'", "Not(Like(Call(Field),Literal))"},
        {"!LFLAG", "Not(Field)"},
        {"NOT A = 1", "Not(Binary(Field,Literal))"},
        {"A = 1 OR B = 2 AND C = 3", "Binary(Binary(Field,Literal),Binary(Binary(Field,Literal),Binary(Field,Literal)))"},
        {"NRENT BETWEEN 500.00 AND 900.00 AND A = 1", "Binary(Between(Field,Literal,Literal),Binary(Field,Literal))"},
        {"BETWEEN(NRENT, 1, 2)", "Call(Field,Literal,Literal)"},
        {"LIKE('Bos*', OWNER.CCITY)", "Call(Literal,Field)"},
        {"A IN (1, 2, 3)", "In(Field,Literal,Literal,Literal)"},
        {"A IS NULL", "IsNull(Field)"},
        {"1 + 2 * 3", "Binary(Literal,Binary(Literal,Literal))"},
        {"-x^2", "Negate(Binary(Field,Literal))"},
        {"2^3^2", "Binary(Literal,Binary(Literal,Literal))"},
        {"AT([a],B)>0", "Binary(Call(Literal,Field),Literal)"},
        {"CONVERT(datetime, '1800/01/01', 120)", "Literal"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shape(*Parser::parse(QString::fromUtf8(c.text))), QString::fromUtf8(c.shape)) << c.text;
}

TEST(ExpressionParser, KeywordsAndNamesInAnyCase) {
    const auto tree = Parser::parse("owner.ccity like 'b%' and nrent between 1 and 2 or x is null");
    EXPECT_EQ(shape(*tree), "Binary(Binary(Like(Field,Literal),Between(Field,Literal,Literal)),IsNull(Field))");
    // The path goes from the OR to the AND, then to the LIKE and to its field. The name keeps the
    // case in which it was written.
    EXPECT_EQ(tree->child(0).child(0).child(0).name(), "owner.ccity");
}

TEST(ExpressionParser, LiteralValues) {
    struct Case {
        const char* text;
        Value value;
    };
    // The second argument of a numeric Value is its count of decimals, taken from the digits as
    // written: "500.00" has 2, ".5" has 1 and "12" has none. In quoted texts a doubled closing
    // delimiter stands for one, so [a]]b] holds a]b.
    const Case cases[] = {
        {"'O''Neil'", Value("O'Neil")},
        {"[a]]b]", Value("a]b")},
        {"\"say \"\"hi\"\"\"", Value("say \"hi\"")},
        {"[it's]", Value("it's")},
        {"500.00", Value(500.0, 2)},
        {"12", Value(12.0, 0)},
        {".5", Value(0.5, 1)},
        {".T.", Value(true)},
        {".f.", Value(false)},
        {"{^2026/12/27}", Value(QDate(2026, 12, 27))},
        {"{^2026-12-27}", Value(QDate(2026, 12, 27))},
        {"{/}", Value(QDate())},
        {"{  /  /    }", Value(QDate())},
        {"{}", Value(QDate())},
        {"{12/27/2026}", Value(QDate(2026, 12, 27))},
        {"{12/27/2026 03:04:05 PM}", Value(QDateTime(QDate(2026, 12, 27), QTime(15, 4, 5)))},
        {"{12/27/2026 12:00:00 AM}", Value(QDateTime(QDate(2026, 12, 27), QTime(0, 0, 0)))},
        {"{^2026/12/27 23:59}", Value(QDateTime(QDate(2026, 12, 27), QTime(23, 59, 0)))},
        {"CONVERT(datetime, '1800/01/01', 120)", Value(QDate(1800, 1, 1))},
        {"CONVERT(DateTime,'2026/12/27 03:04:05 PM',120)", Value(QDateTime(QDate(2026, 12, 27), QTime(15, 4, 5)))},
    };
    for (const Case& c : cases) {
        const auto tree = Parser::parse(QString::fromUtf8(c.text));
        // A tree of another kind ends the test here, before its value is read as that of a
        // literal.
        ASSERT_EQ(tree->kind(), NodeKind::Literal) << c.text;
        EXPECT_EQ(tree->value(), c.value) << c.text;
        // The decimals get a check of their own, so "500.00" has to keep its 2 even if the
        // comparison of values looks at the amount alone.
        if (c.value.type() == Type::Numeric) {
            EXPECT_EQ(tree->value().decimals(), c.value.decimals()) << c.text;
        }
    }
}

TEST(ExpressionParser, DatesWithoutCaretFollowTheGivenSettings) {
    rt::DateSettings german;
    german.format = rt::DateFormat::German;
    EXPECT_EQ(Parser::parse("{27.12.2026}", german)->value(), Value(QDate(2026, 12, 27)));
    // The caret fixes the order as year, month, day, so the German settings leave this text's
    // meaning unchanged.
    EXPECT_EQ(Parser::parse("{^2026/12/27}", german)->value(), Value(QDate(2026, 12, 27)));
    rt::DateSettings british;
    british.format = rt::DateFormat::British;
    // The same digits give 1 February under the British settings and, in the next check, 2 January
    // under the default ones.
    EXPECT_EQ(Parser::parse("{01/02/2026}", british)->value(), Value(QDate(2026, 2, 1)));
    EXPECT_EQ(Parser::parse("{01/02/2026}")->value(), Value(QDate(2026, 1, 2)));
    // two-digit years complete by the rollover of the settings
    EXPECT_EQ(Parser::parse("{01/02/04}")->value(), Value(QDate(2004, 1, 2)));
}
