#pragma once
// The record of one listener added through the bridge's addEventListener.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/Owner.h"
#include "runtime/events/EventDispatcher.h"

namespace bridge {

class QVGameAPI;

// Listeners are compared by identity, so they are handed around as shared handles.
using ListenerRef = std::shared_ptr<const runtime::EventListener>;
ListenerRef makeListener(runtime::EventListener fn);

class ListenerContainer {
  public:
    ListenerContainer(QVGameAPI* target, std::string type, ListenerRef listener, bool useCapture,
                      runtime::OwnerId owner);

    bool equals(std::string_view type, const ListenerRef& listener, bool useCapture) const;
    // Takes the listener off the target if the target still listens for the type, then
    // forgets type, listener and target.
    void dispose();

    const std::string& type() const { return type_; }
    const ListenerRef& listener() const { return listener_; }
    bool useCapture() const { return useCapture_; }
    // The module that added the listener; its unload drops the record.
    runtime::OwnerId owner() const { return owner_; }

  private:
    std::string type_;
    ListenerRef listener_;
    bool useCapture_;
    QVGameAPI* target_;  // the instance that holds this record
    runtime::OwnerId owner_;
};

}  // namespace bridge
