// Values of formulas and report expressions, and the failures of a calculation.
#include "platform/error.h"
#include "platform/expr/checker.h"
#include "platform/expr/evaluator.h"
#include "platform/expr/parser.h"
#include "platform/expr/valuemap.h"
#include "platform/value/datesettings.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace rt::expr;
using rt::Type;
using rt::Value;

namespace {

// Pins down the values that formulas and conditions give, and the error numbers of those that give
// none. eval parses a text and evaluates it at once with inexact text comparison and no Checker,
// so type faults and missing fields surface during evaluation. Tests that need a checked tree, the
// exact setting or the yes-or-no answer of matches create their own Evaluator. Field values come
// from a ValueMap, which may be changed between evaluations of one parsed tree.
Value eval(const char* text, const ValueMap& row = ValueMap(), const rt::DateSettings& dates = rt::DateSettings()) {
    return Evaluator(rt::Exact::Off, dates).evaluate(*Parser::parse(QString::fromUtf8(text)), row);
}

} // namespace

TEST(ExpressionEvaluator, ConversionFormulaInX) {
    // the reference data hold "y=x^0.5"; the formula is the text after the equals sign
    Schema variables;
    // The table name is empty, which lets the formula use x without a qualifier. Since x is the
    // one name declared, y in the last check is refused.
    variables.addTable("", {{"x", Type::Numeric}});
    auto formula = Parser::parse("x^0.5");
    EXPECT_EQ(Checker(variables).check(*formula), Type::Numeric);
    ValueMap row;
    row.set("x", Value(0.64));
    EXPECT_DOUBLE_EQ(Evaluator().evaluate(*formula, row).toDouble(), 0.8);
    row.set("x", Value(1.0609));
    // 1.0609 is 1.03 squared, so the scaled root is 103. The comparison tolerates a difference in
    // the last bits of the floating-point result.
    EXPECT_DOUBLE_EQ(100 * Evaluator().evaluate(*formula, row).toDouble(), 103.0);
    // a formula naming anything but x is a fault of the reference data, refused before use
    EXPECT_THROW(Checker(variables).check(*Parser::parse("x^y")), rt::Error);
}

TEST(ExpressionEvaluator, Arithmetic) {
    struct Case {
        const char* text;
        double value;
    };
    // The sign binds looser than the power, so -2^2 is -4, and powers group from the right, so
    // 2^3^2 is 2^9 = 512. ROUND takes halves away from zero (-2.5 gives -3), and gives 2.68 for
    // 2.675 although the nearest double lies slightly below it; a count of -2 rounds to hundreds.
    // INT cuts towards zero, so -2.7 gives -2.
    const Case cases[] = {
        {"1 + 2 * 3^2", 19},     {"(1 + 2) * 3", 9},   {"-2^2", -4},      {"2^3^2", 512},
        {"7 / 2", 3.5},          {"10 - 4 - 3", 3},    {"- -1", 1},       {"+5", 5},
        {"(1.2 * .8 + -0.3 * .8^2) / 0.9 * 100", 85.333333333333343},
        {"ROUND(2.675, 2)", 2.68}, {"ROUND(-2.5, 0)", -3}, {"ROUND(1250, -2)", 1300},
        {"INT(-2.7)", -2},       {"INT(2.7)", 2},      {"IIF(1 > 2, 1, 2)", 2},
        {"AT('b', 'abcb')", 2},  {"AT('', 'abc')", 0}, {"AT('z', 'abc')", 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(eval(c.text).toDouble(), c.value) << c.text;
}

TEST(ExpressionEvaluator, TextsAndDates) {
    struct Case {
        const char* text;
        const char* value;
    };
    // TRIM removes trailing blanks only. DTOC drops a time of day, and an empty date keeps its
    // separators, giving a text as wide as 12/27/26.
    const Case cases[] = {
        {"UPPER('Boston')", "BOSTON"},       {"TRIM('  a  ')", "  a"},
        {"LTRIM('  a  ')", "a  "},           {"ALLTRIM('  a b  ')", "a b"},
        {"ALLT(' x ')", "x"},                {"'a' + 'b'", "ab"},
        {"DTOC({^2026/12/27})", "12/27/26"}, {"DTOC({/})", "  /  /  "},
        {"DTOC({^2026/12/27 10:00})", "12/27/26"},
        {"IIF(.T., 'yes', 'no')", "yes"},
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.text).toString(), QString::fromUtf8(c.value)) << c.text;
    rt::DateSettings german;
    german.format = rt::DateFormat::German;
    german.century = true;
    // The date settings belong to the evaluator and not to the parsed text, so the same literal
    // that gave 12/27/26 above now comes out day first, with dots and a four-digit year.
    EXPECT_EQ(eval("DTOC({^2026/12/27})", ValueMap(), german).toString(), "27.12.2026");
}

TEST(ExpressionEvaluator, NullsPropagateAndConditionsMatchOnlyWhenTrue) {
    ValueMap row;
    row.set("nnull", Value::null(Type::Numeric));
    row.set("cnull", Value::null(Type::Character));
    row.set("lflag", Value(true));
    EXPECT_TRUE(eval("nnull + 1", row).isNull());
    EXPECT_TRUE(eval("UPPER(cnull)", row).isNull());
    EXPECT_TRUE(eval("nnull = 1", row).isNull());
    EXPECT_TRUE(eval("NOT nnull = 1", row).isNull());
    // A null operand does not always make the result null: AND with .F. is false and OR with a
    // true field is true whatever the unknown side would be. AND with a true field still depends
    // on it and stays null.
    EXPECT_EQ(eval("nnull = 1 AND .F.", row), Value(false));
    EXPECT_EQ(eval("nnull = 1 OR lflag", row), Value(true));
    EXPECT_TRUE(eval("nnull = 1 AND lflag", row).isNull());
    // ISNULL and xEMPTY answer true for a null instead of passing it on.
    EXPECT_EQ(eval("ISNULL(cnull) AND xEMPTY(nnull)", row), Value(true));
    // A null condition is not true, so IIF takes its last argument.
    EXPECT_EQ(eval("IIF(nnull = 1, 1, 2)", row).toDouble(), 2.0);
    const auto condition = Parser::parse("nnull = 1 OR nnull <> 1");
    // Both comparisons are null when nnull is null, so the OR is null as well, and matches reports
    // that as false. A row can thus fail a condition that seems to cover every value.
    EXPECT_FALSE(Evaluator().matches(*condition, row));
}

TEST(ExpressionEvaluator, ExactSettingDecidesTextEquality) {
    ValueMap row;
    row.set("cname", Value("Smith     "));
    struct Case {
        const char* text;
        bool inexact;
        bool exact;
    };
    // With the setting off, a comparison stops at the end of the right-hand text: the stored Smith
    // equals 'Smi' and even '', so > 'Smi' is false, and 'Sm' still holds as the upper bound of
    // BETWEEN. With it on, only trailing blanks are ignored, so 'Smith' matches the padded value
    // and 'Smi' does not. The == operator gives the same answer under both.
    const Case cases[] = {
        {"cname = 'Smi'", true, false},     {"cname == 'Smi'", false, false},
        {"cname = 'Smith'", true, true},    {"cname == 'Smith'", true, true},
        {"cname != 'Smi'", false, true},    {"cname <> 'Smi'", false, true},
        {"cname >= 'Smi'", true, true},     {"cname > 'Smi'", false, true},
        {"cname <= 'Smi'", true, false},    {"cname = ''", true, false},
        {"INLIST(cname, 'X', 'Sm')", true, false}, {"cname IN ('X', 'Sm')", true, false},
        {"BETWEEN(cname, 'A', 'Sm')", true, false},
    };
    for (const Case& c : cases) {
        const auto tree = Parser::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(Evaluator(rt::Exact::Off).matches(*tree, row), c.inexact) << c.text;
        EXPECT_EQ(Evaluator(rt::Exact::On).matches(*tree, row), c.exact) << c.text;
    }
}

TEST(ExpressionEvaluator, CalculationsThatHaveNoValue) {
    ValueMap row;
    row.set("x", Value(0.0));
    try {
        eval("1 / x", row);
        ADD_FAILURE() << "a division by zero gave a value";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::DivisionByZero);
    }
    try {
        // The parentheses are needed: in -8^0.5 the power would be taken first and the sign
        // applied to the root of 8, which has a value.
        eval("(0 - 8)^0.5");
        ADD_FAILURE() << "a root of a negative number gave a value";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::NumericOverflow);
    }
    // an unchecked tree meets its type fault when it is evaluated
    try {
        eval("'a' * 2");
        ADD_FAILURE() << "text times a number gave a value";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::DataTypeMismatch);
        // The message must quote the failing expression, so that the fault can be found within a
        // longer formula.
        EXPECT_TRUE(e.message().contains("'a' * 2"));
    }
    try {
        // The row holds only x, and without a Checker the unknown name is first noticed when its
        // value is looked up.
        eval("nrent > 1", row);
        ADD_FAILURE() << "a missing field gave a value";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::FieldNotFound);
        EXPECT_TRUE(e.message().contains("nrent"));
    }
}

TEST(ExpressionEvaluator, QualifiedFieldsReadTheirTable) {
    Schema schema;
    schema.addTable("OWNER", {{"cid", Type::Character}});
    schema.addTable("UNIT", {{"cownerid", Type::Character}});
    auto tree = Parser::parse("owner.CID = unit.COWNERID");
    Checker(schema).checkCondition(*tree);
    ValueMap row;
    // The keys carry the table name, and the formula spells both parts in another case, so the
    // match depends on names being compared without regard to case.
    row.set("OWNER.cid", Value("O1"));
    row.set("UNIT.cownerid", Value("O1"));
    EXPECT_TRUE(Evaluator().matches(*tree, row));
    row.set("UNIT.cownerid", Value("O2"));
    EXPECT_FALSE(Evaluator().matches(*tree, row));
}
