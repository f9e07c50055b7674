#pragma once
// An action with a label that a button runs; InlineCommand wraps a callback as one.
#include <functional>
#include <string>

namespace host {

class ICommand {
  public:
    virtual ~ICommand() = default;
    virtual void execute() = 0;
    virtual std::string label() const = 0;
};

class InlineCommand : public ICommand {
  public:
    InlineCommand(std::string label, std::function<void()> action)
        : label_(std::move(label)), action_(std::move(action)) {}
    void execute() override {
        if (action_) action_();
    }
    std::string label() const override { return label_; }

  private:
    std::string label_;
    std::function<void()> action_;
};

}  // namespace host
