/*
 * Manages listeners in two lists and routes creation, lookup and readiness to the class object.
 * registrations_ mirrors what the dispatcher holds, one entry per type, handle and capture flag,
 * while activeListeners_ gains a record at each add. Removing a listener takes out its
 * registration first and then all matching records; dispose works through the records, and
 * dropListenersOf filters both lists by owner.
 */
#include "bridge/QVGameAPI.h"

#include <algorithm>

#include "bridge/BridgeError.h"
#include "bridge/QVGameAPIClass.h"

namespace bridge {

QVGameAPI::QVGameAPI(const std::shared_ptr<QVGameAPIClass>& cls, Stage stage, std::string gameId)
    : cls_(cls), stage_(std::move(stage)), gameId_(std::move(gameId)) {
    // make_shared needs a public constructor, so the class's creating flag is what limits
    // construction to create.
    if (!cls || !cls->isCreating()) throw BridgeError(kConstructOutsideCreate);
    cls->platform = "willBeSetAfterAPIReadyEvent";
}

QVGameAPI::~QVGameAPI() = default;

std::shared_ptr<QVGameAPI> QVGameAPI::create(Stage stage, std::string gameId) {
    return QVGameAPIClass::currentOrThrow()->create(std::move(stage), std::move(gameId));
}

std::shared_ptr<QVGameAPI> QVGameAPI::getInstance() {
    return QVGameAPIClass::currentOrThrow()->getInstance();
}

std::shared_ptr<QVGameAPIClass> QVGameAPI::cls() const {
    // The class owns the instance, so the link back is weak; a module still holding the instance
    // after the class is gone gets the not-initialised error.
    auto cls = cls_.lock();
    if (!cls) throw BridgeError(kNotInitialized);
    return cls;
}

void QVGameAPI::gameReady() {
    cls()->gameReady();
}

bool QVGameAPI::isContainerReady() const {
    return cls()->isContainerReady();
}

void QVGameAPI::addEventListener(std::string_view type, const ListenerRef& listener,
                                 bool useCapture, int priority, bool /*useWeakReference*/) {
    if (!listener) return;
    const bool registered =
        std::any_of(registrations_.begin(), registrations_.end(),
                    [&](const Registration& r) { return r.matches(type, listener, useCapture); });
    const auto owner = runtime::currentOwner();
    // Adding the same listener twice leaves one registration and two records, so
    // activeListenerCount gives 2; the priority of the second add has no effect.
    if (!registered) {
        const auto id = EventDispatcher::addEventListener(
            type, [listener](runtime::Event& e) { (*listener)(e); }, useCapture, priority);
        registrations_.push_back({std::string(type), listener, useCapture, id, owner});
    }
    activeListeners_.emplace_back(this, std::string(type), listener, useCapture, owner);
}

void QVGameAPI::removeEventListener(std::string_view type, const ListenerRef& listener,
                                    bool useCapture) {
    removeSuperListener(type, listener, useCapture);
    std::erase_if(activeListeners_,
                  [&](const ListenerContainer& r) { return r.equals(type, listener, useCapture); });
}

void QVGameAPI::removeSuperListener(std::string_view type, const ListenerRef& listener,
                                    bool useCapture) {
    const auto it =
        std::find_if(registrations_.begin(), registrations_.end(),
                     [&](const Registration& r) { return r.matches(type, listener, useCapture); });
    if (it == registrations_.end()) return;
    // The id is copied out first because erase invalidates the iterator.
    const auto id = it->id;
    registrations_.erase(it);
    (void)EventDispatcher::removeEventListener(id);  // registered here, so present
}

void QVGameAPI::dispose() {
    while (!activeListeners_.empty()) {
        // The record leaves the list before it is disposed. With two records for one registration,
        // the first takes the registration away and the second finds nothing left to remove.
        ListenerContainer record = std::move(activeListeners_.back());
        activeListeners_.pop_back();
        record.dispose();
    }
    activeListeners_.shrink_to_fit();
}

void QVGameAPI::dropListenersOf(runtime::OwnerId owner) {
    // Taken out first, destroyed after: the listeners' code is still loaded during a purge.
    std::vector<Registration> gone;
    for (auto it = registrations_.begin(); it != registrations_.end();) {
        if (it->owner == owner) {
            gone.push_back(std::move(*it));
            // erase returns the next element, so only the other branch advances.
            it = registrations_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& r : gone) (void)EventDispatcher::removeEventListener(r.id);
    std::erase_if(activeListeners_,
                  [owner](const ListenerContainer& r) { return r.owner() == owner; });
}

}  // namespace bridge
