#pragma once
// The native extensions present in this run, by extension id. On the desktop none is
// present unless a stand-in is registered; tests register fakes.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/extensions/ExtensionBackend.h"

namespace runtime {

// Makes the native side of one context; null when the extension has no such context type.
using ExtensionFactory =
    std::function<std::shared_ptr<ExtensionBackend>(std::string_view contextType)>;

class ExtensionRegistry {
  public:
    static void add(std::string extensionId, ExtensionFactory factory);  // replaces
    [[nodiscard]] static bool remove(std::string_view extensionId);      // false: not registered
    static bool has(std::string_view extensionId);
    static std::vector<std::string> ids();
    static void clear();
    // Null when the extension is absent or refuses the context type.
    static std::shared_ptr<ExtensionBackend> create(std::string_view extensionId,
                                                    std::string_view contextType);
};

// Registers an extension for the scope's lifetime (tests).
class ScopedExtension {
  public:
    ScopedExtension(std::string extensionId, ExtensionFactory factory);
    ~ScopedExtension();
    ScopedExtension(const ScopedExtension&) = delete;
    ScopedExtension& operator=(const ScopedExtension&) = delete;

  private:
    std::string id_;
};

}  // namespace runtime
