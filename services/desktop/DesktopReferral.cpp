/*
 * Answers referral questions from the shared device id and a referrer file. The file is read again
 * on each "getReferral" or "getReferralTag", so text that arrives while the app runs is picked up.
 * Nothing is cached here.
 */
#include "services/desktop/DesktopReferral.h"

#include "runtime/core/Log.h"
#include "runtime/net/UrlEncoding.h"
#include "runtime/storage/AtomicFile.h"
#include "services/WrapperTools.h"
#include "services/desktop/DesktopJuto.h"

namespace services::desktop {

std::optional<std::string> DesktopReferral::rawReferrer() const {
    std::string text;
    std::string error;
    const auto status = runtime::readWholeFile(referrerFile_, text, &error);
    if (status == runtime::ReadStatus::Failed)
        runtime::logWarning("referral", "the install referrer could not be read: " + error);
    // No value means there was no text to read; an empty file gives an engaged, empty text
    // instead. Only a failed read is logged.
    if (status != runtime::ReadStatus::Read) return std::nullopt;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

runtime::Value DesktopReferral::call(std::string_view function, const runtime::ValueList&) {
    if (function == "getDeviceID")
        return runtime::Value(WrapperTools::hashedDeviceId(deviceId_->id()));
    if (function == "getPackageName") return runtime::Value(descriptorPackageName());
    if (function == "getReferral") {
        auto answer = runtime::Value::list();
        if (const auto raw = rawReferrer()) {
            answer.push(runtime::Value("raw_referrer"));
            answer.push(runtime::Value(*raw));
            // The list is flat, names and values alternating: "utm_source=x&b=1" gives
            // raw_referrer, the whole text, utm_source, x, b, 1. Without a referrer it is empty.
            for (const auto& [key, value] : runtime::decodeForm(*raw)) {
                answer.push(runtime::Value(key));
                answer.push(runtime::Value(value));
            }
        }
        return answer;
    }
    if (function == "getReferralTag") {
        // The first utm_source wins when the text repeats it.
        if (const auto raw = rawReferrer())
            for (const auto& [key, value] : runtime::decodeForm(*raw))
                if (key == "utm_source") return runtime::Value(value);
        return runtime::Value("");
    }
    if (function == "init" || function == "setLogging") return {};
    notOnTheDesktop(function);
}

}  // namespace services::desktop
