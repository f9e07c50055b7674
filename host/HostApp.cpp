#include "host/HostApp.h"

#include "runtime/app/ApplicationDescriptor.h"
#include "runtime/app/NativeApplication.h"

namespace host {

HostApp startHost(std::optional<std::string> descriptorXml, double stageWidth, double stageHeight) {
    const auto app = runtime::NativeApplication::instance();
    if (descriptorXml) {
        if (auto d = runtime::ApplicationDescriptor::parse(*descriptorXml))
            app->setDescriptor(std::move(*d));
    }
    HostApp h;
    h.stage = runtime::Stage::create(stageWidth, stageHeight);
    h.wrapper = QVGameWrapper::create();
    h.stage->addChild(h.wrapper);
    return h;
}

}  // namespace host
