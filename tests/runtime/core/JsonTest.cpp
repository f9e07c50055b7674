/*
 * Checks reading JSON text into values and writing values back as text. Parsing gives an empty
 * result on failure and can fill in an error message; writing does the same for values that cannot
 * be written. Values hold lists and maps by reference, so a test can build cycles and shared
 * parts, and must break the cycles itself.
 */
#include "runtime/core/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

using runtime::parseJson;
using runtime::toJsonText;
using runtime::Value;
using runtime::ValueList;
using runtime::ValueMap;

// The number 1 and the text "1" must stay distinct, at the top level and inside a list.
TEST(Json, NumbersAndTextsKeepTheirKinds) {
    auto v = parseJson(R"({"n":1,"s":"1","f":0.5,"b":true,"z":null,"l":[1,"2"]})");
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->get("n").isNumber());
    EXPECT_EQ(v->get("n").toNumber(), 1);
    EXPECT_TRUE(v->get("s").isString());
    EXPECT_EQ(v->get("s").toString(), "1");
    EXPECT_EQ(v->get("f").toNumber(), 0.5);
    EXPECT_TRUE(v->get("b").isBool());
    EXPECT_TRUE(v->get("z").isNull());
    EXPECT_TRUE(v->get("l").at(0).isNumber());
    EXPECT_TRUE(v->get("l").at(1).isString());
}

// An undefined value is written as null inside a list, where dropping it would shift later items,
// but its key is left out of a map. Functions in a map are left out too, and negative zero loses
// its sign.
TEST(Json, WritesAsStringifyDoes) {
    struct Case {
        Value value;
        std::string text;
    };
    // JSON has no form for NaN or infinity, so both are written as null.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {Value(3), "3"},
        {Value(-0.0), "0"},
        {Value(0.5), "0.5"},
        {Value(1e21), "1e+21"},
        {Value(nan), "null"},
        {Value(std::numeric_limits<double>::infinity()), "null"},
        {Value("a\"b"), R"("a\"b")"},
        {Value(ValueList{Value(), Value(1)}), "[null,1]"},
        {Value(ValueMap{{"u", Value()}, {"a", Value(true)}}), R"({"a":true})"},
        {Value(ValueMap{
             {"f", Value(runtime::ValueFunction([](const ValueList&) { return Value(); }))}}),
         "{}"},
    };
    for (const auto& c : cases) EXPECT_EQ(toJsonText(c.value), c.text) << c.text;
}

TEST(Json, RoundTripKeepsDeepContent) {
    const std::string text = R"({"a":[1,2,{"b":"x"}],"c":{"d":false},"e":"7"})";
    auto v = parseJson(text);
    ASSERT_TRUE(v);
    // The exact match also requires keys to be written in the order they were read here.
    EXPECT_EQ(toJsonText(*v), text);
    auto again = parseJson(toJsonText(*v).value());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->deepEquals(*v));
}

TEST(Json, MalformedAndTooDeepInputIsAnError) {
    std::string error;
    EXPECT_FALSE(parseJson("{\"a\":", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(parseJson(""));
    // The brackets are balanced, so depth alone is the reason for the refusal.
    EXPECT_FALSE(parseJson(std::string(100000, '[') + std::string(100000, ']'), &error));
    EXPECT_NE(error.find("deep"), std::string::npos);
    // Brackets inside texts do not count as nesting.
    EXPECT_TRUE(parseJson("\"" + std::string(1000, '[') + "\""));
}

// As stringify does, writing refuses a value that holds itself, and it refuses a value that
// would write without end; a list held twice, not inside itself, is written twice.
TEST(Json, SelfHoldingOrBoundlessValuesAreRefused) {
    Value self = Value::list();
    self.push(self);
    Value map = Value::map();
    // Here the cycle runs through a list in between, so comparing a container with its direct
    // children would not find it.
    map.set("inner", Value(ValueList{map}));
    Value doubling = 0;
    // Each step holds the previous list twice, so 60 small lists would write 2^60 zeros. There is
    // no cycle and the depth of 60 is within the limit, which leaves the count of values as the
    // reason.
    for (int i = 0; i < 60; ++i) doubling = Value(ValueList{doubling, doubling});
    Value deep = 0;
    // The 600 nested lists exceed the limit of 512 without any cycle.
    for (int i = 0; i < 600; ++i) deep = Value(ValueList{deep});
    const std::pair<Value, const char*> refused[] = {
        {self, "holds itself"},
        {map, "holds itself"},
        {doubling, "values to write"},
        {deep, "nested more than 512"},
    };
    for (const auto& [value, reason] : refused) {
        std::string error;
        EXPECT_FALSE(toJsonText(value, -1, &error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
        EXPECT_FALSE(runtime::valueToJson(value));
    }
    const Value shared = Value(ValueList{1, "a"});
    EXPECT_EQ(toJsonText(Value(ValueMap{{"x", shared}, {"y", shared}})),
              R"({"x":[1,"a"],"y":[1,"a"]})");
    self.asList()->clear();  // break the cycles so the values are freed
    map.asMap()->clear();
}
