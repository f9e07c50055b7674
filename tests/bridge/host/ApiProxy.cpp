/*
 * Turns the host's three calls into static calls by name on the module's class; "__dispose" is
 * looked up first because a class may lack it.
 */
#include "ApiProxy.h"

namespace bridgetest {

ApiProxy::ApiProxy(std::shared_ptr<runtime::ClassInfo> apiClass, runtime::Value commandCallback)
    : apiClass_(std::move(apiClass)), callback_(std::move(commandCallback)) {}

void ApiProxy::tellGameAPIReady() {
    apiClass_->callStatic("__containerReady", {callback_});
}

void ApiProxy::notifyGame(const std::string& type) {
    apiClass_->callStatic("__onContainerMessage", {type, runtime::ValueList{0}});
}

void ApiProxy::dispose() {
    if (apiClass_->hasStaticMethod("__dispose")) apiClass_->callStatic("__dispose");
}

}  // namespace bridgetest
