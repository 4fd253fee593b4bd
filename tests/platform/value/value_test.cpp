#include "platform/value/value.h"

#include <gtest/gtest.h>

using rt::Type;
using rt::Value;

TEST(ValueEmpty, EachTypeHasItsEmptyForm) {
    struct Case {
        Value v;
        bool empty;
    } cases[] = {
        {Value(), true},
        {Value::null(Type::Numeric), true},
        {Value(""), true},
        {Value("   "), true},
        {Value("\t\n\r "), true},
        {Value("\f"), false},
        {Value("0"), false},
        {Value(" x "), false},
        {Value(0.0), true},
        {Value(0.001), false},
        {Value(0), true},
        {Value(false), true},
        {Value(true), false},
        {Value(QDate()), true},
        {Value(QDate(2004, 1, 1)), false},
        {Value::currency(0), true},
        {Value::currency(1), false},
        {Value::memo(QString()), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::isEmpty(c.v), c.empty) << rt::typeCode(c.v.type()).toStdString() << " '"
                                             << c.v.toString().toStdString() << "'";
}

TEST(ValueNull, KeepsItsType) {
    Value v = Value::null(Type::Date);
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(v.type(), Type::Date);
    EXPECT_NE(v, Value(QDate()));
}

TEST(ValueCurrency, FromANumberRoundsHalvesOfTheLastPlaceUp) {
    struct Case {
        double amount;
        qint64 units;
    } cases[] = {
        {0.00145, 15}, {-0.00145, -15}, {0.00815, 82}, {2.67505, 26751}, {0.1 + 0.2, 3000}, {12.5, 125000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Value::currencyFromDouble(c.amount).currencyUnits(), c.units) << c.amount;
        EXPECT_EQ(Value(c.amount).currencyUnits(), c.units) << c.amount;
    }
}
