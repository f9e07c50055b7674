#pragma once
// Events of module loading.
#include <memory>
#include <string>

#include "runtime/events/Event.h"

namespace runtime {

// "ioError": the module file could not be found, opened or started.
class LoadErrorEvent : public Event {
  public:
    static constexpr const char* IO_ERROR = "ioError";
    explicit LoadErrorEvent(std::string text, std::string type = IO_ERROR);
    const std::string& text() const { return text_; }
    std::unique_ptr<Event> clone() const override;
    std::string toString() const override;

  private:
    std::string text_;
};

// "uncaughtError": module code threw and nothing caught it.
class UncaughtErrorEvent : public Event {
  public:
    static constexpr const char* UNCAUGHT_ERROR = "uncaughtError";
    UncaughtErrorEvent(int errorId, std::string message, std::string stack);
    int errorId() const { return errorId_; }
    const std::string& message() const { return message_; }
    const std::string& stack() const { return stack_; }  // empty when unknown
    std::unique_ptr<Event> clone() const override;
    std::string toString() const override;

  private:
    int errorId_;
    std::string message_;
    std::string stack_;
};

}  // namespace runtime
