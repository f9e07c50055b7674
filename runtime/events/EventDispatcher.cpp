/*
 * Stores listeners per event type and runs them along an event's propagation path. dispatchEvent()
 * fixes the path, then has runListeners() handle each node for the capture, target and bubble
 * phases. Each dispatcher enters itself in a registry while it lives, so that purging an owner can
 * reach its listeners everywhere. Listener ids come from one shared counter, which also tells a
 * dispatch which listeners are newer than itself.
 */
#include "runtime/events/EventDispatcher.h"

#include "runtime/core/UncaughtError.h"

#include <algorithm>
#include <unordered_set>

namespace runtime {

// Held by shared_ptr so that the list and the snapshot of a running dispatch see the same removed
// flag.
struct EventDispatcher::Listener {
    ListenerId id;
    bool useCapture;
    int priority;
    OwnerId owner;
    EventListener fn;
    bool removed = false;
};

namespace {

ListenerId nextListenerId = 1;

// Live dispatchers, for purging an owner's listeners everywhere. The flag lets dispatchers
// that outlive the registry at exit skip it.
bool registryGone = false;

// Built with the first dispatcher, which is also when the purge hook is registered.
struct Registry {
    std::unordered_set<EventDispatcher*> live;
    Registry() {
        addOwnerPurger([](OwnerId owner) { EventDispatcher::purgeListenersOf(owner); });
    }
    ~Registry() { registryGone = true; }
};

Registry& registry() {
    static Registry r;
    return r;
}

// A non-owning shared_ptr for a dispatcher that is not held by one.
std::shared_ptr<EventDispatcher> hold(EventDispatcher* d) {
    if (auto p = d->weak_from_this().lock()) return p;
    // The aliasing constructor with an empty owner gives a pointer that keeps nothing alive, so
    // such a dispatcher must outlive the dispatch.
    return std::shared_ptr<EventDispatcher>(std::shared_ptr<EventDispatcher>(), d);
}

}  // namespace

EventDispatcher::EventDispatcher() {
    registry().live.insert(this);
}

EventDispatcher::~EventDispatcher() {
    if (!registryGone) registry().live.erase(this);
}

ListenerId EventDispatcher::addEventListener(std::string_view type, EventListener listener,
                                             bool useCapture, int priority) {
    if (!listener) return 0;
    auto record = std::make_shared<Listener>(
        Listener{nextListenerId++, useCapture, priority, currentOwner(), std::move(listener)});
    const ListenerId id = record->id;
    std::string key(type);
    auto& list = listeners_[key];
    // Inserting before the first lower priority keeps equal ones in order of adding: with 5, 0, 0
    // in the list, a 3 goes after the 5 and another 0 goes last.
    const auto pos = std::find_if(list.begin(), list.end(),
                                  [&](const auto& l) { return l->priority < priority; });
    list.insert(pos, std::move(record));
    listenersChanged(key);
    return id;
}

// An id of 0 matches every listener of the type.
void EventDispatcher::erase(const std::string& type, ListenerId id) {
    const auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    auto& list = it->second;
    std::erase_if(list, [&](const auto& l) {
        if (id != 0 && l->id != id) return false;
        l->removed = true;
        return true;
    });
    // Empty lists are dropped, because hasEventListener() only checks that the key exists.
    if (list.empty()) listeners_.erase(it);
    listenersChanged(type);
}

bool EventDispatcher::removeEventListener(ListenerId id) {
    if (id == 0) return false;
    for (const auto& [type, list] : listeners_) {
        for (const auto& l : list) {
            if (l->id == id) {
                const std::string key = type;  // erase may drop the map entry
                erase(key, id);
                return true;
            }
        }
    }
    return false;
}

void EventDispatcher::removeEventListeners(std::string_view type) {
    erase(std::string(type), 0);
}

void EventDispatcher::removeAllEventListeners() {
    // The types are copied first because erase() changes the map.
    std::vector<std::string> types;
    for (const auto& [type, list] : listeners_) types.push_back(type);
    for (const auto& t : types) erase(t, 0);
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    return listeners_.find(std::string(type)) != listeners_.end();
}

bool EventDispatcher::willTrigger(std::string_view type) const {
    for (const EventDispatcher* d = this; d; d = d->eventParent()) {
        if (d->hasEventListener(type)) return true;
    }
    return false;
}

void EventDispatcher::purgeOwner(OwnerId owner) {
    std::vector<std::string> changed;
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        const auto before = it->second.size();
        std::erase_if(it->second, [&](const auto& l) {
            if (l->owner != owner) return false;
            l->removed = true;
            return true;
        });
        if (it->second.size() != before) changed.push_back(it->first);
        it = it->second.empty() ? listeners_.erase(it) : std::next(it);
    }
    // Notified only after the loop, so an override that touches the listeners cannot disturb the
    // iteration.
    for (const auto& t : changed) listenersChanged(t);
}

void EventDispatcher::purgeListenersOf(OwnerId owner) {
    // Works on a copy, since a purge can change the live set.
    const std::vector<EventDispatcher*> live(registry().live.begin(), registry().live.end());
    for (auto* d : live) {
        // A purge may destroy dispatchers (listeners holding the last reference).
        if (registry().live.count(d)) d->purgeOwner(owner);
    }
}

void EventDispatcher::runListeners(Event& event, bool capturePhase, ListenerId addedBefore) {
    const auto it = listeners_.find(event.type());
    if (it == listeners_.end()) return;
    // A listener may add or remove listeners, even itself; the snapshot keeps the iteration valid
    // and the running function alive.
    const List snapshot = it->second;
    for (const auto& l : snapshot) {
        if (event.stoppedNow_) break;
        if (l->removed || l->useCapture != capturePhase || l->id >= addedBefore) continue;
        OwnerScope scope(l->owner);
        // The description is built only when a listener throws: dispatch is hot.
        try {
            l->fn(event);
        } catch (...) {
            // A throwing listener is reported and the next one still runs.
            reportCurrentException(l->owner, "a listener for \"" + event.type() + "\"");
        }
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    // Dispatching again from inside a listener uses a copy, so the outer dispatch keeps its phase
    // and targets; the result is the copy's.
    if (event.dispatching_) {
        const auto copy = event.clone();
        return dispatchEvent(*copy);
    }
    // If the next id is 8, a listener added during this dispatch gets 8 or more and is skipped.
    const ListenerId addedBefore = nextListenerId;
    std::vector<std::shared_ptr<EventDispatcher>> path;  // ancestors, nearest first
    for (EventDispatcher* p = eventParent(); p; p = p->eventParent()) path.push_back(hold(p));

    event.resetDispatchState();
    event.dispatching_ = true;
    event.target_ = hold(this);
    const auto visit = [&](const std::shared_ptr<EventDispatcher>& node, EventPhase phase) {
        event.currentTarget_ = node;
        event.phase_ = phase;
        node->runListeners(event, phase == EventPhase::Capturing, addedBefore);
    };
    // For a target with parent P and root R the path is P, R: capture visits R then P, and
    // bubbling visits P then R.
    for (auto it = path.rbegin(); it != path.rend() && !event.stopped_; ++it) {
        visit(*it, EventPhase::Capturing);
    }
    // Runs only the target's non-capture listeners, as the phase is not Capturing.
    if (!event.stopped_) visit(event.target_, EventPhase::AtTarget);
    if (event.bubbles_) {
        for (auto it = path.begin(); it != path.end() && !event.stopped_; ++it) {
            visit(*it, EventPhase::Bubbling);
        }
    }
    // The target and the stopped and prevented flags stay readable until the next dispatch resets
    // them.
    event.currentTarget_.reset();
    event.phase_ = EventPhase::None;
    event.dispatching_ = false;
    return !event.prevented_;
}

}  // namespace runtime
