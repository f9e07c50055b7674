#pragma once
// One install referral report to one destination, sent at most until the destination has
// confirmed it on this device. The referral record, the local store ".vyktrans", holds true
// under each destination that has.
//
// The report is a form POST. package_name, device_id, referral_tag, referral_data and context
// are percent-encoded as a URI component before the form's own encoding applies, so a
// receiver that decodes the form once still reads them encoded; each "ref_" + key of the
// install referrer goes through the form encoding alone.
//
// A reply confirms only with a 2xx status, and then when it equals the expected reply exactly
// or no reply is expected.
#include <memory>
#include <string>

#include "runtime/core/Value.h"
#include "runtime/net/UrlEncoding.h"

namespace services {

class ReferralTransmitter : public std::enable_shared_from_this<ReferralTransmitter> {
  public:
    static constexpr const char* kRecordName = ".vyktrans";

    ReferralTransmitter(std::string destination, std::string context, std::string endpoint,
                        std::string expectedResponse = "", std::string tagFilter = "");

    const std::string expectedResponse;
    const std::string destination;
    const std::string endpoint;
    const std::string tagFilter;
    const std::string context;

    void run();

    // The form variables of a report.
    static runtime::NameValueList reportVariables(const std::string& packageName,
                                                  const std::string& deviceId,
                                                  const std::string& referralTag,
                                                  const runtime::Value& referrer,
                                                  const std::string& context);
    static bool confirmed(const std::string& destination);
    // Tests: drops every report in flight.
    static void cancelAll();

  private:
    void settle(int status, const std::string& reply);
};

}  // namespace services
