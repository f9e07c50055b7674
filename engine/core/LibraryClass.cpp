/*
 * Pairs a symbol name with the library it is looked up in. A null library given to the constructor
 * is replaced by the running module's; a default-constructed object has none, so its queries
 * answer false or null, while create() asks the current library.
 */
#include "engine/core/LibraryClass.h"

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
    return runtime::SymbolLibrary::current();  // never null
}

}  // namespace engine
