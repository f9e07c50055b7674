#pragma once
// Runs overlay action strings: calls separated by ";", each an action name and its text
// arguments separated by "," (no trimming, quoting or escapes). Handlers are registered by
// name and run synchronously, in registration order. All static: one table for the run.
//
// `register` is a C++ keyword, so registering is registerAction; it returns the id by which
// unregister finds the handler again.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engagement {

using ActionArguments = std::vector<std::string>;
using ActionHandler = std::function<void(const ActionArguments&)>;
using ActionHandlerId = std::uint64_t;

class ActionManager {
  public:
    static constexpr const char* DEFAULT = "DEFAULT";

    static ActionHandlerId registerAction(const std::string& action, ActionHandler callback);
    // Removes that handler from the action's list; nothing happens when it is not there.
    static void unregister(const std::string& action, ActionHandlerId id);
    static void doAction(std::string_view call);
    static void clear();

    // Argument i, or "" when the call gave fewer: handlers take missing fields as empty and
    // ignore extra ones.
    static const std::string& argument(const ActionArguments& args, std::size_t i);
    // The fields of one call: its name first, then its arguments.
    static std::vector<std::string> splitCall(std::string_view piece);

    static void resetForTests();  // no handlers, no default flag

  private:
    static void runPiece(std::string_view piece);
};

}  // namespace engagement
