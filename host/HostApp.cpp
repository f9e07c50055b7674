/*
 * Starts the host: a descriptor that can be parsed is handed to the application before the main
 * object is created and staged, so init already finds it in place.
 */
#include "host/HostApp.h"

#include "runtime/app/ApplicationDescriptor.h"
#include "runtime/app/NativeApplication.h"

namespace host {

std::shared_ptr<QVGameWrapper> startHost(runtime::Stage& stage,
                                         const std::optional<std::string>& descriptorXml) {
    const auto app = runtime::NativeApplication::instance();
    if (descriptorXml) {
        // If parsing fails, the application keeps the descriptor it had and the start goes on.
        if (auto d = runtime::ApplicationDescriptor::parse(*descriptorXml))
            app->setDescriptor(std::move(*d));
    }
    auto wrapper = QVGameWrapper::create();
    stage.addChild(wrapper);
    return wrapper;
}

}  // namespace host
