#include "host/LocalLoader.h"

#include <vector>

#include "hostbase/ModuleSignature.h"
#include "runtime/core/Log.h"
#include "runtime/module/LoaderInfo.h"
#include "runtime/module/ModuleEvents.h"

namespace host {

namespace {

// A plain packaged name: no scheme, so no storage or web address.
bool plainName(const std::string& name) {
    return !name.empty() && name.find("://") == std::string::npos && name.rfind("file:", 0) != 0;
}

}  // namespace

LocalLoader::~LocalLoader() {
    cleanUp();
}

void LocalLoader::load(const std::string& request, runtime::LoaderContext context) {
    cleanUp();
    context.allowCodeImport = true;
    context_ = context;
    if (!plainName(request)) {
        // Reported on a later turn, as a failed fetch would be.
        auto self = std::static_pointer_cast<LocalLoader>(shared_from_this());
        std::weak_ptr<LocalLoader> weak = self;
        runtime::Loop::current().post([weak, request] {
            if (const auto s = weak.lock())
                s->failLoad("module code loads only from the packaged files: " + request);
        });
        return;
    }
    // A storage copy signed by the maker wins; any other copy is logged and the package serves.
    if (const auto copy = hostbase::ModuleSignature::verifiedStorageCopy(request)) {
        loadVerifiedBytes(std::vector<std::uint8_t>(copy->begin(), copy->end()), request, context);
        return;
    }
    fetcher_ = std::make_shared<runtime::FileLoader>();
    std::weak_ptr<runtime::EventDispatcher> weak = weak_from_this();
    fetcher_->addEventListener(runtime::Event::COMPLETE, [weak, request](runtime::Event&) {
        const auto self = std::static_pointer_cast<LocalLoader>(weak.lock());
        if (!self || !self->fetcher_) return;
        const std::string& data = self->fetcher_->data();
        std::vector<std::uint8_t> bytes(data.begin(), data.end());
        const auto ctx = self->context_;
        self->cleanUp();
        self->loadBytes(std::move(bytes), request, ctx);
    });
    fetcher_->addEventListener(runtime::LoadErrorEvent::IO_ERROR, [weak](runtime::Event& e) {
        const auto self = std::static_pointer_cast<LocalLoader>(weak.lock());
        if (!self) return;
        const auto* err = dynamic_cast<runtime::LoadErrorEvent*>(&e);
        const std::string text = err ? err->text() : e.toString();
        self->cleanUp();
        self->failLoad(text);
    });
    fetcher_->load(request);
}

void LocalLoader::cancelFetch() {
    cleanUp();
}

void LocalLoader::failLoad(const std::string& text) {
    runtime::LoadErrorEvent event(text);
    contentLoaderInfo()->dispatchEvent(event);
}

void LocalLoader::cleanUp() {
    if (!fetcher_) return;
    const auto fetcher = std::move(fetcher_);
    fetcher->close();
    fetcher->removeEventListeners(runtime::Event::COMPLETE);
    fetcher->removeEventListeners(runtime::LoadErrorEvent::IO_ERROR);
    // The fetcher may be dispatching right now: it goes on a later turn.
    if (runtime::Loop::available()) runtime::Loop::current().post([fetcher] {});
}

}  // namespace host
