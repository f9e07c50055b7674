/*
 * Keeps one scene's flags, done marks and scores, and moves them to and from a property map. Both
 * arrays start with the same slot count, but loading reads them separately and may leave them with
 * different lengths. That is why doneAt and scoreAt each test the slot against their own array.
 */
#include "engine/save/SceneInfo.h"

#include <cstdint>
#include "engine/core/Constants.h"

#include "engine/save/RecordReading.h"

namespace engine {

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

SceneInfo SceneInfo::fromValue(const runtime::Value& v, std::uint32_t slots,
                               const std::string& path) {
    SceneInfo s(slots);
    if (!v.isMap()) {
        logStoredProperty(path, "is not a scene record; the scene takes its defaults");
        return s;
    }
    const PropertyReader reader(v, path);
    reader.read("isEnable", s.isEnable);
    reader.read("isMsg", s.isMsg);
    // A done mark is 0 or 1; a stored 2 is logged and the slot stays 0.
    reader.readSlots("hoType", s.hoType, 0, 1);
    // The full signed range is allowed because a score may be negative.
    reader.readSlots("score", s.score, INT32_MIN, INT32_MAX);
    return s;
}

}  // namespace engine
