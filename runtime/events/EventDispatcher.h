#pragma once
// Listeners by string type, with capture, target and bubble phases and priorities.
//
// Listeners are identified by the handle addEventListener returns. The rule while a dispatch
// runs: the propagation path is fixed when dispatchEvent starts; a listener removed during a
// dispatch does not run later in it; a listener added during a dispatch does not run in it.
// Listeners record the current owner (runtime/core/Owner.h), run inside its scope, and are
// dropped when their owner is purged.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/core/Owner.h"
#include "runtime/events/Event.h"

namespace runtime {

using ListenerId = std::uint64_t;  // 0 is never a valid id
using EventListener = std::function<void(Event&)>;

class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
  public:
    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Higher priority runs first; equal priorities run in the order they were added.
    ListenerId addEventListener(std::string_view type, EventListener listener,
                                bool useCapture = false, int priority = 0);
    [[nodiscard]] bool removeEventListener(ListenerId id);  // false: unknown or already removed
    void removeEventListeners(std::string_view type);
    void removeAllEventListeners();
    bool hasEventListener(std::string_view type) const;
    // True when this object or an object on its propagation path listens for the type.
    bool willTrigger(std::string_view type) const;

    // Runs the capture, target and bubble phases. Returns false when a listener prevented the
    // default of a cancelable event. An event that is already being dispatched is cloned.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

    // The next object up the propagation path (a display object's parent).
    virtual EventDispatcher* eventParent() const { return nullptr; }

    // This object as a shared_ptr of a derived type (it must be owned by a shared_ptr).
    template <class T>
    std::shared_ptr<T> sharedAs() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
    template <class T>
    std::shared_ptr<const T> sharedAs() const {
        return std::static_pointer_cast<const T>(shared_from_this());
    }

    // Drops every listener of this owner from every live dispatcher.
    static void purgeListenersOf(OwnerId owner);

  protected:
    // Called after the set of listeners of a type changed (add, remove, purge).
    virtual void listenersChanged(const std::string& /*type*/) {}

  private:
    struct Listener;
    using List = std::vector<std::shared_ptr<Listener>>;
    void runListeners(Event& event, bool capturePhase, ListenerId addedBefore);
    void purgeOwner(OwnerId owner);
    void erase(const std::string& type, ListenerId id);

    std::unordered_map<std::string, List> listeners_;
};

}  // namespace runtime
