/*
 * Delivers the id through an event instead of a return value: request listens on the SDK's
 * context, then starts the load, and the handler runs when the answer comes.
 */
#include "ads/adapters/AdvertisingId.h"

#include <stdexcept>

#include "runtime/extensions/StatusEvent.h"
#include "services/JUTO.h"

namespace ads {

AdvertisingId::AdvertisingId() : admob_("com.adnetwork.admob", "") {}

void AdvertisingId::request(Handler handler) {
    auto* context = admob_.context();
    if (!context) throw std::runtime_error("com.adnetwork.admob is not available");
    // Listening comes first, so that an answer raised during the call below is not missed. The
    // handler moves into the listener, which ignores status events with other codes.
    context->addEventListener(runtime::StatusEvent::STATUS,
                              [handler = std::move(handler)](runtime::Event& e) {
                                  const auto* s = dynamic_cast<runtime::StatusEvent*>(&e);
                                  if (s && s->code() == kLoadedEvent) handler(s->level());
                              });
    (void)admob_.call("loadSystemAdId");
}

bool AdvertisingId::usable(const std::string& advertisingId) {
    return !advertisingId.empty() && advertisingId != "limited";
}

std::string AdvertisingId::userIdFor(const std::string& advertisingId) {
    if (usable(advertisingId)) return advertisingId;
    return services::JUTO::getPackageName() + "::" + services::JUTO::getJUTO();
}

}  // namespace ads
