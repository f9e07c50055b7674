#pragma once
// Overlay variables: flags kept in the synced device store, read to choose an overlay's first
// menu and written by the overlays' "setVar" action. Without a store nothing is read or written.
#include <string>

namespace engagement {

class OverlayVariables {
  public:
    // True when the store holds the text "true" under the key.
    static bool isSet(const std::string& key);
    // Stores the value as text under the name, then flushes (posts and writes the store).
    static void store(const std::string& name, const std::string& value);
};

}  // namespace engagement
