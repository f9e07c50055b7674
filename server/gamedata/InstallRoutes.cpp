#include <nlohmann/json.hpp>

#include "server/gamedata/GameDataRoutes.h"
#include "server/http/QueryFields.h"
#include "server/text/PercentDecoding.h"

namespace server {

namespace {

using L = GameDataLimits;

// The report's own variables are percent-encoded once by the client before its form
// encoding: after the form's decoding they are decoded once more. The "ref_" ones are not.
struct EncodedVariable {
    const char* name;
    std::size_t maxBytes;
    std::string InstallRecord::*field;
};
constexpr EncodedVariable kEncodedVariables[] = {
    {"package_name", L::kPackageBytes, &InstallRecord::packageName},
    {"device_id", L::kIdBytes, &InstallRecord::deviceId},
    {"referral_tag", L::kReferralBytes, &InstallRecord::referralTag},
    {"referral_data", L::kReferralBytes, &InstallRecord::referralData},
    {"context", L::kIdBytes, &InstallRecord::context},
};
constexpr std::string_view kReferrerPrefix = "ref_";

// Anything but "true" leaves the report unconfirmed, so the client sends it again later.
Reply refused(int status = 400) {
    return Reply::text("false", status);
}

Reply logInstall(const ServerRequest& request, Storage& storage, const WallClock& clock) {
    const Pairs form = decodePairs(request.body, true);
    InstallRecord install;
    for (const auto& v : kEncodedVariables) {
        const std::string value = percentDecode(firstValue(form, v.name).value_or(""), false);
        if (checkValue(v.name, value, v.maxBytes)) return refused();
        install.*v.field = value;
    }
    if (install.packageName.empty() || install.deviceId.empty()) return refused();

    nlohmann::json referrer = nlohmann::json::object();
    for (const auto& [name, value] : form) {
        if (name.rfind(kReferrerPrefix, 0) != 0) continue;
        const std::string key = name.substr(kReferrerPrefix.size());
        if (checkValue("referrer key", key, L::kPackageBytes) ||
            checkValue("referrer value", value, L::kReferralBytes))
            return refused();
        if (referrer.contains(key)) continue;  // the first of a repeated variable holds
        if (referrer.size() >= L::kReferrerKeys) return refused();
        referrer[key] = value;
    }
    install.referrer = referrer.dump();
    install.at = clock();
    // A repeated report of an install already held is confirmed as well.
    storage.addInstall(install);
    return Reply::text("true");
}

}  // namespace

void addInstallRoutes(RoutesTable& table, Storage& storage, WallClock clock) {
    table.add({Method::Post, "/api/logInstall", L::kReportBytes,
               [&storage, clock](const ServerRequest& r) { return logInstall(r, storage, clock); },
               [](const ServerRequest&) { return refused(413); }});
}

}  // namespace server
