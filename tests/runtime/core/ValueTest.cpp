/*
 * Checks the script-like value type: how each kind reads as number, integer, text and truth value,
 * and how containers and functions behave. Conversions do not fail; unusable input gives NaN, zero
 * or undefined instead. Lists and maps are shared when a value is copied, and clone makes an
 * independent copy.
 */
#include "runtime/core/Value.h"

#include <gtest/gtest.h>

#include <cmath>

using runtime::Value;
using runtime::ValueList;
using runtime::ValueMap;

namespace {

struct NumberCase {
    Value input;
    double number;
    int asInt;
    unsigned asUInt;
};

TEST(ValueReadings, NumbersFromEveryKind) {
    // Integers are cut toward zero and then wrapped to 32 bits. So -2.75 becomes -2, which reads
    // unsigned as 2^32 - 2 = 4294967294, and 4294967297 = 2^32 + 1 becomes 1. Blank text counts as
    // 0, and spaces around a number are ignored.
    const NumberCase cases[] = {
        {Value(), 0, 0, 0},
        {Value(nullptr), 0, 0, 0},
        {Value(""), 0, 0, 0},
        {Value("  "), 0, 0, 0},
        {Value(".5"), 0.5, 0, 0},
        {Value("-2.75"), -2.75, -2, 4294967294u},
        {Value("1e3"), 1000, 1000, 1000},
        {Value("0x1F"), 31, 31, 31},
        {Value(" 42 "), 42, 42, 42},
        {Value(true), 1, 1, 1},
        {Value(4294967297.0), 4294967297.0, 1, 1},
        {Value(-1), -1, -1, 4294967295u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.toString());
        EXPECT_DOUBLE_EQ(c.input.toNumber(), c.number);
        EXPECT_EQ(c.input.toInt(), c.asInt);
        EXPECT_EQ(c.input.toUInt(), c.asUInt);
    }
}

TEST(ValueReadings, NonNumbersAreNaNAndReadZeroAsIntegers) {
    // The whole text must be a number: "12px" does not read as 12, and the C library's spellings
    // "nan" and "inf" are not accepted as numbers.
    for (const char* text : {"abc", "1.2.3", "nan", "inf", "12px", "."}) {
        SCOPED_TRACE(text);
        Value v(text);
        EXPECT_TRUE(std::isnan(v.toNumber()));
        EXPECT_EQ(v.toInt(), 0);
        EXPECT_EQ(v.toUInt(), 0u);
    }
}

TEST(ValueReadings, TextForms) {
    EXPECT_EQ(Value(3.0).toString(), "3");
    EXPECT_EQ(Value(0.5).toString(), "0.5");
    // The digits are the fewest that read back as the same double, which is why the rounding error
    // of the sum shows.
    EXPECT_EQ(Value(0.1 + 0.2).toString(), "0.30000000000000004");
    EXPECT_EQ(Value(1e21).toString(), "1e+21");
    EXPECT_EQ(Value(-1.5e300).toString(), "-1.5e+300");
    // Plain decimals reach down to 0.000001; the smaller 1.5e-7 takes an exponent, as does 1e21 at
    // the upper end.
    EXPECT_EQ(Value(0.000001).toString(), "0.000001");
    EXPECT_EQ(Value(0.00001234).toString(), "0.00001234");
    EXPECT_EQ(Value(1.5e-7).toString(), "1.5e-7");
    EXPECT_EQ(Value(-0.25).toString(), "-0.25");
    EXPECT_EQ(Value(123456.789).toString(), "123456.789");
    EXPECT_EQ(Value(5e-324).toString(), "5e-324");
    EXPECT_EQ(Value(std::nan("")).toString(), "NaN");
    EXPECT_EQ(Value().toString(), "undefined");
    EXPECT_EQ(Value(nullptr).toString(), "null");
    // An undefined item prints as nothing, but its comma stays.
    EXPECT_EQ(Value(ValueList{1, "a", Value()}).toString(), "1,a,");
    EXPECT_EQ(Value::map().toString(), "[object Object]");
}

// Printing a list that holds itself ends: the inner occurrence prints as nothing, as the
// scripting runtimes' join does. A list held twice, not inside itself, prints twice.
TEST(ValueReadings, ListInsideItselfPrintsAsNothing) {
    Value self = Value(ValueList{1});
    self.push(self);
    EXPECT_EQ(self.toString(), "1,");
    Value a = Value(ValueList{1}), b = Value(ValueList{2});
    a.push(b);
    b.push(a);
    // While a is being printed it prints b, whose second item is a again. That inner a is left
    // empty, so b gives "2," and the whole gives "1,2,".
    EXPECT_EQ(a.toString(), "1,2,");
    const Value shared = Value(ValueList{1, 2});
    EXPECT_EQ(Value(ValueList{shared, shared}).toString(), "1,2,1,2");
    self.asList()->clear();  // break the cycles so the lists are freed
    a.asList()->clear();
}

TEST(ValueReadings, Truthiness) {
    EXPECT_FALSE(Value().toBool());
    EXPECT_FALSE(Value(0).toBool());
    EXPECT_FALSE(Value(std::nan("")).toBool());
    EXPECT_FALSE(Value("").toBool());
    // Text is true unless it is empty, whatever it says.
    EXPECT_TRUE(Value("false").toBool());
    EXPECT_TRUE(Value::map().toBool());
}

TEST(ValueContainers, MapsAndListsShareByReferenceAndCloneDeeply) {
    Value bag = Value::map();
    Value alias = bag;
    // Writing through the alias changes the map that bag holds, while the later write to the clone
    // must not.
    alias["score"] = 10;
    EXPECT_EQ(bag.get("score").toInt(), 10);
    EXPECT_TRUE(bag.get("missing").isUndefined());

    Value copy = bag.clone();
    copy["score"] = 20;
    EXPECT_EQ(bag.get("score").toInt(), 10);
    EXPECT_TRUE(copy.deepEquals(Value(ValueMap{{"score", 20}})));

    Value list;
    // Pushing onto an undefined value turns it into a list.
    list.push(1);
    list.push("two");
    EXPECT_EQ(list.size(), 2u);
    // Reading past the end, or asking a number for a key, gives undefined and does not fail.
    EXPECT_TRUE(list.at(5).isUndefined());
    EXPECT_TRUE(Value(7).get("x").isUndefined());
}

TEST(ValueFunctions, CallPassesArgumentsAndNonFunctionsGiveUndefined) {
    Value add(runtime::ValueFunction(
        [](const ValueList& a) { return Value(a.at(0).toNumber() + a.at(1).toNumber()); }));
    EXPECT_EQ(add.call({2, 3}).toInt(), 5);
    // Calling a value that is not a function is no error.
    EXPECT_TRUE(Value(1).call().isUndefined());
}

}  // namespace
