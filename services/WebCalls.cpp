#include "services/WebCalls.h"

namespace services {

WebCalls::WebCalls() {
    // The runtime's bookkeeping of loaders starts with the first loader; made before this
    // object, it outlives a WebCalls kept in a static.
    runtime::WebLoader first;
}

WebCalls::~WebCalls() = default;

void WebCalls::sweep() {
    loaders_.remove_if([](const auto& loader) { return !loader->loading(); });
}

void WebCalls::send(runtime::WebRequest request, Completed onCompleted, Failed onFailed) {
    sweep();
    auto& loader = *loaders_.emplace_back(std::make_unique<runtime::WebLoader>());
    loader.onComplete = std::move(onCompleted);
    loader.onIoError = [onFailed = std::move(onFailed)](const std::string& message,
                                                        const runtime::WebResponse&) {
        if (onFailed) onFailed(message);
    };
    loader.load(std::move(request));
}

void WebCalls::cancelAll() {
    loaders_.clear();
}

std::size_t WebCalls::inFlight() {
    sweep();
    return loaders_.size();
}

}  // namespace services
