#pragma once
// The host's module loader: fetches a module's bytes from the packaged files, then loads them
// into the given class space. Code comes only from the packaged file of a plain relative
// name: a storage address ("file://...") or a name that leaves its folder is refused with an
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
