#pragma once
// A library symbol looked up by its class name: the one operation screens need of the art
// library is to create a new instance of it.
#include <memory>
#include <string>

#include "runtime/art/SymbolLibrary.h"
#include "runtime/display/DisplayObject.h"

namespace engine {

class LibraryClass {
  public:
    LibraryClass() = default;
    LibraryClass(std::shared_ptr<const runtime::SymbolLibrary> library, std::string name);

    const std::string& name() const { return name_; }
    bool exists() const;
    const runtime::SymbolInfo* info() const;
    // A new instance; a missing symbol is logged and gives the library's placeholder.
    std::shared_ptr<runtime::DisplayObject> create() const;

    // The running module's library; an empty one (placeholders only) when it has none.
    static std::shared_ptr<const runtime::SymbolLibrary> currentLibrary();

  private:
    std::shared_ptr<const runtime::SymbolLibrary> library_;
    std::string name_;
};

}  // namespace engine
