/*
 * Keeps one table of handler lists by action name and runs action strings against it. doAction
 * cuts the string into pieces, and runPiece takes the first field of a piece as the name and gives
 * the rest to that name's handlers. A name with no entry in the table falls through to the DEFAULT
 * handlers.
 */
#include "engagement/ActionManager.h"

#include <map>
#include <utility>

#include "hostbase/settings/SettingText.h"
#include "runtime/app/Trace.h"

namespace engagement {
namespace {

struct Entry {
    ActionHandlerId id;
    ActionHandler handler;
};

struct Table {
    std::map<std::string, std::vector<Entry>, std::less<>> handlers;
    // Stays set after unregister or clear; the fallback then finds an empty list and runs nothing.
    bool hasDefault = false;
    // Shared by all actions and not reset by clear, so an id from before a clear cannot match a
    // handler registered after it.
    ActionHandlerId nextId = 1;
};

// Never destroyed: overlays held until the process ends unregister their buttons from their
// destructors, which may run after this file's statics would have gone.
Table& table() {
    static Table* t = new Table;
    return *t;
}

// A copy, so that a handler may register or unregister while the list runs.
std::vector<Entry> handlersOf(std::string_view name, bool& found) {
    const auto& handlers = table().handlers;
    const auto it = handlers.find(name);
    found = it != handlers.end();
    return found ? it->second : std::vector<Entry>{};
}

}  // namespace

ActionHandlerId ActionManager::registerAction(const std::string& action, ActionHandler callback) {
    auto& t = table();
    if (action == DEFAULT) t.hasDefault = true;
    const ActionHandlerId id = t.nextId++;
    t.handlers[action].push_back({id, std::move(callback)});
    return id;
}

void ActionManager::unregister(const std::string& action, ActionHandlerId id) {
    auto& handlers = table().handlers;
    const auto it = handlers.find(action);
    if (it == handlers.end()) return;
    auto& list = it->second;
    for (auto entry = list.begin(); entry != list.end(); ++entry) {
        if (entry->id == id) {
            // The emptied list stays in the map, so its name still counts as found and does not
            // fall back to DEFAULT.
            list.erase(entry);
            return;
        }
    }
}

void ActionManager::clear() {
    table().handlers.clear();
}

void ActionManager::resetForTests() {
    table() = Table{};
}

const std::string& ActionManager::argument(const ActionArguments& args, std::size_t i) {
    static const std::string empty;
    return i < args.size() ? args[i] : empty;
}

std::vector<std::string> ActionManager::splitCall(std::string_view piece) {
    return hostbase::splitText(piece, ',');
}

void ActionManager::doAction(std::string_view call) {
    for (const auto& piece : hostbase::splitText(call, ';')) runPiece(piece);
}

void ActionManager::runPiece(std::string_view piece) {
    auto fields = splitCall(piece);
    // The piece "show,a,b" gives the name "show" and the arguments "a" and "b". front() relies on
    // the split yielding at least one field.
    const std::string name = std::move(fields.front());
    const ActionArguments args(std::make_move_iterator(fields.begin() + 1),
                               std::make_move_iterator(fields.end()));
    bool found = false;
    const auto handlers = handlersOf(name, found);
    if (found) {
        for (const auto& entry : handlers) entry.handler(args);
        return;
    }
    runtime::trace("Unhandled action:" + name);
    if (!table().hasDefault) return;
    runtime::trace("Passing to the default handler:");
    // Default handlers get the unsplit piece as their one argument: "foo,1" arrives as args[0]
    // equal to "foo,1".
    const ActionArguments whole{std::string(piece)};
    for (const auto& entry : handlersOf(DEFAULT, found)) entry.handler(whole);
}

}  // namespace engagement
