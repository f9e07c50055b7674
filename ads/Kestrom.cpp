#include "ads/Kestrom.h"

namespace ads {

Kestrom& Kestrom::getInstance() {
    static Kestrom instance;
    return instance;
}

bool Kestrom::call(std::string_view function, const runtime::ValueList& args) {
    return extension_.tryCall(function, args).has_value();
}

void Kestrom::enableLocalNotificationWithDelay(std::string_view title, std::string_view message,
                                               int delaySeconds) {
    call("enableLocalNotificationWithDelay",
         {runtime::Value(title), runtime::Value(message), runtime::Value(delaySeconds)});
}

void Kestrom::reportGameEvent(std::string_view eventName) {
    call("reportGameEvent", {runtime::Value(eventName)});
}

}  // namespace ads
