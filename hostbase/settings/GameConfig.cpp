/*
 * Keeps named text values in one static map, parses lists of pairs and expands {name}
 * placeholders. parseVariables only returns its pairs and stores nothing, so setting them is up to
 * the caller. replaceText looks names up through getVariable and rescans its own output until no
 * placeholder is left to expand.
 */
#include "hostbase/settings/GameConfig.h"

#include <algorithm>
#include <set>

#include "hostbase/settings/SettingText.h"

namespace hostbase {

std::map<std::string, std::optional<std::string>, std::less<>> GameConfig::variables_;

void GameConfig::setVariable(std::string name, std::optional<std::string> value) {
    variables_[std::move(name)] = std::move(value);
}

std::optional<std::string> GameConfig::getVariable(std::string_view name) {
    const auto it = variables_.find(name);
    return it == variables_.end() ? std::nullopt : it->second;
}

void GameConfig::clear() {
    variables_.clear();
}

std::vector<GameConfig::Pair> GameConfig::parseVariables(std::string_view var) {
    auto pieces = splitText(var, '|');
    // A single piece means the text has no "|". So "a,1;b,2" becomes two pairs, while "a,1;b|c,2"
    // gives a the value "1;b". Empty text yields one pair with an empty name and no value.
    if (pieces.size() == 1) pieces = splitText(var, ';');
    std::vector<Pair> pairs;
    for (const auto& piece : pieces) {
        auto fields = splitText(piece, ',');
        std::optional<std::string> value;
        if (fields.size() > 1) value = std::move(fields[1]);
        pairs.emplace_back(std::move(fields[0]), std::move(value));
    }
    return pairs;
}

std::string GameConfig::replaceText(std::string_view input) {
    // Each character remembers the names whose expansion produced it, so a placeholder that
    // comes out of its own expansion is recognised and left alone.
    using Names = std::set<std::string, std::less<>>;
    // Entry 0, the empty set, stands for the characters of the input itself. origin[i] is the
    // index in chains for text[i], so origin and text must keep the same length.
    std::vector<Names> chains{Names{}};
    std::string text(input);
    std::vector<std::size_t> origin(text.size(), 0);

    std::size_t from = 0;
    while (true) {
        const auto open = text.find('{', from);
        if (open == std::string::npos) return text;
        const auto close = text.find('}', open + 1);
        if (close == std::string::npos) return text;
        const std::string name = text.substr(open + 1, close - open - 1);

        Names context;
        // All characters are asked, as a placeholder can be pieced together from several
        // expansions. With a = "{b}" and b = "{a}", "{a}" becomes "{b}", then "{a}" with a and b
        // in its context, and stays.
        for (std::size_t i = open; i <= close; ++i) {
            const auto& c = chains[origin[i]];
            context.insert(c.begin(), c.end());
        }
        if (context.count(name) != 0) {
            from = close + 1;  // a cycle: this one stays as it is
            continue;
        }
        const auto value = getVariable(name);
        const std::string replacement = value ? *value : std::string("null");
        context.insert(name);
        chains.push_back(std::move(context));

        text.replace(open, close - open + 1, replacement);
        origin.erase(origin.begin() + static_cast<std::ptrdiff_t>(open),
                     origin.begin() + static_cast<std::ptrdiff_t>(close + 1));
        origin.insert(origin.begin() + static_cast<std::ptrdiff_t>(open), replacement.size(),
                      chains.size() - 1);
        // Scanning resumes at the start of the replacement, so placeholders inside the value are
        // expanded too.
        from = open;
    }
}

}  // namespace hostbase
