/*
 * Resolves font names to faces through a table of candidates and a set of installed families.
 * Table keys, family names and looked-up names all go through the same case folding, so spelling
 * in capitals makes no difference. A lookup tries the name's candidates, or the name itself as a
 * family when the table lacks it, and ends at the default face. The installed set is fixed at
 * construction, while the table can still change through add.
 */
#include "runtime/text/FontTable.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>

#include "runtime/core/Log.h"
#include "runtime/text/PangoShared.h"

namespace runtime {
namespace {

std::set<std::string> pangoFamilies() {
    std::set<std::string> out;
    PangoFontMap* map = sharedFontMap();
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(map, &families, &count);
    // The table folds the case of the names.
    for (int i = 0; i < count; ++i) out.insert(pango_font_family_get_name(families[i]));
    // Pango hands over only the array; the families in it belong to the font map and must not be
    // freed.
    g_free(families);
    return out;
}

// Every font that the modules name, by the character of the original face.
void addBuiltIns(FontTable& t) {
    const FontFace comic{"Comic Neue"};
    const FontFace comicBold{"Comic Neue", true};
    const FontFace sans{"Liberation Sans"};
    const FontFace dejaSans{"DejaVu Sans"};
    const FontFace serif{"Liberation Serif"};
    const FontFace serifBold{"Liberation Serif", true};
    const FontFace dejaSerif{"DejaVu Serif"};
    const FontFace mono{"Liberation Mono"};
    // Comic-book display lettering.
    t.add("_Komix", {comicBold, {"DejaVu Sans", true}});
    t.add("_LuckiestGuy", {comicBold, {"DejaVu Sans", true}});
    // Hand-printed school lettering.
    t.add("_TraceMe", {comic, dejaSans});
    // Informal hand-drawn sans, bold and bold condensed.
    t.add("_TektonProBold", {comicBold, {"DejaVu Sans", true}});
    // The flags after the family are bold, italic and condensed, so this asks for bold condensed
    // DejaVu Sans and turns to bold Comic Neue when that family is not installed.
    t.add("_TektonProBoldCond", {{"DejaVu Sans", true, false, true}, comicBold});
    // Book serifs.
    t.add("_AdobeHebrew", {serif, dejaSerif});
    t.add("_AdobeHebrewBold", {serifBold, {"DejaVu Serif", true}});
    t.add("_Gentium", {{"Gentium Basic"}, {"Gentium"}, serif, dejaSerif});
    // Never shown; any plain face.
    t.add("_Brad", {sans, dejaSans});
    // Heavy rounded serif.
    t.add("Cooper Black", {{"DejaVu Serif", true}, serifBold});
    // Common system fonts and the device font names.
    t.add("Arial", {sans, dejaSans});
    t.add("Helvetica", {sans, dejaSans});
    t.add("Verdana", {dejaSans, sans});
    t.add("Tahoma", {dejaSans, sans});
    t.add("Times New Roman", {serif, dejaSerif});
    t.add("Times", {serif, dejaSerif});
    t.add("Courier New", {mono, {"DejaVu Sans Mono"}});
    t.add("_sans", {dejaSans, sans});
    t.add("_serif", {dejaSerif, serif});
    t.add("_typewriter", {{"DejaVu Sans Mono"}, mono});
}

}  // namespace

FontTable& FontTable::instance() {
    // Built on the first call, so fonts installed later in the run are not noticed.
    static FontTable table(pangoFamilies());
    return table;
}

FontTable::FontTable(std::set<std::string> installedFamilies) {
    for (const auto& f : installedFamilies) installed_.insert(folded(f));
    addBuiltIns(*this);
}

const FontFace& FontTable::defaultFace() {
    static const FontFace face{"DejaVu Sans"};
    return face;
}

std::string FontTable::folded(std::string_view s) {
    std::string out(s);
    // The characters go in as unsigned char because std::tolower is undefined for negative values,
    // which bytes above 0x7F would be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

void FontTable::add(std::string name, std::vector<FontFace> candidates) {
    table_[folded(name)] = std::move(candidates);
}

bool FontTable::knows(std::string_view name) const {
    return table_.find(folded(name)) != table_.end();
}

bool FontTable::installed(std::string_view family) const {
    return installed_.count(folded(family)) > 0;
}

FontFace FontTable::resolve(std::string_view name) const {
    const std::string key = folded(name);
    if (auto it = table_.find(key); it != table_.end()) {
        for (const auto& face : it->second) {
            // Only the family is checked. The style flags are returned as asked for, even if the
            // family has no such face.
            if (installed(face.family)) return face;
        }
        // insert reports true only for a new key, which limits the warning to one per name. The
        // key is folded, so "Arial" and "ARIAL" share it.
        if (reported_.insert(key).second) {
            logWarning("fonts", "no installed font for \"" + std::string(name) + "\"; using " +
                                    defaultFace().family);
        }
        return defaultFace();
    }
    // A family outside the table keeps the caller's spelling and gets no style flags.
    if (installed(key)) return FontFace{std::string(name)};
    if (reported_.insert(key).second) {
        logWarning("fonts",
                   "unknown font \"" + std::string(name) + "\"; using " + defaultFace().family);
    }
    return defaultFace();
}

}  // namespace runtime
