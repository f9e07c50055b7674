/*
 * Holds one scene's progress and converts it to and from a map value. Reading is all or nothing:
 * fromValue checks both flags and both arrays before it fills an object, so a damaged record never
 * yields a half-read scene.
 */
#include "engine/SceneInfo.h"

#include "engine/Constants.h"
#include "engine/RecordReading.h"

namespace engine {

namespace {

// One bad slot rejects the whole list. minSlots is only a lower bound, so a longer list is kept at
// its full length.
template <class T>
std::optional<std::vector<T>> readSlots(const runtime::Value& v, std::uint32_t minSlots, double lo,
                                        double hi) {
    const runtime::ValueList* list = v.asList();
    if (!list || list->size() < minSlots) return std::nullopt;
    std::vector<T> out;
    out.reserve(list->size());
    for (const runtime::Value& slot : *list) {
        const auto n = wholeNumberIn(slot, lo, hi);
        if (!n) return std::nullopt;
        out.push_back(static_cast<T>(*n));
    }
    return out;
}

}  // namespace

SceneInfo::SceneInfo() : SceneInfo(Constants::settings().searchTypeSlots) {}

SceneInfo::SceneInfo(std::uint32_t slots) : hoType(slots, 0), score(slots, 0) {}

std::uint32_t SceneInfo::doneAt(std::size_t slot) const {
    return slot < hoType.size() ? hoType[slot] : 0;
}

std::int32_t SceneInfo::scoreAt(std::size_t slot) const {
    return slot < score.size() ? score[slot] : 0;
}

runtime::Value SceneInfo::toValue() const {
    runtime::ValueList types;
    for (const std::uint32_t t : hoType) types.emplace_back(t);
    runtime::ValueList scores;
    for (const std::int32_t s : score) scores.emplace_back(s);
    runtime::Value v = runtime::Value::map();
    v.set("isEnable", isEnable);
    v.set("isMsg", isMsg);
    v.set("hoType", std::move(types));
    v.set("score", std::move(scores));
    return v;
}

std::optional<SceneInfo> SceneInfo::fromValue(const runtime::Value& v, std::uint32_t minSlots) {
    if (!v.isMap()) return std::nullopt;
    const runtime::Value enable = v.get("isEnable");
    const runtime::Value msg = v.get("isMsg");
    if (!enable.isBool() || !msg.isBool()) return std::nullopt;
    // Only 0 and 1 pass here; a stored 2 makes the whole record unreadable.
    auto types = readSlots<std::uint32_t>(v.get("hoType"), minSlots, 0, 1);
    // The bounds are the limits of the slot type, which keeps the cast in readSlots exact.
    auto scores = readSlots<std::int32_t>(v.get("score"), minSlots, INT32_MIN, INT32_MAX);
    if (!types || !scores) return std::nullopt;
    // Starts with empty arrays because both are replaced below, and so does not depend on the
    // running game's slot count.
    SceneInfo s(0);
    s.isEnable = enable.toBool();
    s.isMsg = msg.toBool();
    s.hoType = std::move(*types);
    s.score = std::move(*scores);
    return s;
}

}  // namespace engine
