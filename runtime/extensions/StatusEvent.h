#pragma once
// "status": a native extension's notice, a code and a level.
#include <memory>
#include <string>

#include "runtime/events/Event.h"

namespace runtime {

class StatusEvent : public Event {
  public:
    static constexpr const char* STATUS = "status";
    StatusEvent(std::string code, std::string level, std::string type = STATUS);
    const std::string& code() const { return code_; }
    const std::string& level() const { return level_; }
    std::unique_ptr<Event> clone() const override;
    std::string toString() const override;

  private:
    std::string code_;
    std::string level_;
};

}  // namespace runtime
