/*
 * Looks up and creates a named symbol in an art library: the one given, or the current one when
 * null is passed. That choice is made at construction, so a later change of the current library
 * does not affect it.
 */
#include "engine/LibraryClass.h"

namespace engine {

LibraryClass::LibraryClass(std::shared_ptr<const runtime::SymbolLibrary> library, std::string name)
    : library_(library ? std::move(library) : currentLibrary()), name_(std::move(name)) {}

bool LibraryClass::exists() const {
    return library_ && library_->hasSymbol(name_);
}

const runtime::SymbolInfo* LibraryClass::info() const {
    return library_ ? library_->info(name_) : nullptr;
}

std::shared_ptr<runtime::DisplayObject> LibraryClass::create() const {
    return (library_ ? library_ : currentLibrary())->createSymbol(name_);
}

std::shared_ptr<const runtime::SymbolLibrary> LibraryClass::currentLibrary() {
    if (auto library = runtime::SymbolLibrary::current()) return library;
    // One shared empty library stands in, so the result is never null.
    static const auto empty = std::make_shared<const runtime::SymbolLibrary>();
    return empty;
}

}  // namespace engine
