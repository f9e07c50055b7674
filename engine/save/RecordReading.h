#pragma once
// Reading a stored record property by property, by name. A property that is missing or of
// the wrong type keeps the default it arrived with and is logged under its path in the
// record ("sceneInfo[3].score[1]"); the other properties are read all the same.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Value.h"

namespace engine {

// A number that is whole and within [lo, hi]; nullopt for anything else (text, NaN, 1.5...).
std::optional<double> wholeNumberIn(const runtime::Value& v, double lo, double hi);

// One line in the log for a stored property that was not taken as stored.
void logStoredProperty(std::string_view path, std::string_view problem);

class PropertyReader {
  public:
    // record should be a map; the properties of anything else read as missing.
    PropertyReader(const runtime::Value& record, std::string path);

    void read(std::string_view name, bool& out) const;
    // A whole number within [0, max].
    void read(std::string_view name, std::uint32_t& out, std::uint32_t max) const;
    // A list of whole numbers within [lo, hi], slot by slot; out arrives with the game's slot
    // count of defaults. A shorter list leaves the missing slots at their default, a longer
    // one is kept whole.
    void readSlots(std::string_view name, std::vector<std::uint32_t>& out, double lo,
                   double hi) const;
    void readSlots(std::string_view name, std::vector<std::int32_t>& out, double lo,
                   double hi) const;

    // The property's value (undefined when missing) and its path for the log.
    runtime::Value get(std::string_view name) const;
    std::string pathOf(std::string_view name) const;

  private:
    template <class T>
    void readSlotsAs(std::string_view name, std::vector<T>& out, double lo, double hi) const;

    runtime::Value record_;
    std::string path_;
};

}  // namespace engine
