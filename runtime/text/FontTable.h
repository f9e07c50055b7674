#pragma once
// Maps the font names that modules use ("_Komix", "Cooper Black", "Arial"...) to installed
// free fonts. Each name has candidates in order of preference; the first installed one is
// used. An unknown name, or one with no candidate installed, falls back to the default face
// and is logged once.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

struct FontFace {
    std::string family;
    bool bold = false;  // the face itself is bold (a field's bold adds to it)
    bool italic = false;
    bool condensed = false;
    bool operator==(const FontFace&) const = default;
};

class FontTable {
  public:
    // The process's table over the fonts that Pango finds.
    static FontTable& instance();

    // A table over the given installed families (tests).
    explicit FontTable(std::set<std::string> installedFamilies);

    // The face for a font name. Never fails; see the class comment.
    FontFace resolve(std::string_view name) const;

    // Adds or replaces the candidates of a name.
    void add(std::string name, std::vector<FontFace> candidates);
    bool knows(std::string_view name) const;
    bool installed(std::string_view family) const;

    static const FontFace& defaultFace();

  private:
    static std::string folded(std::string_view s);

    std::set<std::string> installed_;                                  // case-folded family names
    std::map<std::string, std::vector<FontFace>, std::less<>> table_;  // keyed by folded name
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace runtime
