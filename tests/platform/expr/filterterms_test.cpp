// The row and group conditions of the list forms: what the filter builder writes is taken, in
// the SQL form and the expression form, and anything else is refused before any SQL exists.
#include "platform/error.h"
#include "platform/expr/filterterms.h"
#include "platform/expr/printer.h"
#include "platform/expr/sqlcompiler.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace rt::expr;
using rt::Type;

namespace {

Schema ownerSchema() {
    Schema s;
    s.addTable("OWNER", {{"CNAME", Type::Character}, {"CCITY", Type::Character}, {"NRENT", Type::Numeric},
                         {"LFLAG", Type::Logical}, {"DMOVEIN", Type::Date}, {"TSTAMP", Type::DateTime}});
    return s;
}

} // namespace

TEST(FilterTerms, TakesTheBuildersTermsJoinedByAnd) {
    struct Case {
        const char* text;
        const char* sqlPart;  // a piece of the compiled SQL
        const char* bound;    // a value that must be among the parameters ("" for none)
    } const cases[] = {
        {"( OWNER.CCITY LIKE 'Bos%' )", "GLOB ?", "Bos*"},
        {"(! UPPER(OWNER.CCITY) LIKE 'BOS%' )", "NOT", "BOS*"},
        {"( NRENT BETWEEN 500.00 AND 900.00 )", "\"NRENT\" >= ?", "900"},
        {"( BETWEEN(NRENT, 500.00, 900.00 )  )", "\"NRENT\" <= ?", "500"},
        {"(! LIKE('BOS*', UPPER(OWNER.CCITY) )  )", "GLOB ?", "BOS*"},
        {"( CNAME IS NULL )", "IS NULL", ""},
        {"( LFLAG = .T. )", "\"LFLAG\"", ""},
        {"( DMOVEIN >= {^2026/01/31} )", "\"DMOVEIN\"", ""},
        {"( TSTAMP = CONVERT(datetime, '2026/01/31 03:04:05 PM', 120) )", "\"TSTAMP\"", ""},
        {"( NRENT > -5.00 ) AND ( CNAME == 'O''Neil' ) AND ( CCITY != 'X' )", "AND", "O'Neil"},
        {" ( 1 = 0 )", "?", "1"},
        // Quotes inside a text are the text's: the whole of it is one value.
        {"( CNAME = 'x'' OR ''1''=''1' )", "?", "x' OR '1'='1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<Node> tree;
        ASSERT_NO_THROW(tree = FilterTerms::parse(QString::fromUtf8(c.text), ownerSchema()));
        ASSERT_TRUE(tree);
        const SqlFragment sql = SqlCompiler(Dialect::SQLite).compile(*tree);
        EXPECT_TRUE(sql.sql.contains(QString::fromUtf8(c.sqlPart))) << sql.sql.toStdString();
        // Nothing of the text's values stands in the SQL: every one is a parameter.
        for (const char* piece : {"Bos", "BOS", "Neil", "500", "900", "2026"})
            EXPECT_FALSE(sql.sql.contains(QString::fromUtf8(piece))) << sql.sql.toStdString();
        if (*c.bound) {
            bool found = false;
            for (const rt::Value& v : sql.params)
                found = found || v.toString().trimmed() == QString::fromUtf8(c.bound) ||
                        (v.isNumber() && QString::number(v.toDouble()) == QString::fromUtf8(c.bound));
            EXPECT_TRUE(found) << c.bound;
        }
    }
}

TEST(FilterTerms, EveryRowIsNoConditionAtAll) {
    for (const char* text : {"", "   ", ".T.", ".t."}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FilterTerms::parse(QString::fromUtf8(text), ownerSchema()), nullptr);
    }
}

TEST(FilterTerms, RefusesWhatTheBuilderDoesNotWrite) {
    struct Case {
        const char* text;
        int number;
        const char* named; // what the message must name
    } const cases[] = {
        // Texts that would change what the query does.
        {"( CNAME = 'x' ); DELETE FROM owner", rt::errc::SyntaxError, "';'"},
        {"( CNAME = 'x' ) -- the rest", rt::errc::SyntaxError, "'--'"},
        {"( CNAME = 'x' /* note */ )", rt::errc::SyntaxError, "'/*'"},
        {"( CNAME = 'x' ) && note", rt::errc::SyntaxError, "'&&'"},
        {"( CNAME = 'x' ) OR ( 1 = 1 )", rt::errc::SyntaxError, "is not a term"},
        {"( CNAME = 'x' OR NRENT > 0 )", rt::errc::SyntaxError, "CNAME = 'x' OR NRENT > 0"},
        {"( CNAME = &lcName )", rt::errc::SyntaxError, "'&'"},
        // Names that are not fields of the tables queried.
        {"( CPASSWORD = 'x' )", rt::errc::FieldNotFound, "CPASSWORD"},
        {"( USERS.CNAME = 'x' )", rt::errc::AliasNotFound, "USERS"},
        // Calls outside the builder's, and comparisons that are not of a field with a value.
        {"( SYS(2) = 'x' )", rt::errc::SyntaxError, "SYS(2) = 'x'"},
        {"( ALLTRIM(CNAME) = 'x' )", rt::errc::SyntaxError, "ALLTRIM(CNAME) = 'x'"},
        {"( CNAME = CCITY )", rt::errc::SyntaxError, "CNAME = CCITY"},
        {"( 'x' = CNAME )", rt::errc::SyntaxError, "'x' = CNAME"},
        {"( 1 = 1 )", rt::errc::SyntaxError, "1 = 1"},
        {"CNAME = 'x'", rt::errc::SyntaxError, "a term in parentheses"},
        {".F.", rt::errc::SyntaxError, ".F."},
        // Values that are not of the field's type, and numbers that are no literal.
        {"( NRENT = 'x' )", rt::errc::DataTypeMismatch, "NRENT = 'x'"},
        {"( NRENT = 1e999 )", rt::errc::SyntaxError, "'e'"},
        {"( NRENT = 2 * 3 )", rt::errc::SyntaxError, "NRENT = 2 * 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            FilterTerms::parse(QString::fromUtf8(c.text), ownerSchema());
            ADD_FAILURE() << "accepted";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), c.number) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.named))) << e.message().toStdString();
        }
    }
}
