/*
 * Wraps the native referral extension and turns a missing extension, a failed call or an
 * unexpected answer into fixed fallback values instead of exceptions. run starts the extension and
 * then two transmitters, which call back into this class for the device id, package name, referrer
 * and tag, and write their progress to its log. The extension handle and the log are shared by the
 * whole process.
 */
#include "services/ReferralExtension.h"

#include <deque>
#include <exception>
#include <memory>

#include "hostbase/NativeExtension.h"
#include "services/ReferralTransmitter.h"
#include "services/ServiceAddresses.h"

namespace services {
namespace {

using runtime::Value;

hostbase::NativeExtension& extension() {
    static hostbase::NativeExtension ext{ReferralExtension::kExtensionId,
                                         ReferralExtension::kContextType};
    return ext;
}

// Entries leave only through getLog's trimming or resetForTests; turning logging off keeps those
// already written.
struct Log {
    bool enabled = false;
    std::deque<std::string> entries;
};

Log& logState() {
    static Log l;
    return l;
}

// The text answer of a function: `absent` without the extension, `failed` when the call
// fails; a result that is not text is absent (the empty text).
std::string askText(std::string_view function, const char* absent, const char* failed) {
    try {
        const auto result = extension().call(function);
        if (!result) return absent;
        const auto* text = result->asStringPtr();
        return text ? *text : std::string();
    } catch (const std::exception&) {
        return failed;
    }
}

}  // namespace

bool ReferralExtension::available() {
    return extension().available();
}

std::string ReferralExtension::getDeviceID() {
    return askText("getDeviceID", kAbsentDeviceId, kFailedDeviceId);
}

std::string ReferralExtension::getPackageName() {
    return askText("getPackageName", "unknown(1)", "unknown(2)");
}

std::string ReferralExtension::getReferralTag() {
    return askText("getReferralTag", "", "unknown(2)");
}

// Callers can tell the cases apart by type: false means no extension, an object means an answer or
// a failure. The failure record holds the text "false", not a boolean.
Value ReferralExtension::getReferral() {
    auto failed = [] {
        auto record = Value::map();
        record.set("transmitted", "false");
        return record;
    };
    try {
        const auto result = extension().call("getReferral");
        if (!result) return Value(false);
        const auto* list = result->asList();
        if (!list) return failed();
        auto referrer = Value::map();
        // Reads pairs and ignores a last key without a value: with 5 elements i takes 0 and 2, and
        // at 4 the test 5 < 5 ends the loop.
        for (std::size_t i = 0; i + 1 < list->size(); i += 2)
            referrer.set((*list)[i].toString(), (*list)[i + 1]);
        return referrer;
    } catch (const std::exception&) {
        return failed();
    }
}

void ReferralExtension::init() {
    (void)extension().tryCall("init");
}

void ReferralExtension::setLoggingEnabled(bool on) {
    logState().enabled = on;
    (void)extension().tryCall("setLogging", {Value(on)});
}

void ReferralExtension::log(const runtime::ValueList& values) {
    auto& l = logState();
    // Returns before any value is turned into text, so calls cost little while logging is off.
    if (!l.enabled) return;
    std::string entry;
    for (std::size_t i = 0; i < values.size(); ++i) entry += (i ? " " : "") + values[i].toString();
    l.entries.push_back(std::move(entry));
}

std::string ReferralExtension::getLog(std::size_t limit) {
    // Trimming is permanent: with 5 entries and a limit of 3 the oldest 2 are gone for later calls
    // as well, and a limit of 0 empties the log.
    auto& entries = logState().entries;
    while (entries.size() > limit) entries.pop_front();
    std::string out;
    for (std::size_t i = 0; i < entries.size(); ++i) out += (i ? "\n" : "") + entries[i];
    return out;
}

void ReferralExtension::run(std::string_view context) {
    if (!available()) return;
    init();
    const std::string ctx(context);
    // This report has no tag filter, so it goes out whatever the tag, and only the exact reply
    // "true" confirms it. The transmitter must be owned by a shared_ptr, because its run calls
    // shared_from_this.
    std::make_shared<ReferralTransmitter>("vyk", ctx, gameDataUrl("/api/logInstall"), "true")
        ->run();
    // This one is sent only when the install's tag equals the last argument; with no expected
    // reply, a 2xx status is enough.
    std::make_shared<ReferralTransmitter>(
        "appebee", ctx, referralPartnerUrl("/web_services/google_play_notification.php"), "",
        "appebee")
        ->run();
}

void ReferralExtension::resetForTests() {
    logState() = Log{};
    ReferralTransmitter::cancelAll();
}

}  // namespace services
