#pragma once
// Item words and their pictures: each word names what its colour emoji shows. Words are
// grouped by where such things are found, so a scene takes its items from the groups that
// fit its place.
#include <string>
#include <vector>

namespace gameart {

struct ItemWord {
    std::string word;   // "Teapot", "Frying_pan": one or two capitalised words joined by "_"
    std::string glyph;  // the colour emoji that shows it
};

// The words of a group ("kitchen", "tools", "sea" ...); empty for an unknown group.
const std::vector<ItemWord>& wordGroup(const std::string& group);

// Every group name, for checks.
std::vector<std::string> wordGroupNames();

// Whether a word's picture under a black colour transform is a plain disc, square or bar
// that no one could name.
bool plainSilhouette(const std::string& word);

// The glyph of a word in any group; empty when the word is unknown.
std::string glyphOf(const std::string& word);

}  // namespace gameart
