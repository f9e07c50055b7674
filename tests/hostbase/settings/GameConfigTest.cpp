#include "hostbase/settings/GameConfig.h"

#include <gtest/gtest.h>

namespace hostbase {
namespace {

using Pairs = std::vector<GameConfig::Pair>;

TEST(GameConfigTest, VariablesFromVar) {
    struct Case {
        const char* var;
        Pairs expected;
    };
    const Case cases[] = {
        {"showQuitButtons,false", {{"showQuitButtons", "false"}}},
        {"a,1;b,2", {{"a", "1"}, {"b", "2"}}},
        {"a,1|b,2;c", {{"a", "1"}, {"b", "2;c"}}},  // ";" is no separator once "|" is there
        {"a,1,extra|b", {{"a", "1"}, {"b", std::nullopt}}},
        {"a,1;a,2", {{"a", "1"}, {"a", "2"}}},
        {"", {{"", std::nullopt}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.var);
        EXPECT_EQ(GameConfig::parseVariables(c.var), c.expected);
    }
}

TEST(GameConfigTest, LaterPairReplacesEarlier) {
    GameConfig::clear();
    for (auto& [name, value] : GameConfig::parseVariables("a,1;a,2"))
        GameConfig::setVariable(name, value);
    EXPECT_EQ(GameConfig::getVariable("a"), "2");
    EXPECT_FALSE(GameConfig::getVariable("b"));
    GameConfig::clear();
}

TEST(GameConfigTest, ReplaceText) {
    GameConfig::clear();
    GameConfig::setVariable("name", "Ann");
    GameConfig::setVariable("greeting", "Hi {name}");
    GameConfig::setVariable("a", "{b}");
    GameConfig::setVariable("b", "{a}");
    GameConfig::setVariable("self", "<{self}>");
    GameConfig::setVariable("open", "{");
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"Hello {name}!", "Hello Ann!"},
        {"{name} and {name}", "Ann and Ann"},
        {"{greeting}.", "Hi Ann."},      // values are expanded in turn
        {"{nobody} here", "null here"},  // unknown names
        {"{} empty", "null empty"},
        {"a } b {c", "a } b {c"},  // "}" before "{", none after it
        {"no braces", "no braces"},
        {"{a}", "{a}"},  // a cycle stops at the name met again
        {"x{self}y", "x<{self}>y"},
        {"{a} then {name}", "{a} then Ann"},  // text after a cycle is still filled
        {"{open}name}", "Ann"},               // a value may open a placeholder that the text closes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GameConfig::replaceText(c.text), c.expected);
    }
    GameConfig::clear();
}

}  // namespace
}  // namespace hostbase
