#pragma once
// The host's module loader: loads a module of a plain relative name into the given class
// space. A storage copy of that name whose "<name>.sig" signs its bytes by the maker's key
// wins (those very bytes load); otherwise the packaged file's bytes are fetched and loaded. A
// storage address ("file://...") or a name that leaves its folder is refused with an
// "ioError" on contentLoaderInfo(), like a fetch that fails.
#include <memory>
#include <string>

#include "runtime/files/FileLoader.h"
#include "runtime/module/Loader.h"

namespace host {

class LocalLoader : public runtime::Loader {
  public:
    LocalLoader() = default;
    ~LocalLoader() override;

    void load(const std::string& request, runtime::LoaderContext context);
    // Stops a fetch under way; its bytes never load.
    void cancelFetch();
    bool fetching() const { return fetcher_ != nullptr; }
    const runtime::LoaderContext& loadingContext() const { return context_; }

  private:
    void failLoad(const std::string& text);
    void cleanUp();

    std::shared_ptr<runtime::FileLoader> fetcher_;
    runtime::LoaderContext context_;
};

}  // namespace host
