/*
 * Checks stored values before they reach a record's fields. The read methods fetch a property
 * through get, test its type and range, and then either assign it or log it under the path from
 * pathOf. On failure the output is left untouched, so the caller has to fill in defaults
 * beforehand. The two readSlots overloads share one template that applies the same rule slot by
 * slot.
 */
#include "engine/save/RecordReading.h"

#include <cmath>

#include "runtime/core/Log.h"

namespace engine {

// With bounds 0 and 1, 1 passes while 0.5 and 2 do not. A double holds 32-bit integers exactly, so
// callers can cast an accepted value to a 32-bit type without rounding, provided the bounds fit
// that type.
std::optional<double> wholeNumberIn(const runtime::Value& v, double lo, double hi) {
    if (!v.isNumber()) return std::nullopt;
    const double n = v.toNumber();
    if (!std::isfinite(n) || n != std::trunc(n) || n < lo || n > hi) return std::nullopt;
    return n;
}

void logStoredProperty(std::string_view path, std::string_view problem) {
    runtime::logWarning("SaveData",
                        "stored progress: " + std::string(path) + " " + std::string(problem));
}

PropertyReader::PropertyReader(const runtime::Value& record, std::string path)
    : record_(record), path_(std::move(path)) {}

// An undefined value stands for a missing property, which is how the readers choose between the
// "is missing" and wrong-type messages.
runtime::Value PropertyReader::get(std::string_view name) const {
    if (!record_.isMap() || !record_.has(name)) return runtime::Value();
    return record_.get(name);
}

// With the path "sceneInfo[3]", the name "score" gives "sceneInfo[3].score".
std::string PropertyReader::pathOf(std::string_view name) const {
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
}

void PropertyReader::read(std::string_view name, bool& out) const {
    const runtime::Value v = get(name);
    // A number or text is not converted to a boolean; it counts as the wrong type.
    if (v.isBool()) {
        out = v.toBool();
        return;
    }
    logStoredProperty(pathOf(name), v.isUndefined() ? "is missing; it takes its default"
                                                    : "is not a boolean; it takes its default");
}

void PropertyReader::read(std::string_view name, std::uint32_t& out, std::uint32_t max) const {
    const runtime::Value v = get(name);
    if (const auto n = wholeNumberIn(v, 0, max)) {
        out = static_cast<std::uint32_t>(*n);
        return;
    }
    logStoredProperty(pathOf(name), v.isUndefined()
                                        ? "is missing; it takes its default"
                                        : "is not a whole number from 0 to " + std::to_string(max) +
                                              "; it takes its default");
}

// The definition can stay in this source file because the two overloads below, its callers, are
// here too.
template <class T>
void PropertyReader::readSlotsAs(std::string_view name, std::vector<T>& out, double lo,
                                 double hi) const {
    const runtime::Value v = get(name);
    const runtime::ValueList* list = v.asList();
    if (!list) {
        logStoredProperty(pathOf(name), v.isUndefined() ? "is missing; its slots take defaults"
                                                        : "is not a list; its slots take defaults");
        return;
    }
    if (list->size() < out.size())
        logStoredProperty(pathOf(name), "has " + std::to_string(list->size()) + " of " +
                                            std::to_string(out.size()) +
                                            " slots; the others take defaults");
    // Grows but does not shrink: 5 stored values for 3 slots make 5, the new ones starting at 0,
    // while 2 stored values leave the third slot at its default.
    if (list->size() > out.size()) out.resize(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        // A bad slot does not spoil its neighbours: 1, 7, 1 within 0 to 1 sets the first and third
        // and leaves the second at its default.
        if (const auto n = wholeNumberIn((*list)[i], lo, hi))
            out[i] = static_cast<T>(*n);
        else
            logStoredProperty(pathOf(name) + "[" + std::to_string(i) + "]",
                              "is out of range or not a whole number; it takes its default");
    }
}

// The element type of out selects the template's T. The bounds must fit that type, since the cast
// to it has no check of its own.
void PropertyReader::readSlots(std::string_view name, std::vector<std::uint32_t>& out, double lo,
                               double hi) const {
    readSlotsAs(name, out, lo, hi);
}

void PropertyReader::readSlots(std::string_view name, std::vector<std::int32_t>& out, double lo,
                               double hi) const {
    readSlotsAs(name, out, lo, hi);
}

}  // namespace engine
