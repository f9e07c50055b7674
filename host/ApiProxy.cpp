/*
 * Forwards the host's requests as static calls on the hosted bridge class, handing over the stored
 * callback with the ready call, the one place it is used.
 */
#include "host/ApiProxy.h"

namespace host {

ApiProxy::ApiProxy(std::shared_ptr<runtime::ClassInfo> cls, runtime::Value callback)
    : apiClass(std::move(cls)), callback_(std::move(callback)) {}

void ApiProxy::tellGameAPIReady() {
    apiClass->callStatic("__containerReady", {callback_});
}

void ApiProxy::dispose() {
    if (apiClass->hasStaticMethod("__dispose")) apiClass->callStatic("__dispose");
}

void ApiProxy::notifyGame(const std::string& type) {
    apiClass->callStatic("__onContainerMessage", {runtime::Value(type), runtime::ValueList{0}});
}

}  // namespace host
