/*
 * Reports an install to one destination and remembers in a local store that it was confirmed. run
 * stops early for a confirmed destination or a tag that does not match; otherwise it gathers the
 * values from ReferralExtension, posts them and leaves the outcome to settle. Only settle writes
 * the confirmation, so a report that fails or is refused is sent again by a later run.
 */
#include "services/ReferralTransmitter.h"

#include "runtime/storage/SharedStore.h"
#include "services/ReferralExtension.h"
#include "services/WebCalls.h"

namespace services {
namespace {

using runtime::Value;

// One list for all transmitters, so cancelAll reaches the reports of every destination. It is
// separate from the list of the statistics client.
WebCalls& webCalls() {
    static WebCalls calls;
    return calls;
}

std::shared_ptr<runtime::SharedStore> record() {
    return runtime::SharedStore::getLocal(ReferralTransmitter::kRecordName);
}

}  // namespace

ReferralTransmitter::ReferralTransmitter(std::string destination_, std::string context_,
                                         std::string endpoint_, std::string expectedResponse_,
                                         std::string tagFilter_)
    : expectedResponse(std::move(expectedResponse_)),
      destination(std::move(destination_)),
      endpoint(std::move(endpoint_)),
      tagFilter(std::move(tagFilter_)),
      context(std::move(context_)) {}

bool ReferralTransmitter::confirmed(const std::string& destination) {
    const auto store = record();
    // A store that cannot be had counts as not confirmed, so the report is sent rather than
    // dropped.
    return store && store->data().get(destination) == Value(true);
}

void ReferralTransmitter::cancelAll() {
    webCalls().cancelAll();
}

runtime::NameValueList ReferralTransmitter::reportVariables(const std::string& packageName,
                                                            const std::string& deviceId,
                                                            const std::string& referralTag,
                                                            const Value& referrer,
                                                            const std::string& context) {
    // The raw referrer goes out twice when present: encoded as referral_data here, and as
    // ref_raw_referrer with the other members below.
    const auto raw = referrer.get("raw_referrer");
    const std::string referralData = raw.isUndefined() ? std::string() : raw.toString();
    // Encoded here and again by the form: a context "a b" becomes "a%20b" and travels as
    // "a%2520b". Dropping this step would change what receivers read after decoding once.
    runtime::NameValueList variables = {
        {"package_name", runtime::encodeUriComponent(packageName)},
        {"device_id", runtime::encodeUriComponent(deviceId)},
        {"referral_tag", runtime::encodeUriComponent(referralTag)},
        {"referral_data", runtime::encodeUriComponent(referralData)},
        {"context", runtime::encodeUriComponent(context)},
    };
    // A referrer of false, the answer without the extension, has no members and adds nothing. A
    // failed lookup adds ref_transmitted with the value "false".
    if (const auto* members = referrer.asMap())
        for (const auto& [key, value] : *members)
            variables.emplace_back("ref_" + key, value.toString());
    return variables;
}

void ReferralTransmitter::run() {
    ReferralExtension::log({Value("Running transmitter for"), Value(destination)});
    // Checked before the extension is asked for anything, so a confirmed destination costs only a
    // store lookup.
    if (confirmed(destination)) {
        ReferralExtension::log({Value("Already transmitted succesfully")});
        return;
    }
    const std::string deviceId = ReferralExtension::getDeviceID();
    const std::string packageName = ReferralExtension::getPackageName();
    const Value referrer = ReferralExtension::getReferral();
    std::string tag = ReferralExtension::getReferralTag();
    // The text "null" stands for no tag, so it is neither reported nor compared as a tag.
    if (tag == "null") tag.clear();
    // An empty filter accepts every tag. A failed tag lookup gives "unknown(2)", which does not
    // match another filter, so that report waits for a later run.
    if (!tagFilter.empty() && tagFilter != tag) {
        ReferralExtension::log({Value("Referral tag mismatch:"), Value(tag), Value("vs"),
                                Value(tagFilter), Value("for"), Value(destination)});
        return;
    }
    runtime::WebRequest report(endpoint);
    report.method = "POST";
    report.variables = reportVariables(packageName, deviceId, tag, referrer, context);
    // The callback's copy keeps the transmitter alive until the reply, since the caller's
    // temporary pointer is gone once run returns.
    auto self = shared_from_this();
    webCalls().send(
        std::move(report),
        [self](const runtime::WebResponse& r) { self->settle(r.status, r.text()); },
        [](const std::string&) {});  // not confirmed: tried again at the next start
}

void ReferralTransmitter::settle(int status, const std::string& reply) {
    const bool success = status >= 200 && status < 300;
    // The comparison is exact: with "true" expected, a reply of "true" plus a line break is
    // refused.
    if (!success || (!expectedResponse.empty() && reply != expectedResponse)) {
        ReferralExtension::log({Value("Bad return from server for"), Value(destination)});
        return;
    }
    ReferralExtension::log({Value("Succesful storage for"), Value(destination)});
    const auto store = record();
    // Without a store the success is logged but not remembered, so a later run reports again.
    if (!store) return;
    store->data().set(destination, true);
    (void)store->flush();
}

}  // namespace services
