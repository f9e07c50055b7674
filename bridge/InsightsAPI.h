/*
 * Offers typed methods over untyped host calls; setup and events return nothing, while the two
 * queries read the answer.
 */
#pragma once
// The insights service of the host, reached by direct calls.
#include <optional>
#include <string>
#include <string_view>

#include "bridge/SubInterface.h"

namespace bridge {

class InsightsAPI final : public SubInterface {
  public:
    // The class owns this object through a shared pointer, so the link back is weak; a strong one
    // would form an ownership cycle.
    explicit InsightsAPI(std::weak_ptr<QVGameAPIClass> cls) : SubInterface(std::move(cls)) {}

    void init(std::string_view applicationKey, std::string_view privateKey);
    void loadAB(std::string_view projectName);
    void recordEvent(const runtime::Value& event);
    bool isABLoaded(std::string_view projectName) const;
    std::optional<std::string> getABVariable(std::string_view projectName,
                                             std::string_view variable,
                                             std::string_view defaultValue = "") const;
};

}  // namespace bridge
