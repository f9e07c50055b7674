#pragma once
// The game config variables: text values by name for the run, from setting `var` and from
// the host itself; the host, the games (getConfigVariable) and overlay texts read them.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hostbase {

class GameConfig {
  public:
    using Pair = std::pair<std::string, std::optional<std::string>>;

    static void setVariable(std::string name, std::optional<std::string> value);
    // Nullopt when never set (or set without a value).
    static std::optional<std::string> getVariable(std::string_view name);

    // The pairs of a `var` value: split at "|", or at ";" when there is no "|"; each piece
    // is name,value (no value without a comma; fields after the second are dropped).
    static std::vector<Pair> parseVariables(std::string_view var);

    // Fills each {name} with the variable's value ("null" when it has none); values are
    // expanded in turn. A name met again while its own value is being expanded is left as
    // it stands, so a cycle ends.
    static std::string replaceText(std::string_view text);

    static void clear();  // tests and a new run

  private:
    static std::map<std::string, std::optional<std::string>, std::less<>> variables_;
};

}  // namespace hostbase
